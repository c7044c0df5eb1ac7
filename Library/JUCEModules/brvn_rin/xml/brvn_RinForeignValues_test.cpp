#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace brvn::tests
{
/** Single values as other programs write them (tests/fixtures/rin/foreign/values): each file is
    read, saved, checked against the schema and read again, and the value comes back as the file
    gave it, in the document and in the saved file. */
class RinForeignValuesTests final : public juce::UnitTest
{
public:
    RinForeignValuesTests() : juce::UnitTest ("RIN values of other programs", "brvn_rin") {}

    //==============================================================================
    static const Participant* participantNamed (const Rin& rin, const juce::String& name)
    {
        for (const auto& p : rin.participantList.getObjects())
            if (p.name.get() == name)
                return &p;

        return nullptr;
    }

    /** "name: featured F, credited C" for each participant named. */
    static juce::String flagsOf (const Rin& rin, std::initializer_list<const char*> names)
    {
        juce::StringArray lines;

        for (const auto* name : names)
        {
            const auto* p = participantNamed (rin, juce::String::fromUTF8 (name));
            lines.add (juce::String::fromUTF8 (name) + ": "
                       + (p == nullptr ? juce::String ("missing")
                                       : "featured " + p->is_featured.get() + ", credited " + p->is_credited.get()));
        }

        return lines.joinIntoString ("\n");
    }

    //==============================================================================
    static juce::String textAt (const juce::XmlElement* parent, const juce::String& path)
    {
        auto* element = parent != nullptr ? xmlHelpers::getChildFromPath (*parent, path) : nullptr;
        return element != nullptr ? element->getAllSubText() : juce::String();
    }

    /** A party of the saved file by name; the program's fixed artist and label parties aside. */
    static juce::XmlElement* partyNamed (const juce::XmlElement& root, const juce::String& name)
    {
        if (auto* partyList = root.getChildByName ("PartyList"))
            for (auto* party : partyList->getChildWithTagNameIterator ("Party"))
            {
                const auto reference = textAt (party, "PartyReference");

                if (textAt (party, "PartyName/FullName") == name && reference != rinXml::mainArtistReference
                    && reference != rinXml::recordLabelReference)
                    return party;
            }

        return nullptr;
    }

    static juce::XmlElement* recordingContributorOf (const juce::XmlElement& root, const juce::String& name)
    {
        const auto reference = textAt (partyNamed (root, name), "PartyReference");

        if (auto* recording = xmlHelpers::getChildFromPath (root, "ResourceList/SoundRecording"))
            for (auto* contributor : recording->getChildWithTagNameIterator ("Contributor"))
                if (textAt (contributor, "ContributorPartyReference") == reference)
                    return contributor;

        return nullptr;
    }

    /** "name: HasMadeFeaturedContribution / IsCreditedArtist / IsOrganization" as written. */
    static juce::String writtenFlagsOf (const juce::XmlElement& root, std::initializer_list<const char*> names)
    {
        juce::StringArray lines;

        for (const auto* name : names)
        {
            const auto text = juce::String::fromUTF8 (name);
            auto* contributor = recordingContributorOf (root, text);
            lines.add (text + ": "
                       + (contributor == nullptr ? juce::String ("no contributor")
                                                 : textAt (contributor, "HasMadeFeaturedContribution") + " / "
                                                       + textAt (contributor, "IsCreditedArtist"))
                       + " / " + textAt (partyNamed (root, text), "IsOrganization"));
        }

        return lines.joinIntoString ("\n");
    }

    //==============================================================================
    struct Case
    {
        const char* item; ///< what the row shows
        const char* file;
        std::function<juce::String (const Rin&)> read;
        const char* expectedRead; ///< of the first reading, and of the saved file read again (UTF-8)
        std::function<juce::String (const juce::XmlElement&)> written;
        const char* expectedWritten; ///< of the saved file (UTF-8)
    };

    static std::vector<Case> makeCases()
    {
        std::vector<Case> cases;

        // xs:boolean is true, false, 1 or 0, white space around it allowed.
        cases.push_back ({ "booleans written 1 and 0, with white space",
                           "booleans.rin",
                           [] (const Rin& rin)
                           {
                               return flagsOf (rin, { "نور حداد", "森 海斗", "Orquesta del Sur" }) + "\nlegal name: "
                                      + participantNamed (rin, juce::String::fromUTF8 ("نور حداد"))->legal_name.get()
                                      + "\naliases: "
                                      + participantNamed (rin, juce::String::fromUTF8 ("森 海斗"))->other_aliases.get()
                                      + "\nsamples: " + rin.recording.contains_samples.get();
                           },
                           "نور حداد: featured Yes, credited No\n"
                           "森 海斗: featured No, credited Yes\n"
                           "Orquesta del Sur: featured Yes, credited No\n"
                           "legal name: Noor Haddad\n"
                           "aliases: Kaito\n"
                           "samples: Yes",
                           [] (const juce::XmlElement& root)
                           {
                               return writtenFlagsOf (root, { "نور حداد", "森 海斗", "Orquesta del Sur" })
                                      + "\nsamples: " + textAt (&root, "ResourceList/SoundRecording/ContainsSamples");
                           },
                           "نور حداد: true / false / false\n"
                           "森 海斗: false / true / false\n"
                           "Orquesta del Sur: true / false / true\n"
                           "samples: true" });

        return cases;
    }

    void runTest() override
    {
        using namespace rinXmlTest;

        beginTest ("a value another program wrote reads as the file gave it, saves valid, and reads back the same");
        {
            const auto folder = getRinFixturesFolder();

            if (folder == juce::File())
            {
                logMessage ("Skipped: BRVN_RIN_FIXTURES names no folder of test files");
                return;
            }

            bool schemaChecked = false;

            for (const auto& c : makeCases())
            {
                const auto file = folder.getChildFile ("foreign/values").getChildFile (c.file);
                const auto label = juce::String (c.item) + " (" + c.file + ")";
                expect (file.existsAsFile(), "missing: " + file.getFullPathName());

                if (const auto check = checkAgainstRin11Schema (file); check.available)
                {
                    schemaChecked = true;
                    expect (check.valid, label + " itself is not valid: " + check.output);
                }

                const auto first = RinXmlDecoder::decodeFile (file);
                expect (first.decoded, label);
                expect ((first.warningFlags & RinDecodeResult::unknownOrigin) != 0, label);
                expectEquals (c.read (first.rin), juce::String::fromUTF8 (c.expectedRead), label);

                const juce::TemporaryFile saved (".rin");
                expect (RinXmlEncoder::writeToFile (first.rin, saved.getFile()), label);

                if (const auto check = checkAgainstRin11Schema (saved.getFile()); check.available)
                    expect (check.valid, label + " saved: " + check.output);

                if (const auto root = juce::parseXML (saved.getFile()))
                    expectEquals (c.written (*root), juce::String::fromUTF8 (c.expectedWritten), label + " saved");
                else
                    expect (false, label + " saved is no XML");

                const auto again = RinXmlDecoder::decodeFile (saved.getFile());
                expect (again.decoded, label + " read again");
                expectEquals (c.read (again.rin), juce::String::fromUTF8 (c.expectedRead), label + " read again");
            }

            if (! schemaChecked)
                logMessage ("Schema checks skipped: the RIN schema kit or xmllint is not available");
        }
    }
};

static RinForeignValuesTests rinForeignValuesTests;
} // namespace brvn::tests
