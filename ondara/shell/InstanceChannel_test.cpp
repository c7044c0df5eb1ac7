/*
 * Sets real InstanceChannel objects against each other in a temporary folder, and at the end the
 * built program against one of them. The channel named first stays primary for the whole run and
 * its received list grows from step to step, so the last step expects a second text after the one
 * from the hand-over. Texts arrive through a call on the message thread, which is why the checks
 * pump messages before they count.
 */
#include "InstanceChannel.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace ondara::testing
{
class InstanceChannelTest final : public juce::UnitTest
{
public:
    InstanceChannelTest() : juce::UnitTest ("One instance per user", "ondara") {}

    // The mask drops the file type bits, so a socket with st_mode 0140600 gives 0600. A missing
    // file gives -1, which equals no mode.
    static int modeOf (const juce::File& file)
    {
        struct stat info
        {
        };
        return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 0777) : -1;
    }

    void runTest() override
    {
        if (juce::JUCEApplicationBase::getInstance() != nullptr)
        {
            logMessage ("Skipped inside the running program: it owns the look-and-feel and its instance channel.");
            return;
        }

        const brvn::testing::TemporaryFolder temporary;
        const auto& runtime = temporary.getFolder();
        // The name has to match the one getDefaultFolder() appends: the last step passes the
        // parent as XDG_RUNTIME_DIR, and the launched program must arrive at this same folder.
        const auto folder = runtime.getChildFile ("MirolaOndara");

        InstanceChannel first (folder);
        juce::StringArray received;
        first.onTextReceived = [&] (const juce::String& text) { received.add (text); };

        beginTest ("the first instance listens in a folder and on a socket only its user can open");
        {
            expect (first.start ("ignored") == InstanceChannel::Role::primary);
            expectEquals (modeOf (folder), 0700);
            expectEquals (modeOf (first.getSocketFile()), 0600);
        }

        beginTest ("a later instance hands its text over and ends; texts too long are dropped");
        {
            const auto text = juce::String::fromUTF8 (u8"\"/tmp/Sängerin demo.rin\"");
            {
                // A flock belongs to the open file and not to the process, so a second channel in
                // this same process finds the lock taken just as another program would.
                InstanceChannel second (folder);
                expect (second.start (text) == InstanceChannel::Role::handedOver);
            }
            expect (brvn::testing::pumpUntil ([&] { return received.size() == 1; }));
            expectEquals (received[0], text);

            {
                InstanceChannel third (folder);
                // The text has 65546 bytes, ten over the limit. The receiver may close before the
                // last byte is sent, so handedOver and unavailable are both possible and only
                // primary is ruled out.
                expect (third.start (juce::String::repeatedString ("x", InstanceChannel::maximumTextBytes + 10))
                        != InstanceChannel::Role::primary);
            }
            // There is no event to wait for when nothing should arrive, so a fixed time is pumped
            // and the count must still be 1.
            brvn::testing::pumpFor (300);
            expect (received.size() == 1, "nothing past the limit arrives");
        }

        beginTest ("stopped while a sender holds its connection silent, the channel ends at once");
        {
            const auto other = runtime.getChildFile ("Other");
            juce::uint32 took = 0;
            {
                auto channel = std::make_unique<InstanceChannel> (other);
                expect (channel->start ({}) == InstanceChannel::Role::primary);

                sockaddr_un address {};
                address.sun_family = AF_UNIX;
                const auto path = channel->getSocketFile().getFullPathName().toStdString();
                std::memcpy (address.sun_path, path.c_str(), path.size() + 1);
                const auto silent = ::socket (AF_UNIX, SOCK_STREAM, 0);
                expect (::connect (silent, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0);
                // Longer than the 200 ms poll in run(), so the thread has gone on from accepting
                // to its read loop.
                juce::Thread::sleep (400); // accepted and waiting for text

                const auto started = juce::Time::getMillisecondCounter();
                channel.reset();
                took = juce::Time::getMillisecondCounter() - started;
                ::close (silent);
            }
            // Well under the two seconds a sender is given, so passing shows that the read loop
            // reacts to the stop and does not sit out the deadline.
            expect (took < 1000, "took " + juce::String ((int) took) + " ms");
        }

        beginTest ("arguments that are not options become absolute paths");
        {
            const auto cwd = juce::File::getCurrentWorkingDirectory();
            // Covers the three cases in one line: the option stays as it is, the relative name is
            // completed and quoted for its blank, and the absolute path passes unchanged.
            expectEquals (InstanceChannel::makeCommandLineAbsolute ({ "--enable-tests", "a b.rin", "/x/y.rin" }),
                          "--enable-tests " + cwd.getChildFile ("a b.rin").getFullPathName().quoted() + " /x/y.rin");
        }

        beginTest ("a second launch of the program hands its file to the running instance");
        {
            const auto program = findProgram();

            if (! program.existsAsFile())
            {
                logMessage ("Skipped: the program is not built beside the test runner (" + program.getFullPathName()
                            + ")");
                return;
            }

            const auto home = runtime.getChildFile ("home");
            home.createDirectory();
            juce::ChildProcess launch;
            // env -C makes the temporary folder the working folder, so the relative name must come
            // back completed with it. HOME and XDG_CONFIG_HOME point into the same place to keep
            // the launch away from the real user's settings.
            expect (
                launch.start (juce::StringArray { "env",
                                                  "-C",
                                                  runtime.getFullPathName(),
                                                  "XDG_RUNTIME_DIR=" + runtime.getFullPathName(),
                                                  "HOME=" + home.getFullPathName(),
                                                  "XDG_CONFIG_HOME=" + home.getChildFile (".config").getFullPathName(),
                                                  program.getFullPathName(),
                                                  "song one.rin" },
                              0));

            expect (brvn::testing::pumpUntil ([&] { return ! launch.isRunning(); }, 30000),
                    "the second launch ends by itself");
            expectEquals ((int) launch.getExitCode(), 0);
            expect (brvn::testing::pumpUntil ([&] { return received.size() == 2; }));
            expect (received[1] == runtime.getChildFile ("song one.rin").getFullPathName().quoted(),
                    received[1].substring (0, 200));
        }
    }

    static juce::File findProgram()
    {
        const auto overridden = juce::SystemStats::getEnvironmentVariable ("BRVN_ONDARA_PROGRAM", {});

        if (juce::File::isAbsolutePath (overridden))
            return juce::File (overridden);

        // <build>/brvn_tests_artefacts/<config>/brvn_tests -> <build>/MirolaOndara_artefacts/<config>/MirolaOndara
        const auto runner = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
        // The configuration name is carried over, so a runner in a Debug folder looks for the
        // program in the Debug folder too.
        const auto config = runner.getParentDirectory().getFileName();
        return runner.getParentDirectory()
            .getParentDirectory()
            .getParentDirectory()
            .getChildFile ("MirolaOndara_artefacts")
            .getChildFile (config)
            .getChildFile ("MirolaOndara");
    }
};

// Constructing the object enters it in JUCE's list of tests, where a runner finds it.
static InstanceChannelTest instanceChannelTest;
} // namespace ondara::testing
