/*
 * Builds small RIN files as text, turns them into bytes in a chosen encoding, and takes each
 * through decoding, saving and decoding again. The builders nest: party, work and recording make
 * fragments, rin10 sets them in a whole file, and a case pairs that text with an encoding and an
 * expected description. The describe function reduces a decoded document to a few lines, so that
 * both readings can be compared with one literal. A case with an empty expectation is a refused
 * file and ends once its reason is checked. The last test decodes text directly, without a file or
 * the table.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>
#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace brvn::tests
{
/** Small files as other programs write them, each read, saved, and read again: where the
    version stands, the encodings XML declares, what a RIN 1.0 file of another program says of
    its people, and why a file that cannot be read is refused. */
class RinForeignReadingTests final : public juce::UnitTest
{
public:
    RinForeignReadingTests() : juce::UnitTest ("RIN files of other programs: versions, encodings, RIN 1.0", "brvn_rin")
    {
    }

    // How the bytes are written, which is separate from the encoding the text declares. Nothing
    // here compares the two, so a case has to give both alike, unless the mismatch is what it
    // tests: the file declared UTF-8 but written as latin1 holds ë as the single byte EB, which is
    // not valid UTF-8 before the "<" that follows.
    enum class Encoding
    {
        utf8,
        latin1,
        windows1252,
        // The bytes FF FE come first and tell the reader the order.
        utf16LittleEndianWithMark,
        // Without a mark the reader has to find the order from the text itself, whose opening "<?"
        // is written 00 3C 00 3F.
        utf16BigEndian
    };

    /** The text in the encoding; characters it cannot hold make the test fail. */
    juce::MemoryBlock encode (const juce::String& text, Encoding encoding)
    {
        // Unlike the builders below, this function is not static, because it reports a character
        // that does not fit through the test's own expect.
        juce::MemoryOutputStream out;

        if (encoding == Encoding::utf8)
        {
            // The byte count leaves out the terminating null, so the file ends with the text's
            // last character.
            out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
            return out.getMemoryBlock();
        }

        if (encoding == Encoding::latin1 || encoding == Encoding::windows1252)
        {
            // windows-1252's own characters in 0x80-0x9F, as far as the files below use them.
            const std::pair<juce::juce_wchar, int> cp1252[] = { { 0x20ac, 0x80 }, { 0x2013, 0x96 }, { 0x0160, 0x8a },
                                                                { 0x0161, 0x9a }, { 0x017d, 0x8e }, { 0x017e, 0x9e },
                                                                { 0x0152, 0x8c }, { 0x0153, 0x9c } };

            for (auto p = text.getCharPointer(); ! p.isEmpty();)
            {
                // Takes a whole code point at a time, so a character stored as several UTF-8 bytes
                // is looked at once and gives one byte.
                const auto c = p.getAndAdvance();
                // Below 0x80 and from 0xA0 to 0xFF both encodings use the code point itself as the
                // byte: ü is U+00FC and becomes FC. Anything else starts as -1, "no byte",
                // including U+0080 to U+009F.
                int byte = c < 0x80 || (c >= 0xa0 && c < 0x100) ? (int) c : -1;

                // The table fills in what the range above left at -1: € is U+20AC and becomes 80.
                // For latin1 the table is skipped, so the same € stays at -1 and fails the test. A
                // new case with another windows-1252 character of that range needs an entry in the
                // table first.
                if (encoding == Encoding::windows1252)
                    for (const auto& [character, code] : cp1252)
                        if (c == character)
                            byte = code;

                // A failed expect is recorded but does not stop the loop, and -1 then goes out as
                // the byte FF. After such a failure, later messages about the same file follow
                // from this one.
                expect (byte >= 0, "cannot be encoded: " + juce::String::charToString (c));
                out.writeByte ((char) byte);
            }

            return out.getMemoryBlock();
        }

        const bool bigEndian = encoding == Encoding::utf16BigEndian;

        // U+FEFF with its low byte first. The big-endian form is left without a mark on purpose of
        // the case that uses it, so adding one here would change what that case tests.
        if (! bigEndian)
            out.write ("\xff\xfe", 2);

        // Code unit by code unit, so that a character beyond U+FFFF is its surrogate pair.
        const auto utf16 = text.toUTF16();

        // Stops at the terminating null unit, which is not written. The pointer leads into storage
        // the string itself keeps, so the text must stay alive and unchanged during the loop.
        for (const auto* p = utf16.getAddress(); *p != 0; ++p)
        {
            // Made unsigned before the shift below: a surrogate such as D834 is negative as a
            // signed 16-bit value, and its sign would be carried along.
            const auto unit = (juce::uint16) *p;
            // The two bytes of one unit in file order: "<" is 003C, so 3C 00 in little-endian and
            // 00 3C in big-endian. 𝄞, U+1D11E, is the pair D834 DD1E and becomes 34 D8 1E DD in
            // little-endian.
            const char bytes[] = { (char) (bigEndian ? unit >> 8 : unit & 0xff),
                                   (char) (bigEndian ? unit & 0xff : unit >> 8) };
            out.write (bytes, 2);
        }

        return out.getMemoryBlock();
    }

