namespace brvn::tests
{
class XmlHelpersTests final : public juce::UnitTest
{
public:
    XmlHelpersTests() : juce::UnitTest ("XML path helpers", "brvn_data_structures") {}

    void runTest() override
    {
        beginTest ("createChildFromPath reuses inner steps (ignoring case) and always creates the last");
        {
            juce::XmlElement root ("Root");
            auto* b = xmlHelpers::createChildFromPath (root, "A/B", true);
            auto* d = xmlHelpers::createChildFromPath (root, "A/D", false);
            auto* e = xmlHelpers::createChildFromPath (root, "a/E", true);
            auto* b2 = xmlHelpers::createChildFromPath (root, "A/B", true);

            expect (b != nullptr && d != nullptr && e != nullptr && b2 != nullptr && b != b2);
            expectEquals (root.getNumChildElements(), 1);
            expectEquals (root.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
                          juce::String ("<Root><A><B/><D/><E/><B/></A></Root>"));
            expect (xmlHelpers::createChildFromPath (root, "", true) == nullptr);
            expectEquals (root.getChildByName ("A")->getNumChildElements(), 4);
        }

        beginTest ("getChildFromPath follows the path, creates nothing and fails on a missing step");
        {
            juce::XmlElement root ("Root");
            auto* d = xmlHelpers::createChildFromPath (root, "A/D", true);
            root.getChildByName ("A")->addTextElement ("text between elements");
            xmlHelpers::createChildFromPath (root, "A/D", true);

            expect (xmlHelpers::getChildFromPath (root, "A/D") == d);
            expect (xmlHelpers::getChildFromPath (root, "a/d") == d);

            for (auto* missing : { "A/X", "X", "", "A/D/Z" })
                expect (xmlHelpers::getChildFromPath (root, missing) == nullptr, missing);

            expectEquals (root.getChildByName ("A")->getNumChildElements(), 3);
        }

        beginTest ("a slash between double quotes does not split a step");
        {
            juce::XmlElement root ("Root");
            auto* created = xmlHelpers::createChildFromPath (root, "A/\"B/C\"", true);
            expect (created != nullptr);
            expectEquals (created->getTagName(), juce::String ("\"B/C\""));
            expect (xmlHelpers::getChildFromPath (root, "A/\"B/C\"") == created);
        }
    }
};

static XmlHelpersTests xmlHelpersTests;
} // namespace brvn::tests
