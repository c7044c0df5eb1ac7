#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn::tests
{
class AtomicFileTests final : public juce::UnitTest
{
public:
    AtomicFileTests() : juce::UnitTest ("Atomic file replacement", "brvn_data_structures") {}

    void runTest() override
    {
        const brvn::testing::TemporaryFolder temporary;
        const auto& folder = temporary.getFolder();
        const auto target = folder.getChildFile ("song.rin");

        const auto namesInFolder = [&folder]
        {
            juce::StringArray names;

            for (const auto& entry :
                 juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
                names.add (entry.getFile().getFileName());

            names.sort (false);
            return names.joinIntoString (",");
        };

        beginTest ("a new file, then a larger and a smaller content; nothing else is left in the folder");
        {
            for (const auto& content :
                 { juce::String ("first"), juce::String::repeatedString ("0123456789", 100000), juce::String ("x") })
            {
                expect (atomicFile::replaceWithData (target, content.toRawUTF8(), content.getNumBytesAsUTF8()));
                expectEquals (target.loadFileAsString(), content);
                expectEquals (namesInFolder(), juce::String ("song.rin"));
            }

            expect (atomicFile::replaceWithData (target, nullptr, 0));
            expectEquals (target.getSize(), (juce::int64) 0);
        }

        beginTest ("the next save removes what a save killed before its rename left, and nothing else");
        {
            const auto leftover = folder.getChildFile (".song_saving1a2b3c4d.rin");
            const auto userFiles = { folder.getChildFile (".song_savingNotes.rin"),
                                     folder.getChildFile (".other_saving1a2b3c4d.rin"),
                                     folder.getChildFile ("song_saving1a2b3c4d.rin") };
            expect (leftover.replaceWithText ("half-saved"));

            for (const auto& file : userFiles)
                expect (file.replaceWithText ("keep"));

            expect (atomicFile::replaceWithData (target, "new", 3));
            expectEquals (target.loadFileAsString(), juce::String ("new"));
            expect (! leftover.exists());

            for (const auto& file : userFiles)
            {
                expectEquals (file.loadFileAsString(), juce::String ("keep"), file.getFileName());
                expect (file.deleteFile());
            }

            expectEquals (namesInFolder(), juce::String ("song.rin"));
        }

        beginTest ("a folder or a missing folder as the target changes nothing");
        {
            expect (target.replaceWithText ("old"));
            const auto subfolder = folder.getChildFile ("folder.rin");
            expect (subfolder.createDirectory());

            expect (! atomicFile::replaceWithData (subfolder, "new", 3));
            expect (subfolder.isDirectory());
            expect (! atomicFile::replaceWithData (folder.getChildFile ("missing/song.rin"), "new", 3));
            expect (! folder.getChildFile ("missing").exists());
            expect (! atomicFile::replaceWithData (juce::File(), "new", 3));
            expectEquals (target.loadFileAsString(), juce::String ("old"));
            expectEquals (namesInFolder(), juce::String ("folder.rin,song.rin"));
        }
    }
};

static AtomicFileTests atomicFileTests;
} // namespace brvn::tests
