#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace brvn::tests
{
/** The files this program writes are what the service, the plug-in and other readers rely on:
    each test document is written byte for byte as the kept copy in tests/fixtures/rin/own
    (the header's file id, time, system type and version aside), and that copy, read and saved
    again, gives the same file. The plug-in's own build keeps its copies in own/plugin. With BRVN_RIN_WRITE_FIXTURES=1 the copies are written afresh
    instead, for a change of the written form that is meant. */
class RinOwnFilesTests final : public juce::UnitTest
{
public:
    RinOwnFilesTests() : juce::UnitTest ("RIN files of this program", "brvn_rin") {}

    void runTest() override
    {
        using namespace rinXmlTest;

        beginTest (
            "our test documents are written as the kept copies, and a copy read and saved again is the same file");
        {
            const auto folder = getRinFixturesFolder();

            if (folder == juce::File())
            {
                logMessage ("Skipped: BRVN_RIN_FIXTURES names no folder of test files");
                return;
            }

            // The plug-in's library makes its participants with flags of their own defaults.
#if BRVN_CORVINA_BUILD
            const auto own = folder.getChildFile ("own/plugin");
#else
            const auto own = folder.getChildFile ("own");
#endif
            const bool rewrite = juce::SystemStats::getEnvironmentVariable ("BRVN_RIN_WRITE_FIXTURES", {}) == "1";

            for (auto& [documentName, rin, readsBackWhole] : makeOwnTestDocuments())
            {
                const auto file = own.getChildFile (documentName);
                const auto written = RinXmlEncoder::createDocumentText (rin, documentName);

                if (rewrite)
                {
                    expect (file.getParentDirectory().createDirectory());
                    expect (file.replaceWithText (written, false, false, nullptr), documentName);
                    continue;
                }

                juce::MemoryBlock bytes;
                expect (file.loadFileAsData (bytes), "missing: " + file.getFullPathName());
                const auto kept = juce::String::fromUTF8 ((const char*) bytes.getData(), (int) bytes.getSize());
                expectEquals (
                    firstDifferentLine (withoutVaryingHeaderValues (kept), withoutVaryingHeaderValues (written)),
                    juce::String(),
                    documentName);

                const auto read = RinXmlDecoder::decodeText (kept);
                expect (read.decoded, documentName);
                expectEquals (read.warningFlags & RinDecodeResult::unknownOrigin, 0, documentName);
                const auto savedAgain = RinXmlEncoder::createDocumentText (read.rin, documentName);

                if (readsBackWhole)
                    expectEquals (
                        firstDifferentLine (withoutVaryingHeaderValues (kept), withoutVaryingHeaderValues (savedAgain)),
                        juce::String(),
                        documentName + " read and saved again");
            }
        }
    }
};

static RinOwnFilesTests rinOwnFilesTests;
} // namespace brvn::tests
