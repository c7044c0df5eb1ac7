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
            object->setProperty ("undefinedMember", juce::var::undefined());

            json::replaceNullValues (json, juce::String(), true);

            expectEquals (
                juce::JSON::toString (json, true),
                juce::String (
                    R"({"a": "", "inner": {"b": "", "c": 1}, "list": [null, {"d": null}], "undefinedMember": ""})"));

            juce::var notAnObject (3);
            json::replaceNullValues (notAnObject, juce::String(), false);
            expect ((int) notAnObject == 3);
        }

        beginTest ("JsonObject from a list keeps list order; a repeated name keeps its place and the later value");
        {
            JsonObject object { { "number", 1 }, { "text", "hello" }, { "number", 2 } };
            expectEquals (object.toJSONString(), juce::String (R"({"number": 2, "text": "hello"})"));
            expectEquals (object.getPropertyText ("number"), juce::String ("2"));
            expectEquals (object.getProperty ("text"), juce::String ("hello"));
            expectEquals (object.getPropertyText ("missing"), juce::String());
            expectEquals (object.getPropertyText (""), juce::String());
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
            expect (list.getArray ("") != nullptr && list.getArray ("")->size() == 3);
            expectEquals (list.getPropertyText ("codes"), juce::String());

            auto broken = JsonObject::fromJSONText ("{not json");
            expect (broken.json.isVoid());
            expectEquals (broken.getPropertyText ("codes"), juce::String());
            expect (broken.getArray ("codes") == nullptr && broken.getArray ("") == nullptr);

            JsonObject empty;
            empty.json.getDynamicObject()->setProperty ("added", true);
            expectEquals (empty.toJSONString(), juce::String (R"({"added": true})"));
        }

        beginTest ("text from outside is parsed only up to the nesting limit, which brackets in strings do not reach");
        {
            const auto nested = [] (int depth)
            { return juce::String::repeatedString ("[", depth) + juce::String::repeatedString ("]", depth); };
            juce::var result;

            expect (json::parse (nested (json::maxNestingDepth), result).wasOk());
            expect (json::parse (nested (json::maxNestingDepth + 1), result).failed());
            expect (result.isVoid());
            // Deep enough to overflow the stack of juce::JSON's recursive parser.
            expect (json::parse (juce::String::repeatedString ("{\"a\":[", 300000)).isVoid());

            const auto inStrings = "{\"a\": \"" + juce::String::repeatedString ("[{", 400) + "\\\"[\"}";
            expect (json::parse (inStrings, result).wasOk());
            expectEquals (result["a"].toString().length(), 802);
            expect (JsonObject::fromJSONText (nested (1000)).json.isVoid());
        }

        beginTest ("an array is read one element at a time, whole, and only when it is one array");
        {
            const struct
            {
                const char* text;
                bool wholeArray;
                const char* elements; // each element as one-line JSON, joined by "|"
            } cases[] = {
                { " [ ] ", true, "" },
                { R"([1, {"a": [2, "],}{"], "b": "\"x\""}, "x,y", [], null])",
                  true,
                  R"(1|{"a": [2, "],}{"], "b": "\"x\""}|"x,y"|[]|null)" },
                { "[\"caf\xc3\xa9, \\u00e9\"]", true, "\"caf\\u00e9, \\u00e9\"" },
                { "{\"a\": 1}", false, "" },
                { "", false, "" },
                { "[1, 2", false, "1" },
                { "[1, ]", false, "1" },
                { "[1 2]", false, "" },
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
                expect (whole == c.wholeArray, c.text);
                expectEquals (seen.joinIntoString ("|"), juce::String::fromUTF8 (c.elements), c.text);
            }

            // An element nested past the limit is refused like a whole text; use can stop the walk.
            const auto deep = "[1, " + juce::String::repeatedString ("[", 300000) + "]";
            expect (! json::forEachArrayElement (deep, [] (const juce::var&) { return true; }));
            int calls = 0;
            expect (! json::forEachArrayElement ("[1, 2, 3]", [&] (const juce::var&) { return ++calls < 2; }));
            expectEquals (calls, 2);
        }

        beginTest ("JSON that leaves the program writes every control character with an escape JSON has");
        {
            juce::String pasted ("lyrics");
            for (auto c : { 0x07, 0x0b, 0x0c, 0x1b, 0x01, 0x1f, 0xfffe })
                pasted << juce::String::charToString ((juce::juce_wchar) c) << "x";
            pasted << "\\a \"q\"";

            auto* object = new juce::DynamicObject();
            object->setProperty ("notes", pasted);
            object->setProperty ("list", juce::Array<juce::var> { pasted, 1 });
            const juce::var value (object);

            for (const bool oneLine : { true, false })
            {
                const auto text = json::toString (value, oneLine);

                // Outside strings and escapes, no control character other than white space.
                for (auto p = text.getCharPointer(); ! p.isEmpty();)
                {
                    const auto c = p.getAndAdvance();
                    expect (c >= 0x20 || c == '\n' || c == '\r' || c == ' ', juce::String ((int) c));
                }

                // Every escape is one of JSON's.
                for (int i = text.indexOfChar ('\\'); i >= 0; i = text.indexOfChar (i + 2, '\\'))
                    expect (juce::String ("\"\\/bfnrtu").containsChar (text[i + 1]), text.substring (i, i + 6));

                expect (text.contains ("\\u0007x"), text);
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
            object->setProperty ("notes " + emoji, notes);
            const juce::var value (object);

            const auto text = json::toString (value, true);
            expect (text.containsIgnoreCase ("\\ud83c\\udfb8"), text);
            const auto back = json::parse (text);
            expectEquals (back[juce::Identifier ("notes " + emoji)].toString(), notes);

            const auto replacement = juce::String::charToString ((juce::juce_wchar) 0xfffd);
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
                const auto parsed = json::parse (c.json)["a"].toString();
                expectEquals (parsed, c.expected, c.json);
                expect (parsed.toUTF8().isEmpty()
                        || safeXml::isValidUtf8 (parsed.toRawUTF8(), parsed.getNumBytesAsUTF8()));
            }
        }
    }
};

static JsonHelpersTests jsonHelpersTests;
} // namespace brvn::tests
