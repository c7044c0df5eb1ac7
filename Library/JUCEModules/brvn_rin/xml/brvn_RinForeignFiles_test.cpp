#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace brvn::tests
{
/** Files as other programs write them (tests/fixtures/rin/foreign), each read, saved, read again:
    what the first file said comes back, and the saved file is valid. */
class RinForeignFilesTests final : public juce::UnitTest
{
public:
    RinForeignFilesTests() : juce::UnitTest ("RIN files of other programs", "brvn_rin") {}

    /** The document as the editor holds it: the artist and the label, then each participant in
        list order with its kind, names, roles ("category|detail", "@ studio / session type"
        for a role at a studio) and publishers ("name share"). */
    static juce::String describeRead (const Rin& rin)
    {
        juce::StringArray lines;
        lines.add ("artist: " + rin.recording.artist_name.get() + "; label: " + rin.recording.record_label.get());

        for (const auto& p : rin.participantList.getObjects())
        {
            auto line = p.name.get() + " ("
                        + (p.isStudio()         ? "studio"
                           : p.isOrganization() ? "organisation"
                                                : "person")
                        + ")";

            for (const auto& [label, value] : { std::pair<const char*, juce::String> { "legal", p.legal_name.get() },
                                                { "aliases", p.other_aliases.get() },
                                                { "isni", p.isni.get() } })
                if (value.isNotEmpty())
                    line << " " << label << " [" << value << "]";

            juce::StringArray roles;
            for (const auto& role : p.roleList.getObjects())
                roles.add (role.category.get() + "|" + role.detail.get()
                           + (role.studioRef.name.get().isNotEmpty()
                                  ? " @ " + role.studioRef.name.get() + " / " + role.studioRef.role.get()
                                  : juce::String()));

            juce::StringArray publishers;
            for (const auto& reference : p.publisherRefList.getObjects())
                publishers.add (reference.name.get() + " " + reference.split.get());

            line << ": " << roles.joinIntoString ("; ");

            if (! publishers.isEmpty())
                line << "; publishers " << publishers.joinIntoString (", ");

            lines.add (line);
        }

        return lines.joinIntoString ("\n");
    }

    static juce::String textOf (const juce::XmlElement* parent, const juce::String& path)
    {
        auto* element = parent != nullptr ? xmlHelpers::getChildFromPath (*parent, path) : nullptr;
        return element != nullptr ? element->getAllSubText() : juce::String();
    }

    /** A Role or InstrumentType as written: its token, or "UserDefined=value". */
    static juce::String tokenOf (const juce::XmlElement& element)
    {
        const auto token = element.getAllSubText();
        return token == "UserDefined" ? token + "=" + element.getStringAttribute ("UserDefinedValue") : token;
    }

    /** The written file: the label its project names, each musical-work contributor's roles
        ("W"), each recording contributor's Role and InstrumentType tokens ("R"), and each
        session's type, venue and contributors ("S"), by party name. */
    static juce::String describeWritten (const juce::XmlElement& root)
    {
        std::map<juce::String, juce::String> names;

        if (auto* partyList = root.getChildByName ("PartyList"))
            for (auto* party : partyList->getChildWithTagNameIterator ("Party"))
                names[textOf (party, "PartyReference")] = textOf (party, "PartyName/FullName");

        juce::StringArray lines;
        lines.add ("label: " + names[textOf (&root, "ProjectList/Project/ProjectLabelReference")]);

        auto describeContributors =
            [&] (const juce::XmlElement* parent, const char* prefix, const char* referenceTag, bool withRoles)
        {
            if (parent == nullptr)
                return;

            juce::StringArray sessionNames;

            for (auto* contributor : parent->getChildWithTagNameIterator ("Contributor"))
            {
                const auto name = names[textOf (contributor, referenceTag)];

                if (! withRoles)
                {
                    sessionNames.add (name);
                    continue;
                }

                juce::StringArray roles, instruments;
                for (auto* role : contributor->getChildWithTagNameIterator ("Role"))
                    roles.add (tokenOf (*role));
                for (auto* instrument : contributor->getChildWithTagNameIterator ("InstrumentType"))
                    instruments.add (tokenOf (*instrument));

                lines.add (juce::String (prefix) + " " + name + ": " + roles.joinIntoString (", ")
                           + (instruments.isEmpty() ? juce::String() : " / " + instruments.joinIntoString (", ")));
            }

            if (! withRoles)
                lines.add (juce::String (prefix) + " " + textOf (parent, "SessionType") + " at "
                           + textOf (parent, "Venue/VenueName") + ": " + sessionNames.joinIntoString (", "));
        };

        describeContributors (xmlHelpers::getChildFromPath (root, "MusicalWorkList/MusicalWork"),
                              "W",
                              "MusicalWorkContributorReference",
                              true);
        describeContributors (
            xmlHelpers::getChildFromPath (root, "ResourceList/SoundRecording"), "R", "ContributorPartyReference", true);

        if (auto* sessionList = root.getChildByName ("SessionList"))
            for (auto* session : sessionList->getChildWithTagNameIterator ("Session"))
                describeContributors (session, "S", "SessionContributorReference", false);

        return lines.joinIntoString ("\n");
    }

    struct Case
    {
        const char* file;
        const char* read; ///< describeRead of the first reading, and of the saved file
        const char* written; ///< describeWritten of the saved file
    };

    void runTest() override
    {
        using namespace rinXmlTest;

        // clang-format off
        const Case cases[] = {
            // Another program numbers its parties as ours are numbered: the singer and the producer
            // are parties like any other, and the label is the party the project names.
            { "parties-numbered-like-ours.rin",
              "artist: Lena Kestrel; label: Birch Lane Records\n"
              "Lena Kestrel (person) isni [0000000121464380]: Contributor|Songwriter; Voice|Lead Vocals; publishers Nordlicht Musikverlag 60\n"
              "Tomasz Wierzbicki (person) isni [0000000359876542]: Contributor|Composer; Production|Producer; Engineer|Mixing Engineer; publishers Nordlicht Musikverlag 40\n"
              "Birch Lane Records (organisation): Organization|\n"
              "Nordlicht Musikverlag (organisation): Organization|Publishing Company",
              "label: Birch Lane Records\n"
              "W Lena Kestrel: ComposerLyricist\n"
              "W Tomasz Wierzbicki: Composer\n"
              "W Nordlicht Musikverlag: MusicPublisher\n"
              "R Lena Kestrel: LeadVocalist\n"
              "R Tomasz Wierzbicki: StudioProducer, MixingEngineer\n"
              "R Birch Lane Records: \n"
              "R Nordlicht Musikverlag: " },
            // A band and its label, both named by reference: the band as the display artist (the
            // file gives no display name), the label by the project.
            { "band-and-label.rin",
              "artist: The Quiet Hours; label: Harbour Light Records\n"
              "The Quiet Hours (organisation): Organization|\n"
              "Mara Quist (person) isni [0000000473829105]: Contributor|Songwriter; Voice|Lead Vocals @ Pier Studio / Tracking; publishers Saltworks Publishing 50\n"
              "Jon Ek (person) isni [0000000382716354]: Contributor|Composer; Guitar / Fretted|Electric Guitar @ Pier Studio / Tracking; Guitar / Fretted|Bass Guitar; publishers Saltworks Publishing 50\n"
              "Harbour Light Records (organisation): Organization|\n"
              "Saltworks Publishing (organisation): Organization|Publishing Company\n"
              "Pier Studio (studio): Studio|Tracking",
              "label: Harbour Light Records\n"
              "W Mara Quist: ComposerLyricist\n"
              "W Jon Ek: Composer\n"
              "W Saltworks Publishing: MusicPublisher\n"
              "R The Quiet Hours: \n"
              "R Mara Quist: LeadVocalist\n"
              "R Jon Ek: Musician / ElectricGuitar, BassGuitar\n"
              "R Harbour Light Records: \n"
              "R Saltworks Publishing: \n"
              "S Tracking at Pier Studio: Mara Quist, Jon Ek" },
        };
        // clang-format on

        beginTest ("each file reads as it says, saves valid, and reads back the same");
        {
            const auto folder = getRinFixturesFolder();

            if (folder == juce::File())
            {
                logMessage ("Skipped: BRVN_RIN_FIXTURES names no folder of test files");
                return;
            }

            bool schemaChecked = false;

            for (const auto& c : cases)
            {
                const auto file = folder.getChildFile ("foreign").getChildFile (c.file);
                expect (file.existsAsFile(), "missing: " + file.getFullPathName());

                if (const auto check = checkAgainstRin11Schema (file); check.available)
                {
                    schemaChecked = true;
                    expect (check.valid, juce::String (c.file) + " itself is not valid: " + check.output);
                }

                const auto first = RinXmlDecoder::decodeFile (file);
                expect (first.decoded, c.file);
                expect ((first.warningFlags & RinDecodeResult::unknownOrigin) != 0, c.file);
                expectEquals (describeRead (first.rin), juce::String (c.read), c.file);

                const juce::TemporaryFile saved (".rin");
                expect (RinXmlEncoder::writeToFile (first.rin, saved.getFile()), c.file);

                if (const auto check = checkAgainstRin11Schema (saved.getFile()); check.available)
                    expect (check.valid, juce::String (c.file) + " saved: " + check.output);

                if (const auto root = juce::parseXML (saved.getFile()))
                    expectEquals (describeWritten (*root), juce::String (c.written), c.file);
                else
                    expect (false, juce::String (c.file) + " saved is no XML");

                const auto again = RinXmlDecoder::decodeFile (saved.getFile());
                expectEquals (again.warningFlags & RinDecodeResult::unknownOrigin, 0, c.file);
                expectEquals (describeRead (again.rin), juce::String (c.read), juce::String (c.file) + " read again");
            }

            if (! schemaChecked)
                logMessage ("Schema checks skipped: the RIN schema kit or xmllint is not available");
        }
    }
};

static RinForeignFilesTests rinForeignFilesTests;
} // namespace brvn::tests
