/*
 * Checks how the generating panel writes codes into RIN files, using real files in a temporary
 * folder. Two files are selected in a panel that is never shown: one in the older RIN 1.0 form and
 * one written by the test helpers with an ISRC already in it. Each call names its file by resource
 * key, and the result is judged by the returned flag and by what the file then holds. The steps
 * run in order on the same files: untouched first, then rewritten, then refused.
 */
#include "CodeGenerator.h"
#include "CodeTestSupport.h"

namespace ondara::testing
{
namespace
{
/** A small RIN 1.0 file as another program of the time wrote it. */
const char* const rin10Text = R"(<?xml version="1.0" encoding="UTF-8"?>
<rin:RecordingInformationNotification xmlns:rin="http://ddex.net/xml/f-rin/10" SchemaVersionId="rin/10" LanguageAndScriptCode="en">
<PartyList><Party><PartyId><ProprietaryId Namespace="PADPIDA2021051301M">MainArtist</ProprietaryId></PartyId><PartyReference>P-00001</PartyReference><PartyName><FullName>The Band</FullName></PartyName></Party></PartyList>
<ResourceList><SoundRecording><MainArtist>P-00001</MainArtist><Title><TitleText>Old Song</TitleText></Title><Duration>PT3M</Duration></SoundRecording></ResourceList>
</rin:RecordingInformationNotification>
)";

} // namespace

class CodeWritingTest final : public juce::UnitTest
{
public:
    CodeWritingTest() : juce::UnitTest ("Writing generated codes", "codes") {}

    void runTest() override
    {
        const brvn::testing::TemporaryFolder temporary ("codewriting");
        const auto folder = temporary.getFolder();
        const auto older = folder.getChildFile ("older.rin");
        // The file is written from literal text because the first step needs a genuine RIN 1.0
        // file to show that it isn't converted needlessly.
        older.replaceWithText (rin10Text);
        const auto current =
            writeCodeFile (folder,
                           "current.rin",
                           CodeTrack ("Blue", "Ann", "Sky", "Ann", "1").with (&CodeTrack::isrc, "QZABC2400001"));

        CodeGenerator panel;
        // A key is matched against these selections, so a file that isn't among them can't be
        // written.
        panel.selections = { CodeGenerationSelection (older), CodeGenerationSelection (current) };
        // Both keys are taken once, before any write, and used to the end, even after a file's
        // content has changed.
        const auto olderKey = CodeGenerationThread::resourceKey (older);
        const auto currentKey = CodeGenerationThread::resourceKey (current);

        beginTest ("a code that stands as it is leaves the file's bytes alone, also a RIN 1.0 file");
        {
            expect (brvn::RinXmlDecoder::decodeFile (older).decoded, "the RIN 1.0 file reads");
            // Kept as raw bytes, since a file decoded and written again could hold the same codes
            // and still differ in form or version.
            const auto olderBytes = bytesOf (older), currentBytes = bytesOf (current);
            const auto olderTime = older.getLastModificationTime();

            // Three ways to say that nothing changes: "confirmed", "found:" with the code the file
            // already has, and no code at all. Each returns true, so true means that the file is
            // as wanted, not that it was written.
            expect (panel.writeCodeToRin (olderKey, "confirmed", {}));
            expect (panel.writeCodeToRin (currentKey, "found:QZABC2400001", {}), "found: the code the file has");
            expect (panel.writeCodeToRin (currentKey, {}, {}));
            expect (bytesOf (older) == olderBytes && bytesOf (current) == currentBytes);
            // A rewrite with equal bytes would pass the comparison above, so the time is compared
            // too.
            expect (older.getLastModificationTime() == olderTime);
            expectEquals (brvn::RinVersionDetector::getRinXmlVersion (older), juce::String ("1.0"));
        }

        beginTest ("a new code is written: the ISRC to the recording, the GRid to its album, as RIN 1.1");
        {
            // The two codes are stored differently: QZ-BRV-26-00042 loses its hyphens and becomes
            // QZBRV2600042, while the GRid keeps its own.
            expect (panel.writeCodeToRin (olderKey, "QZ-BRV-26-00042", "A1-2425G-ABC1234002-M"));
            const auto recording = brvn::RinXmlDecoder::decodeFile (older).rin.recording;
            // Files carry the ISRC without its separators.
            expectEquals (recording.isrc.get(), juce::String ("QZBRV2600042"));
            expectEquals (recording.albumRef.album.grid.get(), juce::String ("A1-2425G-ABC1234002-M"));
            // The title was in the file before, so it shows that the rewrite kept the recording's
            // other data.
            expectEquals (recording.title.get(), juce::String ("Old Song"));
            expectEquals (brvn::RinVersionDetector::getRinXmlVersion (older), juce::String ("1.1"));
        }

        beginTest ("a code that is not well-formed, a key of no file or a file that no longer reads is not written");
        {
            const auto before = bytesOf (current);
            // Each row has one thing wrong, so a refusal can't be due to another. The last has a
            // well-formed ISRC and fails by its key alone.
            const std::tuple<juce::String, const char*, const char*> refused[] = {
                { currentKey, "QZABC24000011", "" }, // thirteen characters
                { currentKey, "found:<ISRC/>", "" }, // text that is no code
                { currentKey, "", "A1-2425G-ABC1234002-X" }, // wrong check character
                { "12345", "QZABC2400002", "" }, // no selected file has this key
            };

            for (auto& [key, isrc, grid] : refused)
                expect (! panel.writeCodeToRin (key, isrc, grid), juce::String (isrc) + grid);

            expect (bytesOf (current) == before);

            current.replaceWithText ("not a RIN file");
            // The same key was accepted in the first step and the ISRC is well-formed; only the
            // file's content stands in the way, and it must survive the refusal.
            expect (! panel.writeCodeToRin (currentKey, "QZABC2400002", {}));
            expectEquals (current.loadFileAsString(), juce::String ("not a RIN file"));
        }
    }
};

static CodeWritingTest codeWritingTest;
} // namespace ondara::testing