    /** A RIN 1.0 file of another program: its own prefix, its own party references, a header. */
    static juce::String rin10 (const juce::String& parties,
                               const juce::String& workContributors,
                               const juce::String& recordingContributors,
                               const juce::String& after = {},
                               const juce::String& encoding = "UTF-8")
    {
        // Some references are fixed here and the fragments must fit them: the main artist is P1,
        // so the parties need a P1, and its name is the artist the cases expect; the work is W1
        // and the recording names it. The last fragment follows the resource list, which is where
        // sessions and projects go. The encoding is only written into the declaration; the bytes
        // are made later by encode.
        return "<?xml version=\"1.0\" encoding=\"" + encoding
               + "\"?>\n"
                 "<ddex:RecordingInformationNotification xmlns:ddex=\"http://ddex.net/xml/f-rin/10\" "
                 "SchemaVersionId=\"f-rin/10\" LanguageAndScriptCode=\"en\">\n"
                 "  <FileHeader><FileId>OSS-4471</FileId><FileCreatedDateTime>2025-11-02T09:30:00</FileCreatedDateTime>"
                 "<SystemType>Other Studio Software</SystemType></FileHeader>\n"
                 "  <PartyList>\n"
               + parties
               + "  </PartyList>\n"
                 "  <MusicalWorkList><MusicalWork><MusicalWorkReference>W1</MusicalWorkReference>\n"
               + workContributors
               + "  </MusicalWork></MusicalWorkList>\n"
                 "  <ResourceList><SoundRecording><MainArtist>P1</MainArtist><ResourceReference>A1</ResourceReference>"
                 "<Title><TitleText>Harbour Lights</TitleText></Title>"
                 "<SoundRecordingMusicalWorkReference>W1</SoundRecordingMusicalWorkReference>\n"
               + recordingContributors + "  </SoundRecording></ResourceList>\n" + after
               + "</ddex:RecordingInformationNotification>\n";
    }

    static juce::String party (const char* reference,
                               const juce::String& name,
                               const char* isOrganization = "false",
                               const juce::String& publishers = {})
    {
        // The reference serves both as the party's own identifier and as the name other elements
        // use for it. The name goes in unescaped, and a case relies on that to put the entity
        // &rsquo; into a file; a plain name with & or < would have to be escaped by the caller.
        // Publishers stand between the name and the organisation flag.
        return juce::String ("    <Party><PartyId><ProprietaryId Namespace=\"OtherStudioSoftware\">") + reference
               + "</ProprietaryId></PartyId><PartyReference>" + reference + "</PartyReference><PartyName><FullName>"
               + name + "</FullName></PartyName>" + publishers + "<IsOrganization>" + isOrganization
               + "</IsOrganization></Party>\n";
    }

    /** A contributor reference: the element names, then the party and its child elements. */
    static juce::String contributor (const char* tag, const char* reference, const juce::String& children)
    {
        // Works and recordings share the outer element in RIN 1.0 and differ only in the tag
        // around the party's reference, which is all that the two wrappers below supply. The
        // children are inserted as they are, so their order and any blanks in their values reach
        // the decoder unchanged.
        return juce::String ("    <ContributorReference><") + tag + ">" + reference + "</" + tag + ">" + children
               + "</ContributorReference>\n";
    }

    static juce::String work (const char* reference, const juce::String& roles)
    {
        return contributor ("MusicalWorkContributorReference", reference, roles);
    }

