#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace brvn::tests
{
class SafeXmlFileTests final : public juce::UnitTest
{
public:
    SafeXmlFileTests() : juce::UnitTest ("Safe XML files", "brvn_rin") {}

    void runTest() override
    {
       #if JUCE_WINDOWS
        logMessage ("named pipes and devices are POSIX cases: skipped");
       #else
        beginTest ("pipes, devices and folders named like RIN files are refused before anything is read");
        {
            juce::TemporaryFile folderHolder;
            const auto folder = folderHolder.getFile();
            expect (folder.createDirectory());

            const auto pipe = folder.getChildFile ("pipe.rin");
            expectEquals (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
            const auto device = folder.getChildFile ("zero.rin");
            expect (juce::File ("/dev/zero").createSymbolicLink (device, true));
            const auto subfolder = folder.getChildFile ("folder.rin");
            expect (subfolder.createDirectory());

            struct Case { juce::File file; const char* reason; };
            const Case cases[] = { { pipe, "not a regular file" }, { device, "not a regular file" }, { subfolder, "folder" } };

            for (const auto& c : cases)
            {
                ScopedLogCapture log;
                std::atomic<bool> finished { false };
                RinDecodeResult result;
                std::thread reader ([&] { result = RinXmlDecoder::decodeFile (c.file); finished = true; });

                for (int i = 0; i < 500 && ! finished; ++i)
                    juce::Thread::sleep (10);

                expect (finished.load(), "the reader blocked on " + c.file.getFileName());

                if (! finished)
                {
                    // Frees a reader stuck in open() on the pipe, so the test can end.
                    const int fd = ::open (c.file.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);

                    if (fd >= 0)
                        ::close (fd);
                }

                reader.join();
                expect (! result.decoded);
                expect (log.getLines().joinIntoString ("\n").contains (c.reason), log.getLines().joinIntoString ("\n"));
                expect (RinVersionDetector::getRinXmlVersion (c.file).isEmpty());
            }

            folder.deleteRecursively();
        }
       #endif

        beginTest ("a file read back whole, however its size compares with the read steps");
        {
            juce::TemporaryFile temporary (".rin");

            for (const size_t size : { (size_t) 0, (size_t) 1, (size_t) 4096, (size_t) 4097, (size_t) 100000 })
            {
                juce::MemoryBlock written (size);

                for (size_t i = 0; i < size; ++i)
                    static_cast<char*> (written.getData())[i] = (char) ('a' + i % 26);

                // (File::replaceWithData deletes the file for no data.)
                expect (temporary.getFile().deleteFile() && temporary.getFile().create());
                expect (juce::FileOutputStream (temporary.getFile()).write (written.getData(), written.getSize()));
                juce::MemoryBlock read;
                juce::String whyNot;
                expect (safeXml::readFile (temporary.getFile(), read, whyNot), whyNot);
                expect (read == written, juce::String ((juce::int64) size));
            }
        }
    }
};

static SafeXmlFileTests safeXmlFileTests;
} // namespace brvn::tests
