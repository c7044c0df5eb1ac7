/*
 * Feeds fixed texts and generated ones of hostile size to the JSON helpers and checks the value,
 * the kind of refusal and how far each call got. Most blocks are tables: a row gives a text and
 * what must come of it, and a loop runs all rows through the same checks. Expected values are
 * compared as one-line JSON from JUCE's own writer, so they follow its spacing and its escapes for
 * characters past ASCII. Bounds are tested in pairs, one text exactly at the bound and one a
 * single step past it. The blocks share no state, so each can be read alone.
 */
namespace brvn::tests
{
class JsonHelpersTests final : public juce::UnitTest
{
public:
    JsonHelpersTests() : juce::UnitTest ("JSON helpers", "brvn_data_structures") {}

    void runTest() override
    {
        beginTest ("replaceNullValues replaces null members at every object depth but not inside arrays");
        {
            auto json = juce::JSON::parse (R"({"a": null, "inner": {"b": null, "c": 1}, "list": [null, {"d": null}]})");
            auto* object = json.getDynamicObject();
            // No JSON text can produce an undefined value, so it is set by hand. It is added last
            // and therefore comes last in the expected text.
            object->setProperty ("undefinedMember", juce::var::undefined());

            json::replaceNullValues (json, juce::String(), true);

            // The nulls in "list" stay, both the bare one and the one in the object inside the
            // array, because the walk goes from object to object only.
            expectEquals (
                juce::JSON::toString (json, true),
                juce::String (
                    R"({"a": "", "inner": {"b": "", "c": 1}, "list": [null, {"d": null}], "undefinedMember": ""})"));

            // A value that is no object has no members, so the call returns at once and the number
            // stays 3.
            juce::var notAnObject (3);
            json::replaceNullValues (notAnObject, juce::String(), false);
            expect ((int) notAnObject == 3);
        }

        beginTest ("JsonObject from a list keeps list order; a repeated name keeps its place and the later value");
        {
            // "number" is listed first with 1 and again with 2: it keeps the first place and ends
            // as 2, so the output starts with it.
            JsonObject object { { "number", 1 }, { "text", "hello" }, { "number", 2 } };
            expectEquals (object.toJSONString(), juce::String (R"({"number": 2, "text": "hello"})"));
            expectEquals (object.getPropertyText ("number"), juce::String ("2"));
            expectEquals (object.getProperty ("text"), juce::String ("hello"));
            expectEquals (object.getPropertyText ("missing"), juce::String());
            expectEquals (object.getPropertyText (""), juce::String());
            // A member of another kind and a missing member look the same to the caller: both give
            // nullptr.
            expect (object.getArray ("number") == nullptr);
            expect (object.getArray ("missing") == nullptr);
        }

        beginTest ("JsonObject over a reply text gives its arrays; text that is not JSON reads as empty");
        {
            auto reply = JsonObject::fromJSONText (R"({"codes": [10, 20], "status": "ok"})");
            auto* codes = reply.getArray ("codes");
            expect (codes != nullptr && codes->size() == 2 && (int) (*codes)[1] == 20);
            expectEquals (reply.getPropertyText ("status"), juce::String ("ok"));

            auto list = JsonObject::fromJSONText ("[1, 2, 3]");
            // The empty name asks for the wrapped value itself, which is how a reply that is a
            // bare list is read.
            expect (list.getArray ("") != nullptr && list.getArray ("")->size() == 3);
            expectEquals (list.getPropertyText ("codes"), juce::String());

            // A refused text leaves a void value in the wrapper. The getters must cope with that,
            // as the wrapper keeps no sign of the failure besides the void value.
            auto broken = JsonObject::fromJSONText ("{not json");
            expect (broken.json.isVoid());
            expectEquals (broken.getPropertyText ("codes"), juce::String());
            expect (broken.getArray ("codes") == nullptr && broken.getArray ("") == nullptr);

            // The default constructor wraps a real object, not a void value, so members can be
            // added straight away.
            JsonObject empty;
            empty.json.getDynamicObject()->setProperty ("added", true);
            expectEquals (empty.toJSONString(), juce::String (R"({"added": true})"));
        }

        beginTest ("a member as text: strings and numbers as they are, booleans as 1 and 0, the rest as nothing");
        {
            // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. Read as a
            // double it would come back as a neighbour, so the row for "big" shows that it stays
            // an int64.
            const auto reply = json::parse (R"({"text": "Sky", "empty": "", "int": 42, "big": 9007199254740993,)"
                                            R"( "real": 1.5, "yes": true, "no": false, "none": null,)"
                                            R"( "object": {"a": 1}, "array": [1, 2], "objects": [{}]})");
            // An empty string, null, an object, an array and a missing member all read as "", so a
            // caller cannot tell them apart by the text alone.
            const std::pair<const char*, const char*> cases[] = {
                { "text", "Sky" }, { "empty", "" }, { "int", "42" },   { "big", "9007199254740993" },
                { "real", "1.5" }, { "yes", "1" },  { "no", "0" },     { "none", "" },
                { "object", "" },  { "array", "" }, { "objects", "" }, { "missing", "" },
            };

            // Each key is read in three ways, by name, from the value itself and through
            // JsonObject, which must agree.
            for (const auto& [key, expected] : cases)
            {
                expectEquals (json::textOf (reply, key), juce::String (expected), key);
                expectEquals (json::textOf (reply[key]), juce::String (expected), key);
                expectEquals (JsonObject (reply).getPropertyText (key), juce::String (expected), key);
            }

            // Only an object has members: an array, a text and nothing at all have none.
            for (const auto& value : { json::parse (R"([{"text": "Sky"}])"), juce::var ("text"), juce::var() })
                expectEquals (json::textOf (value, "text"), juce::String());

            // An empty name is answered before an Identifier is made from it, as an Identifier
            // must not be empty.
            expectEquals (json::textOf (reply, ""), juce::String());
        }

        beginTest ("text from outside is strict JSON, nested at most to the limit, whatever hides the brackets");
        {
            // Puts the brackets around the number 1: "[" and "]" with a depth of 2 give "[[1]]".
            const auto nested = [] (const char* open, const char* close, int depth)
            { return juce::String::repeatedString (open, depth) + "1" + juce::String::repeatedString (close, depth); };
            const auto limit = json::maxNestingDepth;
            // A list of one string as JUCE's writer puts it (every character past ASCII escaped).
            const auto listOf = [] (const juce::String& text)
            { return juce::JSON::toString (juce::Array<juce::var> { text }, true); };
            const auto pair = juce::String::charToString ((juce::juce_wchar) 0x1f3b8);
            const auto replacement = juce::String::charToString ((juce::juce_wchar) 0xfffd);
            // One byte per character, so this is exactly 1,048,576 bytes and one more "x" is past
            // the bound.
            const auto longText = juce::String::repeatedString ("x", json::Bounds().maxStringBytes);
            using R = json::Refusal;

            // Where a row breaks two rules, the one met first decides. The four million open
            // brackets are never closed, but the depth is passed long before the end shows that.
            // The mixed rows count arrays and objects together: 128 pairs make 256 levels, and one
            // more array around them makes 257. Behind the escaped quote, one outer bracket and
            // 256 inner ones also make 257. The escape row spells six million characters, but what
            // counts is the 1,048,577 bytes they stand for.
            const struct
            {
                juce::String label, text;
                R refusal;
                juce::String parsed; // the result as one-line JSON, when taken
            } cases[] = {
                { "arrays at the limit", nested ("[", "]", limit), R::none, nested ("[", "]", limit) },
                { "arrays one past", nested ("[", "]", limit + 1), R::tooLarge, {} },
                { "objects at the limit", nested ("{\"a\": ", "}", limit), R::none, nested ("{\"a\": ", "}", limit) },
                { "objects one past", nested ("{\"a\": ", "}", limit + 1), R::tooLarge, {} },
                { "mixed at the limit",
                  nested ("[{\"a\": ", "}]", limit / 2),
                  R::none,
                  nested ("[{\"a\": ", "}]", limit / 2) },
                { "mixed one past", "[" + nested ("{\"a\": [", "]}", limit / 2) + "]", R::tooLarge, {} },
                { "four million brackets", juce::String::repeatedString ("[", 4000000), R::tooLarge, {} },
                { "brackets behind a single-quoted string",
                  "['\"', " + juce::String::repeatedString ("[", 4000000),
                  R::notJson,
                  {} },
                { "brackets behind an escaped quote", "[\"\\\"\", " + nested ("[", "]", limit), R::tooLarge, {} },
                { "brackets inside a string", "{\"a\": \"[[{{\\\"]]}\"}", R::none, "{\"a\": \"[[{{\\\"]]}\"}" },
                { "a single-quoted string", "['a']", R::notJson, {} },
                { "a single-quoted name", "{'a': 1}", R::notJson, {} },
                { "a repeated name keeps its place and takes the later value",
                  "{\"a\": 1, \"b\": 2, \"a\": 3}",
                  R::none,
                  "{\"a\": 3, \"b\": 2}" },
                { "an empty name", "{\"\": 1}", R::notJson, {} },
                { "numbers by size",
                  "[2147483647, -2147483647, 2147483648, -2147483648, 9223372036854775807, 1.5, -0.25e2]",
                  R::none,
                  "[2147483647, -2147483647, 2147483648, -2147483648, 9223372036854775807, 1.5, -25.0]" },
                { "a number past double", "[1e400]", R::notJson, {} },
                { "an exponent of six digits", "[1e999999]", R::notJson, {} },
                { "a number of a million digits",
                  "[1" + juce::String::repeatedString ("0", 1000000) + "]",
                  R::notJson,
                  {} },
                { "a string at the bound", listOf (longText), R::none, listOf (longText) },
                { "a string one byte past", listOf (longText + "x"), R::tooLarge, {} },
                { "escapes read before the bound counts",
                  "[\"" + juce::String::repeatedString ("\\u0041", 1024 * 1024) + "x\"]",
                  R::tooLarge,
                  {} },
                { "a member name one byte past", "{\"" + longText + "x\": 1}", R::tooLarge, {} },
                { "no NaN", "[NaN]", R::notJson, {} },
                { "an escaped character",
                  "[\"caf\\u00e9\"]",
                  R::none,
                  listOf (juce::String::fromUTF8 ("caf\xc3\xa9")) },
                { "UTF-8 as it stands",
                  juce::String::fromUTF8 ("[\"caf\xc3\xa9\"]"),
                  R::none,
                  listOf (juce::String::fromUTF8 ("caf\xc3\xa9")) },
                { "an escaped surrogate pair", "[\"\\ud83c\\udfb8\"]", R::none, listOf (pair) },
                { "a lone high half", "[\"a\\ud83cb\"]", R::none, listOf ("a" + replacement + "b") },
                { "a lone low half", "[\"\\udfb8\"]", R::none, listOf (replacement) },
                { "an escaped backslash before u", "[\"\\\\ud83c\"]", R::none, "[\"\\\\ud83c\"]" },
                { "invalid UTF-8", juce::String::fromUTF8 ("[\"\xff\"]", 5), R::notJson, {} },
                { "an overlong UTF-8 slash", juce::String::fromUTF8 ("[\"\xc0\xaf\"]", 6), R::notJson, {} },
                { "a control character in a string", "[\"a\tb\"]", R::notJson, {} },
                { "text after the value", "{\"a\": 1} x", R::notJson, {} },
                { "a second value", "[1] [2]", R::notJson, {} },
                { "white space after the value", "{\"a\": 1} \r\n\t", R::none, "{\"a\": 1}" },
                { "a byte order mark", juce::String::fromUTF8 ("\xef\xbb\xbf[1]"), R::none, "[1]" },
                { "a trailing comma", "[1, ]", R::notJson, {} },
                { "a comment", "[1 /* one */]", R::notJson, {} },
                { "a string alone", "\"OK\"", R::notJson, {} },
                { "a number alone", "42", R::notJson, {} },
                { "an HTML page", "<html><body>OK</body></html>", R::notJson, {} },
                { "a text cut off", "{\"a\": [1, 2", R::notJson, {} },
                { "an empty text", "", R::none, {} },
                { "a blank text", " \n ", R::none, {} },
            };

            for (const auto& c : cases)
            {
                // Starts as a number, so a void result afterwards shows that parse cleared it and
                // did not just leave it alone.
                juce::var result (42);
                const auto outcome = json::parse (c.text, result);
                expect (outcome.refusal == c.refusal, c.label + ": " + outcome.error);
                // The message has to be empty exactly when the text was taken, as callers may go
                // by either.
                expect (outcome.wasOk() == outcome.error.isEmpty(), c.label);

                // The empty and the blank text are taken but have no expected JSON; like the
                // refused rows, they must give a void value.
                if (c.refusal == R::none && c.parsed.isNotEmpty())
                    expectEquals (juce::JSON::toString (result, true), c.parsed, c.label);
                else
                    expect (result.isVoid(), c.label);
            }

            // The first number fits an int. 3,000,000,000 is past 2^31 - 1 and becomes int64, and
            // 2^64 - 1 is past int64 and becomes a double. 1e3 is a double because of its
            // exponent, although 1000 would fit an int.
            juce::var numbers;
            json::parse ("[1, 3000000000, 18446744073709551615, 1e3]", numbers);
            expect (numbers[0].isInt() && numbers[1].isInt64() && numbers[2].isDouble() && numbers[3].isDouble());
            // 1000 levels are past the limit of 256, and fromJSONText passes the refusal on as a
            // void value.
            expect (JsonObject::fromJSONText (nested ("[", "]", 1000)).json.isVoid());
        }

        beginTest ("a text past a bound is refused as larger than this version reads, where it passes the bound");
        {
            // Builds one object with numbered names: a count of 2 gives {"k0": 0, "k1": 0}.
            // Another prefix gives names that are new to the text, which the rows on names need.
            const auto members = [] (int count, const char* prefix = "k")
            {
                // A stream, as a juce::String grows by what is added, and a million additions
                // would then take hours.
                juce::MemoryOutputStream text;
                text << "{";

                for (int i = 0; i < count; ++i)
                    text << (i > 0 ? ", \"" : "\"") << prefix << i << "\": 0";

                text << "}";
                return text.toString();
            };
            // Repeats the element with a comma count - 1 times and adds the last without one, as a
            // trailing comma would be refused: "0" and 3 give [0,0,0]. The count must be at least
            // 1.
            const auto list = [] (const juce::String& element, int count)
            { return "[" + juce::String::repeatedString (element + ",", count - 1) + element + "]"; };

            // Bounds this small can be met exactly by texts short enough to read. They are chosen
            // so that each refused row passes just one of them.
            json::Bounds small;
            small.maxMembers = 5;
            small.maxNames = 8;
            small.maxElements = 4;
            // The outer array, four inner arrays and their eight numbers make 1 + 4 + 8 = 13
            // values, which is taken. With the last inner array one number longer it is 14 and
            // refused.
            small.maxValues = 13;

            // The row with "a" six times has one name only, yet it passes the bound of five
            // members: repeats are counted, since each has to be looked up. The rows on names use
            // two objects, so 4 + 4 = 8 names are at the bound and 4 + 5 = 9 past it, while
            // neither object has more than five members.
            const struct
            {
                const char* label;
                juce::String text;
                bool taken;
            } cases[] = {
                { "members at the bound", members (5), true },
                { "one member more", members (6), false },
                { "a repeated member counts", "{\"a\": 1, \"a\": 2, \"a\": 3, \"a\": 4, \"a\": 5, \"a\": 6}", false },
                { "names at the bound", "[" + members (4, "a") + ", " + members (4, "b") + "]", true },
                { "one name more", "[" + members (4, "a") + ", " + members (5, "b") + "]", false },
                { "elements at the bound", list ("0", 4), true },
                { "one element more", list ("0", 5), false },
                { "a nested array holds the bound too", "[" + list ("0", 5) + "]", false },
                { "values at the bound", list (list ("0", 2), 4), true },
                { "one value more", "[" + list (list ("0", 2), 3) + ", [0, 0, 0]]", false },
            };

            for (const auto& c : cases)
            {
                juce::var result;
                const auto outcome = json::parse (c.text, result, small);
                expect (outcome.wasOk() == c.taken, juce::String (c.label) + ": " + outcome.error);

                // The kind of refusal matters too: notJson would tell the caller that a
                // well-formed text is broken.
                if (! c.taken)
                    expect (outcome.refusal == json::Refusal::tooLarge && result.isVoid(), c.label);
            }

            // The hostile sizes at the real bounds: an object of a million members and a list of
            // three million empty objects stop at the bound.
            juce::var result;
            // The default bound of 1000 members ends this early; the message must name that bound,
            // so that the log tells which one was passed.
            const auto manyMembers = json::parse (members (1000000), result);
            expect (manyMembers.refusal == json::Refusal::tooLarge, manyMembers.error);
            expect (manyMembers.error.contains ("1000 members"), manyMembers.error);
            const auto manyObjects = json::parse (list ("{}", 3000000), result);
            expect (manyObjects.refusal == json::Refusal::tooLarge, manyObjects.error);
            expect (json::parse (list ("{}", 3000000), result, json::listBounds).refusal == json::Refusal::tooLarge);
            // 100,000 entries are exactly the bound on elements. With an object and a number each,
            // and the list itself, they make 200,001 values, far below the two million that
            // listBounds allows.
            expect (json::parse (list ("{\"id\": 1}", json::listBounds.maxElements), result, json::listBounds).wasOk());
            expectEquals (result.size(), json::listBounds.maxElements);
        }

        beginTest ("a parse is stopped by its stop check, also in the middle of one long object");
        {
            // 900 members with ten numbers each stay within the default bounds, with 1 + 900 x 11
            // = 9,901 values, but are long enough for the stop check to be asked more than once.
            juce::String text ("{");

            for (int i = 0; i < 900; ++i)
                text << (i > 0 ? ", \"k" : "\"k") << i << "\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]";

            text << "}";
            int asked = 0;
            juce::var result;
            // The check answers true the second time it is asked. The count of exactly 2 shows
            // that the parse asks more than once inside one object and does not go on after the
            // answer.
            const auto outcome = json::parse (text, result, {}, [&] { return ++asked == 2; });
            expect (outcome.refusal == json::Refusal::stopped && result.isVoid(), outcome.error);
            expectEquals (asked, 2);
            // A check that answers false must not change the outcome: the same text is now read
            // whole.
            expect (json::parse (text, result, {}, [] { return false; }).wasOk());
            expectEquals (result.getDynamicObject()->getProperties().size(), 900);

            // One value of megabytes is read whole before it is a value: the stop is asked
            // while its characters are read, too.
            for (const auto& single : { "[\"" + juce::String::repeatedString ("x", 8 << 20) + "\"]",
                                        "[1" + juce::String::repeatedString ("0", 8 << 20) + "]",
                                        "[{\"" + juce::String::repeatedString ("x", 8 << 20) + "\": 1}]" })
            {
                // The three texts hold a string, a number and a member name of 8 MiB, all of which
                // would be refused if read to the end. The third question must therefore come
                // while the characters are still being read, or the outcome would not be
                // "stopped".
                asked = 0;
                const auto stopped = json::parse (single, result, json::listBounds, [&] { return ++asked == 3; });
                expect (stopped.refusal == json::Refusal::stopped && result.isVoid(), stopped.error);
                expectEquals (asked, 3);
            }

            // Without a check of its own, a parse on a thread that was asked to stop ends at once.
            struct StoppingThread final : public juce::Thread
            {
                explicit StoppingThread (const juce::String& t) : juce::Thread ("stopping parse"), text (t) {}

                // The thread sets its own exit flag before it parses, so the parse finds it set at
                // its first question and the test does not depend on timing.
                void run() override
                {
                    signalThreadShouldExit();
                    outcome = json::parse (text, value);
                }

                // The thread works on its own copy of the text and leaves its outcome in the
                // members below.
                const juce::String text;
                juce::var value;
                json::ParseResult outcome;
            } thread (text);

            thread.startThread();
            // The outcome is read only once the thread has ended, so no lock is needed. Ten
            // seconds is only the limit on the wait.
            expect (thread.waitForThreadToExit (10000));
            expect (thread.outcome.refusal == json::Refusal::stopped, thread.outcome.error);
            // The same text is read on the calling thread, so the refusal above came from the exit
            // flag and not from the text.
            expect (json::parse (text).isObject(), "a thread not asked to stop reads the text");
        }

        beginTest ("an array is read one element at a time, whole, and only when it is one array");
        {
            // Rows that fail still list the elements handed over before the fault. In "[1, 2" the
            // 2 is complete although the bracket is missing, while "[1 2]" ends after the 1, where
            // a comma or the closing bracket has to follow.
            const struct
            {
                const char* text;
                bool wholeArray;
                const char* elements; // each element handed over (each whole), as one-line JSON joined by "|"
            } cases[] = {
                { " [ ] ", true, "" },
                { R"([1, {"a": [2, "],}{"], "b": "\"x\""}, "x,y", [], null])",
                  true,
                  R"(1|{"a": [2, "],}{"], "b": "\"x\""}|"x,y"|[]|null)" },
                { "[\"caf\xc3\xa9, \\u00e9\"]", true, "\"caf\\u00e9, \\u00e9\"" },
                { "{\"a\": 1}", false, "" },
                { "", false, "" },
                { "[1, 2", false, "1|2" },
                { "[1, ]", false, "1" },
                { "[1 2]", false, "1" },
                { "[1} 2]", false, "1" },
                { "[1] [2]", false, "1" },
                { "[1, nope, 3]", false, "1" },
            };

            for (auto& c : cases)
            {
                juce::StringArray seen;
                const auto whole = json::forEachArrayElement (juce::String::fromUTF8 (c.text),
                                                              [&] (const juce::var& element)
                                                              {
                                                                  seen.add (juce::JSON::toString (element, true));
                                                                  return true;
                                                              });
                // Only a whole, single array counts as success, so a caller that keeps elements as
                // they come has to check this result before relying on the list.
                expect (whole.wasOk() == c.wholeArray, c.text);
                expectEquals (seen.joinIntoString ("|"), juce::String::fromUTF8 (c.elements), c.text);
            }

            // An element nested past the limit is refused like a whole text; use can stop the walk.
            const auto deep = "[1, " + juce::String::repeatedString ("[", 300000) + "]";
            expect (json::forEachArrayElement (deep, [] (const juce::var&) { return true; }).refusal
                    == json::Refusal::tooLarge);
            // The function returns true for the first element and false for the second. A count of
            // 2 shows that the third is never handed over after it has asked for the end.
            int calls = 0;
            expect (json::forEachArrayElement ("[1, 2, 3]", [&] (const juce::var&) { return ++calls < 2; }).refusal
                    == json::Refusal::stopped);
            expectEquals (calls, 2);

            // A list of millions of empty entries ends at the list's bound, having handed over no
            // more than the bound; one entry costs at most its own bound.
            const auto manyEntries = "[" + juce::String::repeatedString ("{},", 3000000) + "{}]";
            // The list has 3,000,001 entries and the bound is 100,000. The count must be the bound
            // itself: the entry that passes it is not handed over.
            int handed = 0;
            const auto outcome = json::forEachArrayElement (manyEntries,
                                                            [&] (const juce::var&)
                                                            {
                                                                ++handed;
                                                                return true;
                                                            });
            expect (outcome.refusal == json::Refusal::tooLarge, outcome.error);
            expectEquals (handed, json::listBounds.maxElements);

            // The first element is an array of values - 1 numbers, which with the array itself
            // makes the wanted count: 20 gives 19 zeros and their array. The second element is a
            // single number.
            const auto entryOf = [] (int values)
            { return "[[" + juce::String::repeatedString ("0,", values - 2) + "0], 1]"; };
            handed = 0;
            // The counter is above 0 after each call, so this never asks for the end and only
            // counts.
            const auto count = [&] (const juce::var&) { return ++handed > 0; };
            // The bound holds for each element on its own: the first uses all 20 values, and the 1
            // after it still passes because the count starts again.
            expect (json::forEachArrayElement (entryOf (20), count, json::listBounds, {}, 20).wasOk());
            expectEquals (handed, 2);
            expect (json::forEachArrayElement (entryOf (21), count, json::listBounds, {}, 20).refusal
                    == json::Refusal::tooLarge);

            // The stop check ends a long list too.
            int asked = 0;
            // The third question ends the walk before the bound on elements can, so the outcome is
            // "stopped" and not "tooLarge".
            expect (
                json::forEachArrayElement (manyEntries, count, json::listBounds, [&] { return ++asked == 3; }).refusal
                == json::Refusal::stopped);
        }

        beginTest ("a list that is a member of the text's object is read one element at a time as well");
        {
            using json::MemberList;
            // Only a member of the outermost object counts, so "codes" inside "inner" or "after"
            // is passed over. When the name is repeated, only the first array is handed over. A
            // text whose outermost value is not an object is refused, while an object without the
            // member is taken and reported as absent.
            const struct
            {
                const char* text;
                bool taken;
                MemberList found;
                const char* elements;
            } cases[] = {
                { R"({"codes": [1, {"a": [2]}, "x"]})", true, MemberList::array, R"(1|{"a": [2]}|"x")" },
                { R"({"before": [7, 8], "codes": [], "after": {"codes": [9]}})", true, MemberList::array, "" },
                { R"({"other": [1]})", true, MemberList::absent, "" },
                { R"({"inner": {"codes": [1]}})", true, MemberList::absent, "" },
                { R"({"codes": {"a": 1}})", true, MemberList::other, "" },
                { R"({"codes": 7})", true, MemberList::other, "" },
                { R"({"codes": [1], "codes": [2]})", true, MemberList::array, "1" },
                { R"([{"codes": [1]}])", false, MemberList::absent, "" },
                { "", false, MemberList::absent, "" },
                { R"({"codes": [1, 2)", false, MemberList::absent, "1|2" },
                { R"({"codes": [1]} [])", false, MemberList::absent, "1" },
            };

            for (auto& c : cases)
            {
                juce::StringArray seen;
                // Starts as a value that most rows do not expect, so for those the call itself
                // must have set it.
                auto found = MemberList::other;
                const auto read = json::forEachMemberElement (
                    c.text,
                    "codes",
                    [&] (const juce::var& element)
                    {
                        seen.add (juce::JSON::toString (element, true));
                        return true;
                    },
                    found);
                expect (read.wasOk() == c.taken, c.text);
                // What was found is compared only when the read succeeded; after a failure its
                // value is not checked.
                expect (! read || found == c.found, c.text);
                expectEquals (seen.joinIntoString ("|"), juce::String (c.elements), c.text);
            }

            // Two million values in a list of 99,999 entries, beside another list of as many: each
            // entry's bound holds, and none of either list is kept.
            const auto entry = "{\"a\": [" + juce::String::repeatedString ("[],", 18) + "[]]}";
            // One entry is an object holding an array of 19 empty arrays, which makes 21 values.
            // 99,999 of them make 2,099,979, past the two million of listBounds, so this is taken
            // only if values are counted for each entry and not for the whole list.
            const auto list = "[" + juce::String::repeatedString (entry + ",", 99998) + entry + "]";
            // "sent" comes first, so the reader has to get through a list of the same size before
            // it reaches the one asked for.
            const auto manyValues = "{\"sent\": " + list + ", \"codes\": " + list + "}";
            int handed = 0;
            auto found = MemberList::absent;
            brvn::testing::PeakMemory memory;
            // Read after the text is built, so the text's own megabytes are not counted against
            // the limit.
            const auto before = brvn::testing::residentBytes();
            expect (json::forEachMemberElement (
                        manyValues, "codes", [&] (const juce::var&) { return ++handed > 0; }, found)
                        .wasOk());
            expectEquals (handed, 99999);
            expect (found == MemberList::array);
            // The peak may rise by less than 32 MiB while about two million values pass through
            // each list. The check counts only where the sizes measured mean something.
            expect (memory.stop() - before < 32 * 1024 * 1024 || ! brvn::testing::residentSizesAreMeaningful);

            // An element past its own bound, too many elements and the stop end it as forEachArrayElement.
            expect (json::forEachMemberElement (R"({"codes": [[1, 2, 3]]})",
                                                "codes",
                                                [] (const juce::var&) { return true; },
                                                found,
                                                json::listBounds,
                                                {},
                                                3)
                        .refusal
                    == json::Refusal::tooLarge);
            // 200,001 entries are about twice the bound on elements and also enough for the stop
            // check below to be asked three times.
            const auto manyEntries = "{\"codes\": [" + juce::String::repeatedString ("{},", 200000) + "{}]}";
            expect (json::forEachMemberElement (
                        manyEntries, "codes", [] (const juce::var&) { return true; }, found)
                        .refusal
                    == json::Refusal::tooLarge);
            int asked = 0;
            expect (json::forEachMemberElement (
                        manyEntries,
                        "codes",
                        [] (const juce::var&) { return true; },
                        found,
                        json::listBounds,
                        [&] { return ++asked == 3; })
                        .refusal
                    == json::Refusal::stopped);
        }

        beginTest ("JSON that leaves the program writes every control character with an escape JSON has");
        {
            // Each special character is followed by an "x", so that an escape which took in one
            // character too many would show when the text is read back.
            juce::String pasted ("lyrics");
            for (auto c : { 0x07, 0x0b, 0x0c, 0x1b, 0x01, 0x1f, 0xfffe })
                pasted << juce::String::charToString ((juce::juce_wchar) c) << "x";
            // Adds a real backslash followed by the letter a. The writer spells it "\\a", which
            // looks much like its escape for a bell and must not be changed into one.
            pasted << "\\a \"q\"";

            auto* object = new juce::DynamicObject();
            object->setProperty ("notes", pasted);
            // The same text is also placed in an array, as a string there has to be mended just
            // like one that is a member.
            object->setProperty ("list", juce::Array<juce::var> { pasted, 1 });
            const juce::var value (object);

            // Both layouts are checked, as the one over several lines puts line breaks and
            // indentation between the strings.
            for (const bool oneLine : { true, false })
            {
                const auto text = json::toString (value, oneLine);

                // Outside strings and escapes, no control character other than white space.
                for (auto p = text.getCharPointer(); ! p.isEmpty();)
                {
                    // Line breaks and spaces are the writer's layout; any other character below
                    // 0x20 would have to be written as an escape.
                    const auto c = p.getAndAdvance();
                    expect (c >= 0x20 || c == '\n' || c == '\r' || c == ' ', juce::String ((int) c));
                }

                // Every escape is one of JSON's.
                for (int i = text.indexOfChar ('\\'); i >= 0; i = text.indexOfChar (i + 2, '\\'))
                    expect (juce::String ("\"\\/bfnrtu").containsChar (text[i + 1]), text.substring (i, i + 6));

                // The bell is the first special character in the text and has an "x" after it, so
                // its mended escape must appear in this form.
                expect (text.contains ("\\u0007x"), text);
                // Reading the text back with the strict parser proves both that it is valid JSON
                // and that no character was changed on the way.
                const auto back = json::parse (text);
                expectEquals (back["notes"].toString(), pasted);
                expectEquals (back["list"][0].toString(), pasted);
            }

            expectEquals (json::toString (juce::var ("plain"), true), juce::String ("\"plain\""));
        }

        beginTest ("characters beyond the first 65,536 survive the writer's escapes; a lone half reads as U+FFFD");
        {
            const auto emoji = juce::String::charToString ((juce::juce_wchar) 0x1f3b8);
            const auto notes = "Guitar " + emoji + " on \"Song\" " + emoji + emoji;
            auto* object = new juce::DynamicObject();
            // The character is in the member name as well, because names are written and read with
            // escapes too.
            object->setProperty ("notes " + emoji, notes);
            const juce::var value (object);

            const auto text = json::toString (value, true);
            // Hexadecimal digits may be in either case, so the comparison ignores it.
            expect (text.containsIgnoreCase ("\\ud83c\\udfb8"), text);
            const auto back = json::parse (text);
            expectEquals (back[juce::Identifier ("notes " + emoji)].toString(), notes);

            const auto replacement = juce::String::charToString ((juce::juce_wchar) 0xfffd);
            const auto longText = juce::String::repeatedString ("x", json::Bounds().maxStringBytes);
            struct Case
            {
                const char* json;
                juce::String expected;
            };
            const Case cases[] = {
                { R"({"a":"x\ud83cy"})", "x" + replacement + "y" },
                { R"({"a":"\udfb8\ud83c"})", replacement + replacement },
                { R"({"a":"\ud83c\u0041"})", replacement + "A" },
                { R"({"a":"\\ud83c"})", "\\ud83c" },
                { R"({"a":"\uD83C\uDFB8!"})", emoji + "!" },
            };

            for (const auto& c : cases)
            {
                // The results are compared as characters here, not as JSON, so the writer's own
                // escapes cannot hide a half that was kept.
                const auto parsed = json::parse (c.json)["a"].toString();
                expectEquals (parsed, c.expected, c.json);
                // A surrogate half on its own has no valid UTF-8 form, so one that got through the
                // parser would make these bytes invalid for whoever reads them next.
                expect (parsed.toUTF8().isEmpty()
                        || safeXml::isValidUtf8 (parsed.toRawUTF8(), parsed.getNumBytesAsUTF8()));
            }
        }
    }
};

// Registers the tests with JUCE when the program starts; nothing else needs to refer to it.
static JsonHelpersTests jsonHelpersTests;
} // namespace brvn::tests