    static juce::String recording (const char* reference, const juce::String& children)
    {
        return contributor ("SoundRecordingContributorReference", reference, children);
    }

    /** The document as the editor holds it, with the album's title and each participant's flags. */
    static juce::String describe (const Rin& rin)
    {
        // Stays empty when nobody differs, and then adds no line at all. A participant missing
        // from these lines is therefore credited or has no "No", and is not featured. When both
        // apply, "not credited" comes before "featured", as in "Ana Ruiz not credited featured".
        juce::StringArray flags;

        // Only what differs from a new participant's flags, which the plug-in's library sets
        // otherwise.
        for (const auto& p : rin.participantList.getObjects())
            if (! p.isStudio() && (p.is_credited.get() == "No" || p.is_featured.get() == "Yes"))
                flags.add (p.name.get() + (p.is_credited.get() == "No" ? " not credited" : "")
                           + (p.is_featured.get() == "Yes" ? " featured" : ""));

        // The track and the duration where the file gives them, the duration with its spelling.
        const auto& recording = rin.recording;
        // Read straight from the tree, where a property that was never set gives an empty text. It
        // keeps what the duration field does not: P0DT3M15.5S is held as 00:03:15, and the half
        // second survives only in this spelling.
        const auto spelling = recording.tree[RecordingIds::duration_as_written].toString();
        const auto track = recording.albumRef.track_number.get();

        // The album line is always present, even with no title, so the cases end in "album: " with
        // a trailing blank. Track and duration get a line only when there is something to show,
        // which lets the other cases leave them out. A spelling without a duration still makes a
        // line, so a value that was kept but not understood would show up as a difference.
        return RinForeignFilesTests::describeRead (rin) + "\nalbum: " + recording.albumRef.album.album_title.get()
               + (track.isEmpty() ? juce::String() : "\ntrack: " + track)
               + (recording.duration.get().isEmpty() && spelling.isEmpty()
                      ? juce::String()
                      : "\nduration: " + recording.duration.get() + " as " + spelling)
               + (flags.isEmpty() ? juce::String() : "\n" + flags.joinIntoString ("\n"));
    }

    struct Case
    {
        const char* what;
        // Fixed up with replace in several cases, for instance to slip a document type declaration
        // between the XML declaration and the root. If the text that replace looks for changes in
        // a builder, nothing is replaced and the case tests a plain file.
        juce::String text; ///< the file, before it is encoded
        Encoding encoding;
        // Held as UTF-8 bytes and converted with fromUTF8 where it is compared, because JUCE's
        // plain constructor from char pointers expects ASCII. Being empty is what marks a refused
        // file, so a readable file needs its description here.
        const char* read; ///< describe of the first reading and of the saved file; "" for a refused file
        const char* refusal = ""; ///< the start of the reason a refused file gives
    };

