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
        const char* read; ///< describeRead of the first reading, and of the saved file (UTF-8)
        const char* written; ///< describeWritten of the saved file (UTF-8)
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
              "R Tomasz Wierzbicki: StudioProducer, MixingEngineer" },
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
              "R Mara Quist: LeadVocalist\n"
              "R Jon Ek: Musician / ElectricGuitar, BassGuitar\n"
              "S Tracking at Pier Studio: Mara Quist, Jon Ek" },
            // A name in two scripts and a nickname are one person's names; stage names keep their
            // commas and apostrophes.
            { "names-and-transliterations.rin",
              "artist: 山田 花子; label: \n"
              "山田 花子 (person) legal [佐藤 花子] aliases [Hanako Yamada, Hana] isni [0000000512349876]: Contributor|Lyricist; Voice|Lead Vocals\n"
              "Алексей Воронов (person) aliases [Aleksei Voronov]: Contributor|Composer; Production|Producer\n"
              "Rafael Oyelaran (person) aliases [\"Ray, the Night Owl\"] isni [0000000433218765]: Engineer|Remixer\n"
              "Niamh Ní Bhriain (person) aliases [Niamh O'Brien, Little Nee]: Stringed Instrument|Fiddle",
              "label: \n"
              "W 山田 花子: Lyricist\n"
              "W Алексей Воронов: Composer\n"
              "R 山田 花子: LeadVocalist\n"
              "R Алексей Воронов: StudioProducer\n"
              "R Rafael Oyelaran: Remixer\n"
              "R Niamh Ní Bhriain: Musician / Fiddle" },
            // Roles of the standard's lists the catalogue lacks, in the list each was named in.
            { "standard-roles-outside-the-catalogue.rin",
              "artist: Carla Mendes; label: \n"
              "Carla Mendes (person) isni [0000000498761234]: Contributor|Songwriter; Voice|Lead Vocals; publishers Edições Atlântico 70\n"
              "Lars Holm (person): Contributor|Composer; Contributor|SubLyricist; Contributor|Adapter; Other Instrument|Piano; publishers Edições Atlântico 30\n"
              "Bea Lindqvist (person) isni [0000000277001122]: Contributor|BackgroundVocalist\n"
              "Park Ji-woo (person) isni [0000000277001123]: Contributor|AssociatedPerformer; Other Instrument|Haegeum\n"
              "Edições Atlântico (organisation): Organization|OriginalPublisher\n"
              "Fjord Songs AB (organisation): Organization|SubPublisher",
              "label: \n"
              "W Carla Mendes: ComposerLyricist\n"
              "W Lars Holm: Composer, SubLyricist\n"
              "W Edições Atlântico: OriginalPublisher\n"
              "W Fjord Songs AB: SubPublisher\n"
              "R Carla Mendes: LeadVocalist\n"
              "R Lars Holm: Musician, Adapter / Piano\n"
              "R Bea Lindqvist: BackgroundVocalist\n"
              "R Park Ji-woo: Musician, AssociatedPerformer / Haegeum" },
            // Two tracking days at one studio: the document keeps one list per studio and session
            // type, so both days list everyone of either, each once; a role is at one session at
            // most, so the engineer of all three sessions stays in the first type's.
            { "two-tracking-days.rin",
              "artist: Vi Tran; label: \n"
              "Gil Okafor (person) isni [0000000121464381]: Guitar / Fretted|Acoustic Guitar @ Big Room / Tracking; Guitar / Fretted|Banjo @ Big Room / Tracking\n"
              "Mo Haddad (person) isni [0000000121464382]: Engineer|Recording Engineer @ Big Room / Tracking\n"
              "Vi Tran (person) isni [0000000121464383]: Voice|Lead Vocals @ Big Room / Vocal\n"
              "Big Room (organisation): Organization|\n"
              "Big Room (studio): Studio|Tracking; Studio|Tracking; Studio|Vocal",
              "label: \n"
              "R Gil Okafor: Musician / AcousticGuitar, Banjo\n"
              "R Mo Haddad: RecordingEngineer\n"
              "R Vi Tran: LeadVocalist\n"
              "S Tracking at Big Room: Gil Okafor, Mo Haddad\n"
              "S Tracking at Big Room: Gil Okafor, Mo Haddad\n"
              "S Vocal at Big Room: Vi Tran" },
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

            // Each file as it is, and with white space around every value whose type collapses it.
            for (const auto spaced : { false, true })
                for (const auto& c : cases)
                {
                    const auto fixture = folder.getChildFile ("foreign").getChildFile (c.file);
                    const auto label = juce::String (c.file) + (spaced ? " (spaced)" : "");
                    const FixtureInSpelling spelling (*this, fixture, spaced, label);
                    const auto& file = spelling.getFile();
                    schemaChecked = schemaChecked || spelling.schemaChecked;

                    const auto first = RinXmlDecoder::decodeFile (file);
                    expect (first.decoded, label);
                    expect ((first.warningFlags & RinDecodeResult::unknownOrigin) != 0, label);
                    expectEquals (describeRead (first.rin), juce::String::fromUTF8 (c.read), label);

                    const juce::TemporaryFile saved (".rin");
                    expect (RinXmlEncoder::writeToFile (first.rin, saved.getFile()), label);

                    if (const auto check = checkAgainstRin11Schema (saved.getFile()); check.available)
                        expect (check.valid, label + " saved: " + check.output);

                    if (const auto root = juce::parseXML (saved.getFile()))
                        expectEquals (describeWritten (*root), juce::String::fromUTF8 (c.written), label);
                    else
                        expect (false, label + " saved is no XML");

                    const auto again = RinXmlDecoder::decodeFile (saved.getFile());
                    expectEquals (again.warningFlags & RinDecodeResult::unknownOrigin, 0, label);
                    expectEquals (describeRead (again.rin), juce::String::fromUTF8 (c.read), label + " read again");
                }

            if (! schemaChecked)
                logMessage ("Schema checks skipped: the RIN schema kit or xmllint is not available");
        }
    }
};

static RinForeignFilesTests rinForeignFilesTests;
} // namespace brvn::tests
