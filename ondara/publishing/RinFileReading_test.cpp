/*
 * Checks that reading RIN files can be stopped in the middle of a large file. One small and one
 * very large file are written to a temporary folder, and the large one is read whole once to learn
 * how long that takes on this machine. Two rounds then start the reader on both files, wait until
 * the large one is under way, and stop it: first by a click on Cancel, then by destroying the
 * reader. Each round passes only when the stop takes less than a quarter of the whole read and the
 * callback has not run.
 */
#include "RinFileReading.h"
#include "shell/ShellTestHelpers.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>
#include <brvn_gui/testing/brvn_WidgetTestSupport.h>
#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace ondara::testing
{
/** The reader of the files chosen for an upload, stopped while it is inside a large file. */
class RinFilesReaderTest final : public juce::UnitTest
{
public:
    RinFilesReaderTest() : juce::UnitTest ("RIN files reader", "ondara") {}

    /** The button's click as the window system delivers it, through the box's own window. */
    static void clickThroughWindow (juce::Component& box, juce::Button& button)
    {
        brvn::widgetTests::clickThroughPeer (box, button, juce::Time::currentTimeMillis());
    }

    static juce::AlertWindow* progressWindow()
    {
        // Null when no such window is open, which is how the test sees that it has gone.
        for (auto* box : openAlerts())
            if (box->getName() == "Reading RIN Files...")
                return box;

        return nullptr;
    }

    void runTest() override
    {
        beginTest ("Cancel, or the page going, while a large file is read stops inside that file without killing "
                   "the reader; nothing is handed over");

        brvn::testing::TemporaryFolder folder;
        const auto small = folder.getChildFile ("first.rin");
        const auto large = folder.getChildFile ("album session.rin");
        expect (brvn::RinXmlEncoder::writeToFile (brvn::rinXmlTest::makeFullDocument(), small));

        // Another producer's album session of 60,000 people: about 58 MiB, seconds to read whole.
        expect (large.replaceWithText (brvn::rinXmlTest::makeOtherProducersAlbumSession (60000)));

        // What reading it whole takes on this machine now: a stop inside the file takes a fraction.
        const auto startOfWholeRead = juce::Time::getMillisecondCounter();
        expect (ReadRinFile::read (large).decoded);
        const auto wholeRead = (int) (juce::Time::getMillisecondCounter() - startOfWholeRead);
        logMessage ("The large file: " + juce::String (large.getSize() / (1024 * 1024)) + " MiB, read whole in "
                    + juce::String (wholeRead) + " ms");

        juce::Component owner;
        owner.setSize (600, 400);
        owner.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        owner.setVisible (true);

        for (const bool cancelled : { true, false })
        {
            const juce::String how (cancelled ? "Cancel" : "the page going");
            auto reader = std::make_unique<RinFilesReader> (&owner);
            juce::WaitableEvent inLargeFile;
            reader->beforeEachFile = [&] (int file)
            {
                // The hook runs on the worker thread; position 1 is the large file, as the small
                // one comes first.
                if (file == 1)
                    inLargeFile.signal();
            };

            bool handedOver = false;
            reader->read ({ small, large }, [&] (std::vector<ReadRinFile>) { handedOver = true; });
            // wait (0) only polls, so the message loop keeps turning while the worker gets there.
            expect (pumpUntil ([&] { return inLargeFile.wait (0); }, 5000), how + ": the large file is being read");
            // With a whole read of 2000 ms this waits 300 ms and the limit below is 500 ms; with
            // 800 ms both are 200 ms.
            pumpFor (juce::jmin (300, wholeRead / 4)); // well inside its read

            expect (reader->isThreadRunning(), how + ": still reading");
            const auto before = juce::Time::getMillisecondCounter();

            if (cancelled)
            {
                juce::TextButton* cancel = nullptr;

                if (auto* box = progressWindow())
                    for (auto* child : box->getChildren())
                        if (auto* button = dynamic_cast<juce::TextButton*> (child))
                            cancel = button;

                expect (cancel != nullptr && cancel->getButtonText() == "Cancel",
                        how + ": the progress window shows Cancel");

                if (cancel != nullptr)
                    clickThroughWindow (*progressWindow(), *cancel);

                pumpUntil ([&] { return ! reader->isThreadRunning() && progressWindow() == nullptr; }, 20000);
            }
            else
            {
                // The destructor asks the worker to stop and waits for it, so the time measured
                // below covers the whole stop.
                reader.reset();
            }

            const auto took = (int) (juce::Time::getMillisecondCounter() - before);
            logMessage (how + ": the reader ended " + juce::String (took) + " ms after being asked");

            // A bound, not a figure: the read of the file under way is broken off, not finished.
            expect (took < wholeRead / 4, how + ": " + juce::String (took) + " ms");
            expect (reader == nullptr || ! reader->isThreadRunning(), how);
            expect (progressWindow() == nullptr, how + ": the progress window has gone");
            // A hand-over would arrive on the message thread, so the loop runs on a little to let
            // a late one show itself.
            pumpFor (50);
            expect (! handedOver, how + ": nothing is handed over");
        }
    }
};

// Constructing a juce::UnitTest registers it, so this one object is enough for the runner to find
// the test.
static RinFilesReaderTest rinFilesReaderTest;
} // namespace ondara::testing