    static juce::String rin11WithVersionAfterLineEight()
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<?xml-stylesheet type=\"text/xsl\" href=\"rin-view.xsl\"?>\n"
               "<!--\n"
               "  Recording Information Notification\n"
               "  exported by Other Studio Software 4.2\n"
               "  for the label's archive\n"
               "-->\n"
               "<rin:RecordingInformationNotification\n"
               "    xmlns:rin=\"http://ddex.net/xml/f-rin/11\"\n"
               "    LanguageAndScriptCode=\"en\"\n"
               "    SchemaVersionId=\"f-rin/11\">\n"
               "  <FileHeader><FileId>OSS-1</FileId><FileCreatedDateTime>2026-03-04T10:00:00</FileCreatedDateTime>"
               "<SystemType>Linux</SystemType><Version>4.2</Version>"
               "<FileCreator><PartyName><FullName>Other Studio Software</FullName></PartyName></FileCreator></FileHeader>\n"
               "  <PartyList><Party><PartyId><ProprietaryId Namespace=\"OtherStudioSoftware\">vi</ProprietaryId></PartyId>"
               "<PartyReference>PVi</PartyReference><PartyName><FullName>Vi Park</FullName></PartyName>"
               "<IsOrganization>false</IsOrganization></Party></PartyList>\n"
               "  <MusicalWorkList><MusicalWork><MusicalWorkReference>W1</MusicalWorkReference></MusicalWork></MusicalWorkList>\n"
               "  <ResourceList><SoundRecording><DisplayArtistName>Vi Park</DisplayArtistName>"
               "<ResourceReference>A1</ResourceReference><Title><TitleText>Night Bus</TitleText></Title>"
               "<SoundRecordingMusicalWorkReference>W1</SoundRecordingMusicalWorkReference>"
               "<Contributor><ContributorPartyReference>PVi</ContributorPartyReference><Role>LeadVocalist</Role>"
               "</Contributor></SoundRecording></ResourceList>\n"
               "</rin:RecordingInformationNotification>\n";
    }

    /** Two parties with names outside ASCII, a writer and the singer, in the declared encoding. */
    static juce::String rin10WithNames (const char* writer, const char* singer, const char* encoding)
    {
        // The singer is the second argument but the first party, because rin10 names P1 as the
        // main artist. The expected texts follow the party order, with the singer first.
        // ComposerLyricist is read as Songwriter and LeadVocalist as Lead Vocals, whatever the
        // script of the names.
        return rin10 (party ("P1", juce::String::fromUTF8 (singer)) + party ("P2", juce::String::fromUTF8 (writer)),
                      work ("P2", "<Role>ComposerLyricist</Role>"),
                      recording ("P1", "<Role>LeadVocalist</Role>"),
                      {},
                      encoding);
    }

    // The table holds the readable files first and then the refused ones, and one loop handles
    // both kinds. To add a file, build its text, give the encoding its declaration names, and
    // write down what describe should return; the same literal then serves the plain file, the
    // spaced one and the saved one.
    void runTest() override
    {
        using namespace rinXmlTest;
        // Sessions for a text whose parties are P1 and P2. They split the roles of one person: P2
        // is a recording engineer in the first and a mixing engineer in the second, so the two
        // roles are expected at Pier Studio and Mix Room respectively. Each venue also comes back
        // as a studio of its own, after the parties.
        const juce::String tracking (
            "  <SessionList>\n"
            "    <Session><SessionReference>O1</SessionReference><SessionType>Tracking</SessionType>"
            "<VenueName>Pier Studio</VenueName>"
            "<ContributorReference><SessionContributorReference>P1</SessionContributorReference>"
            "<InstrumentType>ElectricGuitar</InstrumentType></ContributorReference>"
            "<ContributorReference><SessionContributorReference>P2</SessionContributorReference>"
            "<Role>RecordingEngineer</Role></ContributorReference></Session>\n"
            "    <Session><SessionReference>O2</SessionReference><SessionType>Mixing</SessionType>"
            "<VenueName>Mix Room</VenueName>"
            "<ContributorReference><SessionContributorReference>P2</SessionContributorReference>"
            "<Role>MixingEngineer</Role></ContributorReference></Session>\n"
            "  </SessionList>\n");

        // clang-format off
        const Case cases[] = {
            { "RIN 1.1 whose version stands after line eight, behind a stylesheet instruction and a banner comment",
              rin11WithVersionAfterLineEight(), Encoding::utf8,
              "artist: Vi Park; label: \n"
              "Vi Park (person): Voice|Lead Vocals\n"
              "album: " },
            { "RIN 1.0 declared ISO-8859-1",
              rin10WithNames ("François Müller", "Zoë Ångström", "ISO-8859-1"), Encoding::latin1,
              "artist: Zoë Ångström; label: \n"
              "Zoë Ångström (person): Voice|Lead Vocals\n"
              "François Müller (person): Contributor|Songwriter\n"
              "album: " },
            { "RIN 1.0 declared windows-1252, with its own characters",
              rin10WithNames ("Žana Šulc – Œuvre €", "Chloë Sœur", "windows-1252"), Encoding::windows1252,
              "artist: Chloë Sœur; label: \n"
              "Chloë Sœur (person): Voice|Lead Vocals\n"
              "Žana Šulc – Œuvre € (person): Contributor|Songwriter\n"
              "album: " },
            { "RIN 1.0 in UTF-16, little-endian with a byte-order mark",
              rin10WithNames ("Γιώργος Παπαδάκης", "山田 花子", "UTF-16"), Encoding::utf16LittleEndianWithMark,
              "artist: 山田 花子; label: \n"
              "山田 花子 (person): Voice|Lead Vocals\n"
              "Γιώργος Παπαδάκης (person): Contributor|Songwriter\n"
              "album: " },
            { "RIN 1.0 in UTF-16, big-endian without a byte-order mark",
              rin10WithNames ("이서연", "שירה כהן", "UTF-16"), Encoding::utf16BigEndian,
              "artist: שירה כהן; label: \n"
              "שירה כהן (person): Voice|Lead Vocals\n"
              "이서연 (person): Contributor|Songwriter\n"
              "album: " },
            { "RIN 1.0 composers, lyricists, arrangers and publishers, the publisher named by PartyPartyReference",
              rin10 (party ("P1", "Lena Kestrel", "false", "<Publisher><TerritoryCode>DE</TerritoryCode><PartyPartyReference>P3</PartyPartyReference></Publisher>")
                         + party ("P2", "Tomasz Wierzbicki", "false", "<Publisher><TerritoryCode>DE</TerritoryCode><PartyPartyReference>P3</PartyPartyReference></Publisher>")
                         + party ("P3", "Nordlicht Musikverlag", "true"),
                     work ("P1", "<Role>Lyricist</Role>") + work ("P2", "<Role>Composer</Role><Role>Arranger</Role>")
                         + work ("P3", "<Role>MusicPublisher</Role>"),
                     recording ("P1", "<Role>LeadVocalist</Role>")),
              Encoding::utf8,
              "artist: Lena Kestrel; label: \n"
              "Lena Kestrel (person): Contributor|Lyricist; Voice|Lead Vocals; publishers Nordlicht Musikverlag \n"
              "Tomasz Wierzbicki (person): Contributor|Composer; Contributor|Arranger; publishers Nordlicht Musikverlag \n"
              "Nordlicht Musikverlag (organisation): Organization|Publishing Company\n"
              "album: " },
            { "RIN 1.0 contributors with several roles and several instruments",
              rin10 (party ("P1", "Jon Ek") + party ("P2", "Mo Haddad"), {},
                     recording ("P1", "<Role>Musician</Role><InstrumentType>ElectricGuitar</InstrumentType>"
                                      "<InstrumentType>AcousticGuitar</InstrumentType><InstrumentType>Harmonica</InstrumentType>")
                         + recording ("P2", "<Role>RecordingEngineer</Role><Role>MixingEngineer</Role><Role>MasteringEngineer</Role>")),
              Encoding::utf8,
              "artist: Jon Ek; label: \n"
              "Jon Ek (person): Guitar / Fretted|Electric Guitar; Guitar / Fretted|Acoustic Guitar; Reed Instrument|Harmonica\n"
              "Mo Haddad (person): Engineer|Recording Engineer; Engineer|Mixing Engineer; Engineer|Mastering Engineer\n"
              "album: " },
            { "RIN 1.0 credited and featured flags written true, false, 1 and 0",
              rin10 (party ("P1", "Ana Ruiz") + party ("P2", "Ben Ott") + party ("P3", "Cy Lam") + party ("P4", "Di Noor"), {},
                     recording ("P1", "<Role>LeadVocalist</Role><IsFeaturedArtist>true</IsFeaturedArtist><IsCreditedArtist>false</IsCreditedArtist>")
                         + recording ("P2", "<Role>LeadVocalist</Role><IsFeaturedArtist>1</IsFeaturedArtist><IsCreditedArtist>0</IsCreditedArtist>")
                         + recording ("P3", "<Role>LeadVocalist</Role><IsFeaturedArtist>false</IsFeaturedArtist><IsCreditedArtist>true</IsCreditedArtist>")
                         + recording ("P4", "<Role>LeadVocalist</Role><IsFeaturedArtist> 0 </IsFeaturedArtist><IsCreditedArtist>\n1\n</IsCreditedArtist>")),
              Encoding::utf8,
              "artist: Ana Ruiz; label: \n"
              "Ana Ruiz (person): Voice|Lead Vocals\n"
              "Ben Ott (person): Voice|Lead Vocals\n"
              "Cy Lam (person): Voice|Lead Vocals\n"
              "Di Noor (person): Voice|Lead Vocals\n"
              "album: \n"
              "Ana Ruiz not credited featured\n"
              "Ben Ott not credited featured" },
            { "RIN 1.0 sessions name who was there",
              rin10 (party ("P1", "Jon Ek") + party ("P2", "Mo Haddad"), {},
                     recording ("P1", "<Role>Musician</Role><InstrumentType>ElectricGuitar</InstrumentType>")
                         + recording ("P2", "<Role>RecordingEngineer</Role><Role>MixingEngineer</Role>"),
                     tracking),
              Encoding::utf8,
              "artist: Jon Ek; label: \n"
              "Jon Ek (person): Guitar / Fretted|Electric Guitar @ Pier Studio / Tracking\n"
              "Mo Haddad (person): Engineer|Recording Engineer @ Pier Studio / Tracking; Engineer|Mixing Engineer @ Mix Room / Mixing\n"
              "Pier Studio (studio): Studio|Tracking\n"
              "Mix Room (studio): Studio|Mixing\n"
              "album: " },
            { "RIN 1.0 project title, artist and label",
              rin10 (party ("P1", "The Quiet Hours", "true") + party ("P2", "Harbour Light Records", "true"), {},
                     recording ("P1", "<Role>MusicGroup</Role>"),
                     "  <ProjectList><Project><ProjectReference>J1</ProjectReference><ProjectArtist>The Quiet Hours</ProjectArtist>"
                     "<Title>Harbour Lights (Deluxe)</Title><Label>P2</Label></Project></ProjectList>\n"),
              Encoding::utf8,
              "artist: The Quiet Hours; label: Harbour Light Records\n"
              "The Quiet Hours (person): Music Group|Music Group\n"
              "Harbour Light Records (organisation): Organization|\n"
              "album: Harbour Lights (Deluxe)" },
            { "RIN 1.0 track number and a duration in days and minutes with a fraction of a second",
              rin10 (party ("P1", "Rosa Lind"), {}, recording ("P1", "<Role>LeadVocalist</Role>"))
                  .replace ("</Title>", "</Title><SequenceNumber>07</SequenceNumber><Duration>P0DT3M15.5S</Duration>"),
              Encoding::utf8,
              "artist: Rosa Lind; label: \n"
              "Rosa Lind (person): Voice|Lead Vocals\n"
              "album: \n"
              "track: 07\n"
              "duration: 00:03:15 as P0DT3M15.5S" },
            { "RIN 1.0 instrument that RIN 1.1's list holds and its catalogue lacks",
              rin10 (party ("P1", "Rosa Lind"), {}, recording ("P1", "<Role>Musician</Role><InstrumentType>Accordion</InstrumentType>")),
              Encoding::utf8,
              "artist: Rosa Lind; label: \n"
              "Rosa Lind (person): Other Instrument|Accordion\n"
              "album: " },

            { "RIN 1.0 in UTF-16 with a byte-order mark, names beyond U+FFFF",
              rin10WithNames ("𝄞 Clef 𠀀", "Mia 😀 Sol", "UTF-16"), Encoding::utf16LittleEndianWithMark,
              "artist: Mia 😀 Sol; label: \n"
              "Mia 😀 Sol (person): Voice|Lead Vocals\n"
              "𝄞 Clef 𠀀 (person): Contributor|Songwriter\n"
              "album: " },
            { "processing instructions inside elements (an XML editor's review marks)",
              rin10WithNames ("Ola Berg", "Kim Dahl", "UTF-8")
                  .replace ("<FileHeader>", "<FileHeader><?xm-review-mark id=\"1\"?>")
                  .replace ("<FullName>Kim Dahl", "<FullName>Kim <?xm-insertion_mark_start author=\"ed\"?>Dahl"),
              Encoding::utf8,
              "artist: Kim Dahl; label: \n"
              "Kim Dahl (person): Voice|Lead Vocals\n"
              "Ola Berg (person): Contributor|Songwriter\n"
              "album: " },
            { "a document type declaration with no internal subset",
              rin10WithNames ("Ola Berg", "Kim Dahl", "UTF-8")
                  .replace ("?>\n<ddex:", "?>\n<!DOCTYPE ddex:RecordingInformationNotification SYSTEM \"rin.dtd\">\n<ddex:"),
              Encoding::utf8,
              "artist: Kim Dahl; label: \n"
              "Kim Dahl (person): Voice|Lead Vocals\n"
              "Ola Berg (person): Contributor|Songwriter\n"
              "album: " },

            // Files still refused say why.
            { "an internal subset declaring an entity",
              rin10WithNames ("A", "B", "UTF-8").replace ("?>\n<ddex:", "?>\n<!DOCTYPE r [<!ENTITY a \"b\">]>\n<ddex:"), Encoding::utf8,
              "", "it holds what this program does not read at line 2 (entity declarations in a document type declaration are refused)" },
            { "an internal subset declaring an attribute's default",
              rin10WithNames ("A", "B", "UTF-8").replace ("?>\n<ddex:", "?>\n<!DOCTYPE r [<!ATTLIST Party x CDATA \"y\">]>\n<ddex:"), Encoding::utf8,
              "", "it holds what this program does not read at line 2 (document type declarations with an internal subset are refused)" },
            { "an entity no one declared, behind a document type declaration",
              rin10WithNames ("A &rsquo; B", "B", "UTF-8").replace ("?>\n<ddex:", "?>\n<!DOCTYPE r SYSTEM \"rin.dtd\">\n<ddex:"), Encoding::utf8,
              "", "it holds what this program does not read at line" },
            { "not well-formed", rin10WithNames ("A", "B", "UTF-8").replace ("</PartyList>", "</Partylist>"), Encoding::utf8,
              "", "it is not well-formed XML at line 7 (end tag does not match its start tag)" },
            { "an encoding libxml2 does not read", rin10WithNames ("A", "B", "X-NO-SUCH-CHARSET"), Encoding::utf8,
              "", "the text is in an encoding this program does not read: X-NO-SUCH-CHARSET" },
            { "bytes that are not text of the declared encoding", rin10WithNames ("Zoë", "B", "UTF-8"), Encoding::latin1,
              "", "the text is not valid UTF-8" },
            { "no version on the root", rin10WithNames ("A", "B", "UTF-8").replace (" SchemaVersionId=\"f-rin/10\"", {}), Encoding::utf8,
              "", "its root element names no RIN version (SchemaVersionId)" },
            { "a version this program does not read", rin10WithNames ("A", "B", "UTF-8").replace ("f-rin/10\"", "f-rin/12\""), Encoding::utf8,
              "", "its root element names a RIN version this program does not read (f-rin/12)" },
            { "another kind of XML", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n", Encoding::utf8,
              "", "its root element is svg, not a RecordingInformationNotification" },
        };
        // clang-format on

        beginTest ("each file reads as it says, saves valid and reads back the same; a refused one says why");
        {
            // Set once a schema check of an original file could run; if it never is, the message
            // at the end says so, and the other expectations still count.
            bool schemaChecked = false;

            // Each readable file also with white space around every value whose type collapses it.
            std::vector<std::pair<const Case*, bool>> spellings;

            // A readable file goes in twice, plain and spaced, and a refused one only plain. The
            // list holds pointers into the table, which outlives it.
            for (const auto& c : cases)
                for (const auto spaced : { false, true })
                    if (! spaced || juce::String (c.read).isNotEmpty())
                        spellings.emplace_back (&c, spaced);

            for (const auto& [casePointer, spaced] : spellings)
            {
                const auto& c = *casePointer;
                const auto what = juce::String (c.what) + (spaced ? " (spaced)" : "");
                // The white space is added to the text, before encoding, so it is written in the
                // case's own encoding. The expected description stays the same, which is how the
                // loop shows that the added blanks are not taken as part of a value.
                const auto bytes = encode (spaced ? withSpaceTheSchemaCollapses (c.text) : c.text, c.encoding);
                const juce::TemporaryFile original (".rin");
                // Written as raw bytes, since writing it as text would choose an encoding again
                // and undo what encode did.
                expect (original.getFile().replaceWithData (bytes.getData(), bytes.getSize()));
                const auto first = RinXmlDecoder::decodeFile (original.getFile());

                if (juce::String (c.read).isEmpty())
                {
                    expect (! first.decoded, what);
                    expect (first.refusal.startsWith (c.refusal), what + ": " + first.refusal);
                    // Nothing was decoded, so there is nothing to save or compare.
                    continue;
                }

                // Both the namespace and the version attribute of rin10 hold this text, and the
                // RIN 1.1 file has neither. It picks the schema for the original and the version
                // expected further down.
                const auto isRin10 = c.text.contains ("f-rin/10");

                // The original is checked before its reading is judged, so that a mistake in a
                // builder shows up as an invalid file and is not taken for a fault of the decoder.
                if (const auto check = checkAgainstRinSchema (original.getFile(), isRin10 ? "10" : "11");
                    check.available)
                {
                    schemaChecked = true;
                    expect (check.valid, what + " itself is not valid: " + check.output);
                }

                expect (first.decoded, what + ": " + first.refusal);
                expect ((first.warningFlags & RinDecodeResult::unknownOrigin) != 0, what);
                // No role in the table may be dropped on reading. An instrument the catalogue
                // lacks, such as the accordion, is expected under "Other Instrument" and does not
                // count as removed.
                expectEquals (first.warningFlags & RinDecodeResult::rolesRemoved, 0, what);
                expectEquals (describe (first.rin), juce::String::fromUTF8 (c.read), what);
                // The version is asked of the file on its own, apart from the decoder, so the
                // encodings and the late version attribute test this path as well.
                expectEquals (RinVersionDetector::getRinXmlVersion (original.getFile()),
                              juce::String (isRin10 ? "1.0" : "1.1"),
                              what);

                const juce::TemporaryFile saved (".rin");
                expect (RinXmlEncoder::writeToFile (first.rin, saved.getFile()), what);

                // The saved file is held to the RIN 1.1 schema whichever version was read.
                if (const auto check = checkAgainstRin11Schema (saved.getFile()); check.available)
                    expect (check.valid, what + " saved: " + check.output);

                // The second reading must match the same literal as the first, so whatever
                // describe shows has to survive saving: the names in their scripts, the sessions,
                // the flags, and a duration's original spelling.
                const auto again = RinXmlDecoder::decodeFile (saved.getFile());
                expectEquals (describe (again.rin), juce::String::fromUTF8 (c.read), what + ", read again");
            }

            if (! schemaChecked)
                logMessage ("Schema checks skipped: the RIN schema kit or xmllint is not available");
        }

        // Older programs wrote "Featuring" where the schema has no such value: the contributor
        // of the recording it names is featured, unless its own flag says otherwise.
        beginTest ("a RIN 1.0 recording's Featuring role or instrument makes its contributor featured");
        {
            // Each party tests one rule. P1 has the role with blanks around it and is featured; P2
            // has it too, but its own flag says false and wins; P3 has it as an instrument and is
            // featured; P4 has it on the work only, which does not count.
            const auto text = rin10 (
                party ("P1", "Ana Ruiz") + party ("P2", "Ben Ott") + party ("P3", "Cy Lam") + party ("P4", "Di Noor"),
                work ("P4", "<Role>Featuring</Role>"),
                recording ("P1", "<Role> Featuring </Role><Role>LeadVocalist</Role>")
                    + recording ("P2", "<Role>Featuring</Role><IsFeaturedArtist>false</IsFeaturedArtist>")
                    + recording ("P3", "<InstrumentType>Featuring</InstrumentType>")
                    + recording ("P4", "<Role>LeadVocalist</Role>"));
            const auto result = RinXmlDecoder::decodeText (text);
            expect (result.decoded, result.refusal);
            // The word is not kept as a role, and the decoder reports that with this flag.
            expect ((result.warningFlags & RinDecodeResult::rolesRemoved) != 0);
            // The two names must follow the album line directly and end the text, so this also
            // proves that Ben Ott and Di Noor are not featured.
            expect (describe (result.rin).endsWith ("\nalbum: \nAna Ruiz featured\nCy Lam featured"),
                    describe (result.rin));

            // Without one, nobody is.
            const auto plain = RinXmlDecoder::decodeText (text.replace ("Featuring", "LeadVocalist"));
            // The replacement does not touch the IsFeaturedArtist element, whose name lacks the
            // word, so P2 keeps its false. Ending in the album line means that no participant has
            // a flag to show.
            expect (describe (plain.rin).endsWith ("\nalbum: "), describe (plain.rin));
        }
    }
};

// JUCE's UnitTest constructor adds the object to the global list of tests, so it has to live as
// long as the program.
static RinForeignReadingTests rinForeignReadingTests;
} // namespace brvn::tests
