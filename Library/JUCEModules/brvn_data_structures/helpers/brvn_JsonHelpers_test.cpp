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
    }
};

static JsonHelpersTests jsonHelpersTests;
} // namespace brvn::tests
