/*
 * Checks the request log from the finished record down to its single steps: layout, level,
 * masking, cutting, picture replacement and the stop callback. Most checks call the static
 * functions directly and compare text, so they need no log. Only the last block installs a real
 * application log, in a temporary folder, and puts the previous logger back before its own goes
 * out of scope. Limits such as 64 KiB are repeated here as numbers, so a change of a limit in the
 * implementation has to be made here too.
 */
#include "ApiLogger.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace
{
class ApiLoggerTest final : public juce::UnitTest
{
public:
    // The second argument is the category, by which a JUCE test runner can select a group of
    // tests.
    ApiLoggerTest() : juce::UnitTest ("Request log", "ondara") {}

    void runTest() override
    {
        beginTest ("the record holds the exchange in its fixed layout");
        {
            // Neither body nor headers hold a secret word or reach a limit, so each part must
            // appear exactly as given and only the layout is under test.
            const auto record = ApiLogger::makeRecord ("POST",
                                                       "https://example.test/api/surge/recordings",
                                                       "Content-Type: application/json\nQuillon-User-Id: 7",
                                                       "{\"title\":\"Song\"}",
                                                       201,
                                                       "{ Content-Type: application/json,  }",
                                                       "{\"id\":3}");
            expectEquals (record.level, 0);
            expectEquals (record.title, juce::String ("API Request: POST https://example.test/api/surge/recordings"));
            // The blank after "Response body:" and the closing line break belong to the layout;
            // the other labels have no such blank.
            expectEquals (record.message,
                          juce::String ("Request headers:\n\tContent-Type: application/json\nQuillon-User-Id: 7"
                                        "\nRequest body:\n\t{\"title\":\"Song\"}"
                                        "\nResponse status: 201"
                                        "\nResponse headers:\n\t{ Content-Type: application/json,  }"
                                        "\nResponse body: \n\t{\"id\":3}\n"));
        }

        beginTest ("the level is ERROR from status 400 up, INFO below and for status 0");
        {
            // 399 and 400 pin both sides of the boundary. 0 stands apart because it is no HTTP
            // status, yet must not count as an error.
            const std::pair<int, int> cases[] = {
                { 0, 0 }, { 200, 0 }, { 399, 0 }, { 400, 2 }, { 401, 2 }, { 500, 2 }
            };

            for (auto [status, level] : cases)
                expectEquals (ApiLogger::makeRecord ("GET", "a", {}, {}, status, {}, {}).level,
                              level,
                              "status " + juce::String (status));
        }

        beginTest ("secrets are masked; everything else stays as it was");
        {
            // Taken from the class, so the cases hold whatever text the mask consists of.
            const juce::String mask (ApiLogger::mask);
            struct Case
            {
                const char* name;
                juce::String input, expected;
            };

            // Each case also checks that neighbouring lines and the joiner, "\n" or "\n\t",
            // survive. The empty token must be masked as well, which depends on the options given
            // to the masker in getMasker().
            const Case headerCases[] = {
                { "token line between others",
                  "Content-Type: application/json\nQuillon-User-Id: 42\nQuillon-User-Token: abc123",
                  "Content-Type: application/json\nQuillon-User-Id: 42\nQuillon-User-Token: " + mask },
                { "multipart joiner",
                  "Content-Type: multipart/form-data\n\tQuillon-User-Id: 42\n\tQuillon-User-Token: abc\n\tX: y",
                  "Content-Type: multipart/form-data\n\tQuillon-User-Id: 42\n\tQuillon-User-Token: " + mask
                      + "\n\tX: y" },
                { "empty token still masked", "Quillon-User-Token: ", "Quillon-User-Token: " + mask },
                { "no token line", "Content-Type: application/json", "Content-Type: application/json" },
            };

            for (auto& c : headerCases)
                expectEquals (ApiLogger::maskHeaders (c.input), c.expected, c.name);

            const Case bodyCases[] = {
                { "sign-in form",
                  "email : a@b.test ;\npassword : c2VjcmV0 ;\n",
                  "email : a@b.test ;\npassword : " + mask + " ;\n" },
                { "check form", "user_id : 42 ;\ntoken : abc ;\n", "user_id : 42 ;\ntoken : " + mask + " ;\n" },
                { "file parts untouched",
                  "recording : 9 ;\nimage : /tmp/a b.png ;\n",
                  "recording : 9 ;\nimage : /tmp/a b.png ;\n" },
                { "sign-in reply, token object masked whole",
                  "{\"response_code\":200,\"user\":{\"id\":42,\"token\":{\"key\":\"abc\",\"exp\":1}}}",
                  "{\"response_code\":200,\"user\":{\"id\":42,\"token\":\"" + mask + "\"}}" },
                { "nested and in arrays, formatting kept",
                  "{\n  \"a\": [ { \"password\": \"x\" }, { \"token\" : 12 } ],\n  \"b\": \"password\"\n}",
                  "{\n  \"a\": [ { \"password\": \"" + mask + "\" }, { \"token\" : \"" + mask
                      + "\" } ],\n  \"b\": \"password\"\n}" },
                { "escaped key", "{\"pass\\u0077ord\":\"x\"}", "{\"pass\\u0077ord\":\"" + mask + "\"}" },
                { "other members and plain text untouched",
                  "{\"tokens\":3,\"name\":\"token\"}",
                  "{\"tokens\":3,\"name\":\"token\"}" },
                { "not JSON, not a form", "<html>password</html>", "<html>password</html>" },
                { "project deletion body", "transfer_id: 12", "transfer_id: 12" },
            };

            for (auto& c : bodyCases)
                expectEquals (ApiLogger::maskBody (c.input), c.expected, c.name);

            // One secret sits in each masked place: a request header, a form field and a JSON
            // reply. This shows that makeRecord sends all three through the masker, which the
            // cases above cannot show.
            const auto record = ApiLogger::makeRecord ("POST",
                                                       "https://example.test/api/account/login",
                                                       "Quillon-User-Token: secret-token",
                                                       "password : c2VjcmV0 ;\n",
                                                       200,
                                                       "HTTP/1.1 200 OK\r\n",
                                                       "{\"user\":{\"token\":\"secret-token\"}}");
            // The record is passed as the failure message, so a failing run shows what was left in
            // it.
            expect (! record.message.contains ("secret-token") && ! record.message.contains ("c2VjcmV0"),
                    record.message);
        }

        beginTest ("a body of millions of characters is cut before it is masked, and the cut is counted");
        {
            // The secret stands at the front, within the part that is kept, so it would show if
            // masking were skipped for a body that was cut first. The body has 3145762 characters,
            // about three times the limit of 1048576.
            const auto body =
                "{\"token\":\"first-secret\",\"list\":\"" + juce::String::repeatedString ("x", 3 * 1024 * 1024) + "\"}";
            const auto logged = ApiLogger::loggedBody (body);
            expect (! logged.contains ("first-secret"));
            // 65536 characters are kept; the remainder leaves room for the marker.
            expect (logged.length() < 70000, juce::String (logged.length()));
            // Takes the text behind the last marker; getLargeIntValue reads the leading digits and
            // ignores the words after them.
            const auto cut = logged.fromLastOccurrenceOf ("[... ", false, false).getLargeIntValue();
            // Both cuts together must add up to the whole body less what is shown: 3145762 - 65536
            // = 3080226.
            const auto expected = (juce::int64) body.length() - 64 * 1024;
            // The count is taken after masking, and the mask need not be as long as
            // "first-secret", hence the small tolerance.
            expect (std::abs (cut - expected) < 10, juce::String (cut) + " against " + juce::String (expected));

            // A short body is logged as before.
            const juce::String shortBody ("{\"token\":\"t\",\"a\":1}");
            // Below the first limit nothing is cut beforehand, so the two steps called by hand
            // must give the same text.
            expectEquals (ApiLogger::loggedBody (shortBody), ApiLogger::shortenBody (ApiLogger::maskBody (shortBody)));
        }

        beginTest ("cover pictures are shortened in one pass, however many the body names");
        {
            struct Case
            {
                const char* name;
                juce::String body, expected;
            };

            // The number is the count of characters between the quotes, padding included:
            // "QUJDRA==" gives 8, not the size of the decoded data. In the case with the name
            // alone, the text ends right after the key, which exercises the bounds check before
            // the value is read.
            const Case cases[] = {
                { "one picture",
                  R"({"album_cover_image":"QUJD","x":1})",
                  R"({"album_cover_image":"<4 characters of Base64>","x":1})" },
                { "blanks and colon before the value",
                  "{\"album_cover_image\" :\n \"QUJDRA==\"}",
                  "{\"album_cover_image\" :\n \"<8 characters of Base64>\"}" },
                { "an empty picture",
                  R"({"album_cover_image":""})",
                  R"({"album_cover_image":"<0 characters of Base64>"})" },
                { "a value that is no text stays",
                  R"({"album_cover_image":null,"b":"c"})",
                  R"({"album_cover_image":null,"b":"c"})" },
                { "a picture without its end, and those after it, stay",
                  R"({"album_cover_image":"QUJD)",
                  R"({"album_cover_image":"QUJD)" },
                { "the name alone at the end", R"(["album_cover_image")", R"(["album_cover_image")" },
                { "two pictures",
                  R"([{"album_cover_image":"QQ=="},{"album_cover_image":"QUI="}])",
                  R"([{"album_cover_image":"<4 characters of Base64>"},{"album_cover_image":"<4 characters of Base64>"}])" },
            };

            for (const auto& c : cases)
                expectEquals (ApiLogger::shortenBody (c.body), c.expected, c.name);

            // A list of 30,000 pictures (most of the million characters the log reads, within every
            // bound of the parser): each is shortened as far as the log shows, the rest is counted.
            juce::StringArray parts;

            // Each object has 28 characters, so with commas and brackets the body comes to 840000
            // + 29999 + 2 = 870001. That is below the 1048576 at which loggedBody cuts, so the
            // count at the end comes from shortenBody alone.
            for (int i = 0; i < 30000; ++i)
                parts.add (R"({"album_cover_image":"QQ=="})");

            const auto body = "[" + parts.joinIntoString (",") + "]";
            const auto logged = ApiLogger::loggedBody (body);
            const juce::String shortened (R"({"album_cover_image":"<4 characters of Base64>"})");
            // Two brackets, 30000 shortened objects and 29999 commas, less the 65536 characters
            // shown. Each object grows from 28 to 48 characters, so the result is 1470001 - 65536
            // = 1404465: the count refers to the text after replacement, not to the original body.
            const auto shortenedLength = 2 + 30000 * shortened.length() + 29999 - 64 * 1024;
            expect (logged.startsWith ("[" + shortened + "," + shortened));
            expect (logged.endsWith (" [... " + juce::String (shortenedLength) + " more characters cut]"),
                    logged.getLastCharacters (80));

            // A stop asked for while the body is read ends the work with what was made so far.
            int asked = 0;
            // The body is too short for the check in loggedBody, so all the questions come from
            // the loop in shortenBody, about one for every 65536 characters read. The third one
            // answers true, well before the end of the body.
            const auto stopped = ApiLogger::loggedBody (body, [&] { return ++asked > 2; });
            expect (stopped.endsWith ("the request was stopped]"), stopped.getLastCharacters (80));
            // By the third question the 64 KiB are already full, and the marker adds 50
            // characters, which fit into the 80 allowed.
            expect (stopped.length() <= 64 * 1024 + 80);
        }

        beginTest ("response headers past 16 KiB are cut in the record");
        {
            // 10 characters repeated 4000 times give 40000, well past the limit of 16384.
            const auto headers = juce::String::repeatedString ("X-Name: v\n", 4000);
            const auto record = ApiLogger::makeRecord ("GET", "a", {}, {}, 200, headers, "{}");
            // The marker must be followed directly by the next label, so the cut leaves the layout
            // after it intact.
            expect (record.message.contains ("more characters cut]\nResponse body: \n\t{}\n"));
            // Leaves 1024 characters above the 16 KiB for the labels, the marker and the short
            // body.
            expect (record.message.length() < 17 * 1024, juce::String (record.message.length()));
        }

        beginTest ("string pairs render with the separator after every pair");
        {
            juce::StringPairArray pairs;
            // The opening and the closing part each bring their own blank, so two stand between
            // the braces.
            expectEquals (brvn::StringPairArray::toString (pairs, ", "), juce::String ("{  }"));

            pairs.set ("a", "1");
            pairs.set ("b", "2");
            expectEquals (brvn::StringPairArray::toString (pairs, ", "), juce::String ("{ a: 1, b: 2,  }"));
        }

        beginTest ("log writes the record to the installed application log only");
        {
            // Declared before the logger, so it is destroyed after it and the folder outlives the
            // log file's user.
            const brvn::testing::TemporaryFolder temporary ("apilogger");
            const auto& folder = temporary.getFolder();
            auto* previous = juce::Logger::getCurrentLogger();

            {
                brvn::AppLogger logger (folder.getChildFile ("run.log"), "test");
                // JUCE does not take ownership of the logger, so the pointer must be replaced
                // before the object goes out of scope.
                juce::Logger::setCurrentLogger (&logger);

                // Status 404 is chosen so that the numeric level 2 has to arrive in the log as
                // "[ERROR]".
                ApiLogger::log ("GET",
                                "https://example.test/api/x",
                                "Quillon-User-Token: t0k3n",
                                {},
                                404,
                                "{  }",
                                "{\"message\":\"no\"}");
                const auto text = logger.getLogText();

                expect (text.contains ("[ERROR] "), text);
                // In the log, the title and the message are joined by "\r\n\t", while line breaks
                // inside the message stay "\n".
                expect (text.contains (" - API Request: GET https://example.test/api/x\r\n\tRequest headers:"), text);
                expect (text.contains ("\nResponse status: 404\n") && ! text.contains ("t0k3n"), text);

                // Has to come before the closing brace; otherwise the call after it would reach a
                // destroyed logger.
                juce::Logger::setCurrentLogger (previous);
            }

            ApiLogger::log ("GET", "https://example.test/api/x", {}, {}, 200, {}, {}); // no application log: dropped
        }
    }
};

// Constructing the object adds it to JUCE's list of unit tests, so no other code has to name it.
static ApiLoggerTest apiLoggerTest;
} // namespace
