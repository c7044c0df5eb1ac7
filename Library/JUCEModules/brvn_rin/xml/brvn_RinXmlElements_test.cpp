namespace brvn::tests
{
class RinXmlElementsTests final : public juce::UnitTest
{
public:
    RinXmlElementsTests() : juce::UnitTest ("RIN XML values", "brvn_rin") {}

    void runTest() override
    {
        beginTest ("an xs:boolean is true, false, 1 or 0 with XML white space around it; nothing else is one");
        {
            struct Case
            {
                const char* text;
                int expected; ///< 1 true, 0 false, -1 no boolean
            };
            const Case cases[] = { { "true", 1 },
                                   { "false", 0 },
                                   { "1", 1 },
                                   { "0", 0 },
                                   { " true ", 1 },
                                   { "\n\t0\r\n", 0 },
                                   { "  1", 1 },
                                   { "false\n", 0 },
                                   { "", -1 },
                                   { "   ", -1 },
                                   { "True", -1 },
                                   { "FALSE", -1 },
                                   { "yes", -1 },
                                   { "t", -1 },
                                   { "01", -1 },
                                   { "+1", -1 },
                                   { "tr ue", -1 },
                                   { "1.0", -1 },
                                   { "\xc2\xa0"
                                     "1",
                                     -1 } };

            for (const auto& c : cases)
            {
                const auto value = rinXml::xsBoolean (juce::String::fromUTF8 (c.text));
                expectEquals (
                    value.has_value() ? (*value ? 1 : 0) : -1, c.expected, "\"" + juce::String (c.text) + "\"");
            }

            expect (! rinXml::xsBoolean (safeXml::Element()).has_value(), "a missing element states nothing");
        }
    }
};

static RinXmlElementsTests rinXmlElementsTests;
} // namespace brvn::tests
