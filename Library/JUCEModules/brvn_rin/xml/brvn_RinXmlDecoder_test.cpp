/*
 * Feeds texts and byte blocks, nearly all built in memory, to the version detector and the
 * decoder, and compares the decoded flag, the warning bits, a few record fields and the log lines.
 * Many inputs start from the text the encoder writes for a full test document and are then altered
 * in one place, so that a failure points at that one change. Refusals are checked from both sides:
 * the result must hold a default document without bits, and the log must name the reason. The
 * later blocks stop, cut and damage the input, then follow durations and roles through writing and
 * reading.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>
#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace brvn::tests
{
class RinXmlDecoderTests final : public juce::UnitTest
{
public:
    RinXmlDecoderTests() : juce::UnitTest ("RIN file decoding", "brvn_rin") {}

    // Goes through the overload for bytes, which first looks at the first eight lines and, when
    // they name no version, parses the whole text and asks the document element.
    static juce::String versionOf (const juce::String& text)
    {
        return RinVersionDetector::getRinXmlVersion (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    // Encodes a new document at each call. The header holds values that vary, such as the time, so
    // two calls need not give equal text; a test that compares or alters a file takes one copy and
    // works on that.
    static juce::String ownFile()
    {
        auto rin = rinXmlTest::makeFullDocument();
        return RinXmlEncoder::createDocumentText (rin, "own.rin");
    }

    // A failed expect is recorded and the run goes on, so code after it must not rely on the
    // condition having held.
    void runTest() override
    {
        beginTest ("the schema version is found in the first eight lines, double-quoted, in either form");
        {
            const juce::String marker ("<r SchemaVersionId=\"rin/11\">");
            struct Case
            {
                juce::String text;
                const char* version;
            };
            const Case cases[] = {
                { marker, "1.1" },
                { "\n\n\n\n\n\n\n" + marker, "1.1" }, // line 8
                { "\n\n\n\n\n\n\n\n" + marker, "" }, // line 9
                { "\r\r\r\r\r\r\r\r" + marker, "" }, // CR alone ends a line too
                { "\r\n\r\n" + marker, "1.1" },
                { "<a SchemaVersionId=\"rin/99\">\n\n<b SchemaVersionId=\"rin/11\">", "1.1" },
                { "<r SchemaVersionId='rin/11'>", "" },
                { "<r SchemaVersionId =\"rin/11\">", "" },
                { "<r schemaversionid=\"rin/11\">", "" },
                { "<r SchemaVersionId= \"rin/10\">", "1.0" },
                { "<r SchemaVersionId=\"rin/11", "1.1" }, // no closing quote: to the end of the line
                { "<r SchemaVersionId=\"f-rin/11\">", "1.1" },
                { "<r SchemaVersionId=\"f-rin/10\">", "1.0" },
                { "<r SchemaVersionId=\"RIN/11\">", "" },
                { "", "" },
            };

            for (const auto& c : cases)
                expectEquals (
                    versionOf (c.text), juce::String (c.version), c.text.replace ("\n", "\\n").replace ("\r", "\\r"));

            // A folder in place of a file: the read fails before there are bytes to look at, and
            // that gives the same empty answer as an unknown version.
            expectEquals (
                RinVersionDetector::getRinXmlVersion (juce::File::getSpecialLocation (juce::File::tempDirectory)),
                juce::String());
        }

        beginTest ("our own file decodes without warnings; another first-party namespace sets the origin bit");
        {
            const auto text = ownFile();
            auto own = RinXmlDecoder::decodeText (text);
            expect (own.decoded);
            expectEquals (own.warningFlags, 0);

            // Only the first match is changed, and it has to be the one in the first party's
            // PartyId, since the origin check looks at no other party. The closing quote in the
            // search text keeps the longer namespaces, with "-OrderIndex" or "-ProjectID" after
            // the identifier, from matching.
            auto foreign = RinXmlDecoder::decodeText (text.replaceFirstOccurrenceOf (
                "Namespace=\"" + programPartyId + "\"", "Namespace=\"PADPIDA0000000000X\""));
            // A foreign origin is only a warning: the document is built in full and the bit is set
            // beside it.
            expect (foreign.decoded);
            expectEquals (foreign.warningFlags, (int) RinDecodeResult::unknownOrigin);
            expectEquals (foreign.rin.recording.title.get(), juce::String ("First Light"));
        }

        beginTest ("another producer's RIN 1.1 file: the standard's identifier, another prefix or none");
        {
            // Each string is a tag name and the start of its namespace attribute; the text below
            // supplies the equals sign and the value. The first declares the prefix ddex, the
            // second a default namespace without any prefix.
            for (auto* root :
                 { "ddex:RecordingInformationNotification xmlns:ddex", "RecordingInformationNotification xmlns" })
            {
                // The part before the blank is the tag name, needed again for the closing tag: a
                // mismatch there would be refused as not well-formed.
                const auto tag = juce::String (root).upToFirstOccurrenceOf (" ", false, false);
                const auto text =
                    "<?xml version=\"1.0\"?>\n<" + juce::String (root)
                    + "=\"http://ddex.net/xml/f-rin/11\" SchemaVersionId=\"f-rin/11\">"
                      "<ResourceList><SoundRecording><DisplayArtistName>Other</DisplayArtistName>"
                      "<Title><TitleText>Theirs</TitleText></Title><Duration>PT3M20S</Duration></SoundRecording></ResourceList></"
                    + tag + ">";
                auto result = RinXmlDecoder::decodeText (text);
                expect (result.decoded, tag);
                // The text has no PartyList, so the origin check finds no identifier at all, which
                // counts as foreign just as another namespace does.
                expectEquals (result.warningFlags, (int) RinDecodeResult::unknownOrigin);
                expectEquals (result.rin.recording.duration.get(), juce::String ("00:03:20"));
            }
        }

        beginTest ("refused inputs are not decoded, with a default document, no bits and a logged reason");
        {
            const auto good = ownFile();
            struct Case
            {
                juce::String text;
                // A piece of the line written to the log, not of the refusal worded for the user.
                const char* reason;
            };
            // Each text must get as far as the check it is meant for. Replacing the root name
            // changes the start and the end tag alike, so the text stays well-formed and reaches
            // the root check. The 300 open elements have to be refused for their depth before the
            // missing end tags are noticed. With "rin/12" neither the document element nor the
            // first lines give a known version.
            const Case cases[] = {
                { good.substring (0, good.length() / 2), "end of input" },
                { good.replace ("</rin:RecordingInformationNotification>",
                                "</rin:RecordingInformationNotification><extra/>"),
                  "after the root" },
                { good.replace ("</FileHeader>", "</FileHeaderX>"), "does not match" },
                { good.replace ("<Lyrics>", "<Lyrics>&bogus;"), "unknown entity" },
                { good.replace ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"),
                  "document type" },
                { good.replace ("rin:RecordingInformationNotification", "rin:Notification"), "root element" },
                { "<r SchemaVersionId=\"rin/11\">" + juce::String::repeatedString ("<a>", 300), "nested too deeply" },
                { "<rin:RecordingInformationNotification xmlns:rin=\"x\" SchemaVersionId=\"rin/12\"/>",
                  "SchemaVersionId" },
            };

            for (const auto& c : cases)
            {
                // A capture for each case, so that the reason logged for one input cannot satisfy
                // the check of the next.
                testing::ScopedLogCapture log;
                auto result = RinXmlDecoder::decodeText (c.text);
                expect (! result.decoded, c.reason);
                expectEquals (result.warningFlags, 0);
                expect (result.rin.participantList.getObjects().isEmpty()
                        && result.rin.recording.title.get().isEmpty());
                expect (log.getLines().joinIntoString ("\n").contains (c.reason), log.getLines().joinIntoString ("\n"));
            }

            // The size less one leaves out the literal's terminating zero, so the two bytes that
            // are not UTF-8 are the only thing wrong with the encoding.
            const char notUtf8[] = "<r SchemaVersionId=\"rin/11\">\xff\xfe</r>";
            expect (! RinXmlDecoder::decodeData (notUtf8, sizeof (notUtf8) - 1).decoded);

            // One byte over the limit. decodeData compares the size before it copies anything, so
            // the block is refused without a second one of that size being made.
            juce::MemoryBlock huge (safeXml::maxDocumentBytes + 1, true);
            expect (! RinXmlDecoder::decodeData (huge.getData(), huge.getSize()).decoded);

            // UTF-16 with a byte-order mark is read like UTF-8.
            juce::MemoryOutputStream utf16;
            // The two flags ask for UTF-16 and for its byte-order mark. The XML declaration inside
            // the text still says UTF-8, so the mark has to win over it.
            utf16.writeText (good, true, true, nullptr);
            expect (RinXmlDecoder::decodeData (utf16.getData(), utf16.getDataSize()).decoded);

            testing::ScopedLogCapture log;
            expect (! RinXmlDecoder::decodeFile (juce::File::getSpecialLocation (juce::File::tempDirectory)).decoded);
            expect (! RinXmlDecoder::decodeFile (
                          juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("no-such.rin"))
                          .decoded);
            // One line for the folder and one for the missing file: a refusal is logged once,
            // however early it comes.
            expectEquals (log.getLines().size(), 2);
        }

        beginTest ("a stop asked for on the reading thread breaks the read off at any of its questions, in the parse "
                   "or while the document is built, in either version, and gives no document");
        {
            struct Case
            {
                juce::String name, text;
                // When true, the text is read again for each question the reader asks, so the cost
                // grows with the square of its length; the large sessions therefore use three
                // stops.
                bool atEveryQuestion; // else at the first, a middle and the last
            };

            std::vector<Case> cases {
                { "our own file", ownFile(), true },
                { "another producer's RIN 1.1 session of 60", rinXmlTest::makeOtherProducersAlbumSession (60), true },
                { "another producer's RIN 1.0 session of 60",
                  rinXmlTest::makeOtherProducersAlbumSession (60, false, true),
                  true },
                { "another producer's RIN 1.1 session of 2000",
                  rinXmlTest::makeOtherProducersAlbumSession (2000),
                  false },
                { "another producer's RIN 1.0 session of 2000",
                  rinXmlTest::makeOtherProducersAlbumSession (2000, false, true),
                  false },
                { "our own file of 1500",
                  RinXmlEncoder::createDocumentText (rinXmlTest::makeLargeDocument (1500), "l.rin"),
                  false },
            };

            // Kept files from the folder and its subfolders join the list. Each must decode when
            // nothing stops it, so a file kept as an example of a refusal would fail here.
            for (const auto& file : juce::RangedDirectoryIterator (
                     rinXmlTest::getRinFixturesFolder(), true, "*.rin", juce::File::findFiles))
                cases.push_back ({ file.getFile().getFileName(), file.getFile().loadFileAsString(), true });

            for (const auto& c : cases)
            {
                const auto unstopped = RinXmlDecoder::decodeText (c.text);
                int questions = 0;
                {
                    // Counts the questions and never asks for a stop, as the raised counter is not
                    // below 0. Its final value is the number of the last question, the upper end
                    // for the stops below.
                    const safeXml::ScopedReadStop never ([&] { return ++questions < 0; });
                    const auto whole = RinXmlDecoder::decodeText (c.text);
                    expect (unstopped.decoded && whole.decoded, c.name);
                    expectEquals (whole.rin.participantList.getObjects().size(),
                                  unstopped.rin.participantList.getObjects().size(),
                                  c.name);
                }

                // With 9 questions this gives 1, 4 and 9, and the loop below adds 2 to 8, so 4 is
                // tried twice. The lower bound of 1 matters when there is a single question, where
                // half of it would be 0.
                std::vector<int> stops { 1, juce::jmax (1, questions / 2), questions };

                if (c.atEveryQuestion)
                    for (int at = 2; at < questions; ++at)
                        stops.push_back (at);

                for (const auto stopAt : stops)
                {
                    const auto what =
                        c.name + ": stopped at question " + juce::String (stopAt) + " of " + juce::String (questions);
                    int asked = 0;
                    testing::ScopedLogCapture log;
                    // From question stopAt on the answer stays yes, so a caller that asks again
                    // after leaving its loop gets the same answer. At the last question the
                    // document may already be built, and it must still be thrown away.
                    const safeXml::ScopedReadStop stop ([&] { return ++asked >= stopAt; });
                    const auto result = RinXmlDecoder::decodeText (c.text);
                    expect (! result.decoded, what);
                    expect (result.rin.participantList.getObjects().isEmpty()
                                && result.rin.recording.title.get().isEmpty(),
                            what);
                    // Up to five more questions are allowed while the reader leaves its loops.
                    // More would mean that some loop goes on working after the stop.
                    expect (asked <= stopAt + 5,
                            what + ": read on for " + juce::String (asked - stopAt) + " questions");
                    expect (log.getLines().joinIntoString ("\n").contains ("the read was stopped"), what);
                }
            }

            // The stops above ended with their scopes; one left in force on this thread would
            // refuse this read as well.
            expect (RinXmlDecoder::decodeText (ownFile()).decoded, "no stop once it has gone");
        }

        beginTest ("no cut-off copy of a file decodes, and damaged bytes never crash the reader");
        {
            testing::ScopedLogCapture quiet;
            const auto text = ownFile();
            // Points into the string's own storage, so text has to stay alive and unchanged while
            // the cuts are read.
            const auto* bytes = text.toRawUTF8();
            const auto size = (int) text.getNumBytesAsUTF8();
            int decodedPrefixes = 0;

            // Every cut before the root's final '>' leaves the document incomplete.
            const auto lastByte = (int) text.trimEnd().getNumBytesAsUTF8() - 1;

            // About 300 cuts whatever the size: 30000 bytes give steps of 100. The lower bound of
            // 1 keeps the loop moving for a text under 300 bytes. The first cut has no bytes at
            // all and is refused as empty.
            for (int cut = 0; cut < lastByte; cut += juce::jmax (1, size / 300))
                decodedPrefixes += RinXmlDecoder::decodeData (bytes, (size_t) cut).decoded ? 1 : 0;

            // The steps can jump over the cut that lacks nothing but the final '>', so it is tried
            // by itself.
            decodedPrefixes += RinXmlDecoder::decodeData (bytes, (size_t) lastByte).decoded ? 1 : 0;

            expectEquals (decodedPrefixes, 0);

            // The fixed seed gives the same damage in each run, so a failing round can be
            // repeated.
            juce::Random random (7);
            juce::MemoryBlock damaged (bytes, (size_t) size);

            for (int round = 0; round < 200; ++round)
            {
                // Damage starts from the whole text again each round and does not add up: round 7,
                // for example, changes 1 + 7 % 5 = 3 bytes.
                auto copy = damaged;
                for (int flips = 0; flips < 1 + round % 5; ++flips)
                    copy[random.nextInt (size)] = (char) random.nextInt (256);

                auto result = RinXmlDecoder::decodeData (copy.getData(), copy.getSize());
                // Either outcome is allowed, since a changed byte may fall in plain text or even
                // get its old value back. What must hold is that a refused input carries no
                // warning bits.
                expect (result.decoded || result.warningFlags == 0);
            }
        }

        beginTest ("durations: any xs:duration with hours, minutes and seconds reads back");
        {
            // Days are turned into hours (P1DT2H is 24 + 2 = 26), but 90 minutes are not carried
            // over and stay 00:90:00. A fraction is dropped from the seconds and refused on the
            // minutes. Parts that are repeated or out of order, a sign or a trailing blank make
            // the whole value empty rather than partly read.
            const char* cases[][2] = {
                { "PT01H02M03S", "01:02:03" },
                { "PT1H2M3S", "01:02:03" },
                { "PT3M20S", "00:03:20" },
                { "PT100H00M00S", "100:00:00" },
                { "PT45S", "00:00:45" },
                { "PT1M30.5S", "00:01:30" },
                { "P1DT2H", "26:00:00" },
                { "PT90M", "00:90:00" },
                { "", "" },
                { "PT", "" },
                { "P", "" },
                { "P1Y", "" },
                { "P1M", "" },
                { "PT1H2H", "" },
                { "PT2M1H", "" },
                { "-PT1H", "" },
                { "PT1.5M", "" },
                { "1:00:00", "" },
                { "PT1H ", "" },
                { "PTH", "" },
            };

            for (auto& c : cases)
                expectEquals (rin1p1::helpers::durationFromXml (c[0]), juce::String (c[1]), c[0]);

            const char* written[][2] = { { "3:4:5", "PT03H04M05S" },
                                         { "1:02:03.75", "PT01H02M03S" },
                                         { "100:00:00", "PT100H00M00S" },
                                         { "12:30", "" },
                                         { "a:b:c", "" },
                                         { "", "" },
                                         // A part the duration field leaves empty is nought.
                                         { ":3:15", "PT00H03M15S" },
                                         { "2::", "PT02H00M00S" },
                                         // No part at all is no duration, not a zero one.
                                         { "::", "" },
                                         { " : : ", "" },
                                         { "1::.5", "PT01H00M00S" },
                                         { ":x:", "" } };

            for (auto& c : written)
                expectEquals (rin1p1::helpers::durationToXml (c[0]), juce::String (c[1]), c[0]);

            // Through the writer and the reader, as the editor stores them.
            const char* stored[][2] = { { ":3:15", "00:03:15" }, { "2::", "02:00:00" }, { "::", "" } };

            // What comes back is the padded form, not the text as typed: ":3:15" is written as
            // PT00H03M15S and read as 00:03:15. "::" is written as no duration and comes back
            // empty.
            for (auto& c : stored)
            {
                Rin rin (nullptr);
                rin.recording.duration = c[0];
                const auto read = RinXmlDecoder::decodeText (RinXmlEncoder::createDocumentText (rin, "song.rin"));
                expect (read.decoded);
                expectEquals (read.rin.recording.duration.get(), juce::String (c[1]), c[0]);
            }
        }

        beginTest ("another program's roles outside the catalogue come back with their text, known ones as before");
        {
            // UserDefined with its value, a bare UserDefined, plain tokens no list has, and
            // known tokens, padded or not, in the musical work and in the recording.
            const juce::String text = R"(<?xml version="1.0" encoding="UTF-8"?>
<ddex:RecordingInformationNotification xmlns:ddex="http://ddex.net/xml/f-rin/11" SchemaVersionId="f-rin/11">
  <PartyList>
    <Party><PartyReference>P1</PartyReference><PartyName><FullName>Ann</FullName></PartyName></Party>
  </PartyList>
  <MusicalWorkList><MusicalWork>
    <Contributor><MusicalWorkContributorReference>P1</MusicalWorkContributorReference>
      <Role Namespace="DPID:PADPIDA0000000000X" UserDefinedValue="Beat Poet">UserDefined</Role>
      <Role>TopLiner</Role>
      <Role>Composer</Role>
    </Contributor>
  </MusicalWork></MusicalWorkList>
  <ResourceList><SoundRecording>
    <Title><TitleText>Theirs</TitleText></Title>
    <Contributor><ContributorPartyReference>P1</ContributorPartyReference>
      <Role>Musician</Role>
      <Role UserDefinedValue="Vibe Curator">UserDefined</Role>
      <Role>HypeMan</Role>
      <Role>UserDefined</Role>
      <Role> StudioProducer </Role>
      <InstrumentType UserDefinedValue="Glass Harp &amp; Bowls">UserDefined</InstrumentType>
      <InstrumentType>
        Stylophone
      </InstrumentType>
      <InstrumentType>GlassArmonicaXL</InstrumentType>
      <InstrumentType>Guitar</InstrumentType>
    </Contributor>
  </SoundRecording></ResourceList>
</ddex:RecordingInformationNotification>)";

            const auto result = RinXmlDecoder::decodeText (text);
            expect (result.decoded);
            expectEquals (result.warningFlags, (int) RinDecodeResult::unknownOrigin);
            const auto read = result.rin.participantList.getObjects();
            // The musical work and the recording both refer to P1, so their roles must end up on
            // one participant.
            expectEquals (read.size(), 1);
            // The size check above does not end the test, and taking a reference from an empty
            // list would be out of range. The roles come in the order musical work, recording,
            // instruments. Twelve tokens give eleven roles: Musician leaves none, while the bare
            // UserDefined leaves an empty one. Blanks and line breaks around a token are trimmed
            // before it is looked up, as StudioProducer and Stylophone show.
            if (read.size() == 1)
                expectEquals (rinXmlTest::describeRoles (read.getReference (0)),
                              juce::String ("Contributor|Beat Poet||; Contributor|TopLiner||; Contributor|Composer||; "
                                            "Contributor|Vibe Curator||; Contributor|HypeMan||; |||; "
                                            "Production|Producer||; Other Instrument|Glass Harp & Bowls||; "
                                            "Synthesizer / Sequencer|Stylophone||; Other Instrument|GlassArmonicaXL||; "
                                            "Guitar / Fretted|Guitar||"));
        }

        beginTest ("reading keeps what the file does not say: the main artist, and roles that have since been removed");
        {
            auto rin = rinXmlTest::makeFullDocument();
            // Without a name on the recording, the reader has to take the main artist from the
            // first party.
            rin.recording.artist_name = "";
            auto parties = rin.participantList.getObjects();
            // The records are views of the document's tree, so a role added through this list of
            // them reaches rin and is written with it.
            parties.getReference (3).roleList.addObject (
                rinXmlTest::makeRole ("Synthesizer / Sequencer", "Moog Taurus Bass Pedals"));
            auto root = juce::parseXML (RinXmlEncoder::createDocumentText (rin, "x.rin"));
            // The path leads to the first party. Its old text has to go first, or the new name
            // would be appended to it.
            xmlHelpers::getChildFromPath (*root, "PartyList/Party/PartyName/FullName")->deleteAllTextElements();
            xmlHelpers::getChildFromPath (*root, "PartyList/Party/PartyName/FullName")->addTextElement ("From Party");

            auto result = RinXmlDecoder::decodeText (root->toString());
            expectEquals (result.rin.recording.artist_name.get(), juce::String ("From Party"));
            // The party identifiers are untouched by the edit, so the origin bit stays clear. In a
            // RIN 1.1 file a removed role only sets its bit and keeps its text; emptying it is
            // left to RIN 1.0 files.
            expectEquals (result.warningFlags, (int) RinDecodeResult::rolesRemoved);
            expect (rinXmlTest::describeRoles (result.rin.participantList.getObjects().getReference (3))
                        .contains ("Moog Taurus Bass Pedals"));
        }
    }
};

// The base class constructor enters the object in JUCE's list of tests, which is how a runner
// finds it; nothing else needs to refer to it.
static RinXmlDecoderTests rinXmlDecoderTests;
} // namespace brvn::tests
