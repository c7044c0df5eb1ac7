/*
 * Checks how booleans, tokens and runs of same-named siblings are read from small XML documents
 * built in memory. The blocks set two routes to one answer against each other: a string against an
 * element read in place, or a walk by name against a walk that carries on from the current
 * element. The private parse helper supplies the documents and hands back a usable one even after
 * a failure, so the blocks can use the root without a null check. The static object at the end
 * enters the class in JUCE's list of unit tests.
 */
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
            // The last row puts a no-break space before the 1. That is not one of XML's four white
            // space characters, so it is not stripped and the text is no boolean. Its literal is
            // split in two because a hex escape would otherwise swallow the digit after it.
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
                // The optional is folded into 1, 0 or -1, so that "no boolean" can be compared and
                // printed like the other two results.
                expectEquals (
                    value.has_value() ? (*value ? 1 : 0) : -1, c.expected, "\"" + juce::String (c.text) + "\"");

                // An element holding the text reads the same, though its text is read in place.
                const auto document = parse (juce::String ("<v>") + c.text + "</v>");
                const auto fromElement = rinXml::xsBoolean (document->getRootElement());
                expectEquals (fromElement.has_value() ? (*fromElement ? 1 : 0) : -1,
                              c.expected,
                              "element \"" + juce::String (c.text) + "\"");
            }

            expect (! rinXml::xsBoolean (safeXml::Element()).has_value(), "a missing element states nothing");
        }

        beginTest ("a boolean or a token read in place is the collapsed text, whatever blocks the text is in");
        {
            struct Case
            {
                const char* xml;
                const char* token; ///< a token without white space the element is asked for
            };
            const Case cases[] = {
                { "<v>Musician</v>", "Musician" },
                { "<v>\n  Musician \t</v>", "Musician" },
                { "<v>Music ian</v>", "Musician" },
                { "<v>musician</v>", "Musician" },
                { "<v>Musi<!-- a note -->cian</v>", "Musician" },
                { "<v>Musi<![CDATA[cian]]></v>", "Musician" },
                { "<v> <![CDATA[true]]> </v>", "true" },
                { "<v><b>1</b></v>", "1" },
                { "<v><b> 0</b> </v>", "0" },
                { "<v>tr&#117;e</v>", "true" },
                { "<v>false<b/></v>", "false" },
                { "<v/>", "0" },
                { "<v>  </v>", "1" },
            };

            for (const auto& c : cases)
            {
                const auto document = parse (c.xml);
                const auto element = document->getRootElement();
                const auto token = rinXml::tokenOf (element);
                // The table holds no expected result: hasToken must agree with comparing the
                // collapsed text, so a row passes when both say yes or both say no.
                expect (rinXml::hasToken (element, c.token) == (token == c.token), c.xml);

                // Two empty optionals compare equal, so rows such as "Musician" demand that both
                // routes find no boolean.
                const auto boolean = rinXml::xsBoolean (element), fromText = rinXml::xsBoolean (token);
                expect (boolean == fromText, c.xml);
            }
        }

        beginTest ("a walk over one tag's children meets the same elements as asking for the tag each step");
        {
            // ROLE and role count as Role, Roles does not, and other elements and loose text
            // between them are passed over.
            const auto document = parse (
                "<p><Role>a</Role><x/>text<ROLE>b</ROLE><Roles>-</Roles><role>c</role><Other/><Role>d</Role></p>");
            juce::StringArray asked, walked;

            for (auto e = rinXml::firstChild (document->getRootElement(), "Role"); e.isValid();
                 e = rinXml::nextSibling (e, "Role"))
                asked.add (rinXml::textOf (e));

            for (auto e = rinXml::firstChild (document->getRootElement(), "Role"); e.isValid();
                 e = rinXml::nextOfSameTag (e))
                walked.add (rinXml::textOf (e));

            // The literal list comes first, since two walks that both stopped early would still
            // equal each other.
            expectEquals (walked.joinIntoString (","), juce::String ("a,b,c,d"));
            expectEquals (walked.joinIntoString (","), asked.joinIntoString (","));
            expect (! rinXml::nextOfSameTag (safeXml::Element()).isValid());
        }
    }

private:
    // A text that does not parse fails the running test with the parser's reason, then yields an
    // empty element's document instead of null.
    std::unique_ptr<safeXml::Document> parse (const juce::String& xml)
    {
        juce::String whyNot;
        auto document = safeXml::parseDocument (xml.toRawUTF8(), xml.getNumBytesAsUTF8(), whyNot);

        if (document == nullptr)
        {
            expect (false, xml + ": " + whyNot);
            // The 4 is the length in bytes of the literal before it.
            document = safeXml::parseDocument ("<v/>", 4, whyNot);
        }

        return document;
    }
};

static RinXmlElementsTests rinXmlElementsTests;
} // namespace brvn::tests
