/*
 * Opens RIN files through the editor while the read is held up on its worker thread, and checks
 * what the window, the title, the list and the saved file say afterwards. A HeldReads object keeps
 * the read waiting. A callback queued before the load runs in the message loop that the load keeps
 * going, finds the window and either presses Cancel or releases the read. It has to be queued
 * first, because the load returns only when the read has ended. The table rows give the outcome
 * expected for a cancelled, a failed and a completed read.
 */
#include "EditorTestFixture.h"
#include "RinFileOpener.h"
#include "shell/ShellTestHelpers.h"

#include <map>

namespace
{
using editorTests::EditorUnderTest;
using ondara::testing::closeAlerts;
using ondara::testing::openAlerts;
using ondara::testing::openAlertTitles;
using ondara::testing::pumpFor;

/** Holds every read back until released, or until the read is asked to stop. */
struct HeldReads
{
    // The hook is static and holds a pointer to this object, so one HeldReads may exist at a time
    // and it must outlive the load it delays.
    HeldReads()
    {
        RinFileOpener::beforeRead = [this]
        {
            // The wait times out every 5 ms to look for a stop request. Without that look a
            // cancelled read would not end, as the Cancel rows never signal the event.
            while (! release.wait (5))
                if (juce::Thread::currentThreadShouldExit())
                    return;
        };
    }

    // Clears the hook before the event it waits on is destroyed, so later loads read without
    // delay.
    ~HeldReads() { RinFileOpener::beforeRead = nullptr; }

    // Manual reset: once signalled it stays so, and a signal that comes before the wait is not
    // lost.
    juce::WaitableEvent release { true };
};

juce::AlertWindow* openingWindow()
{
    // Null is a normal answer here: the window comes up only after the quiet time and is gone once
    // the read has ended.
    for (auto* box : openAlerts())
        if (box->getName() == "Opening RIN File...")
            return box;

    return nullptr;
}
} // namespace

class RinFileOpenerTest final : public juce::UnitTest
{
public:
    RinFileOpenerTest() : juce::UnitTest ("Opening a file that reads slowly", "ondara") {}

    void runTest() override
    {
        beginTest ("a long read shows a window with Cancel while the loop runs; the read's end opens the file, "
                   "Cancel keeps the open document, a failure is said");

        EditorUnderTest t;
        const auto first = t.write ("first.rin", "First");
        // No HeldReads exists yet, so this read runs at full speed and should leave no window
        // behind.
        expectEquals (t.editor.loadRinFileWithWarnings (first, true, false), 0);
        expect (openingWindow() == nullptr);
        t.edit();

        const auto notXml = t.folder.getChildFile ("notes.rin");
        notXml.replaceWithText ("these are my notes, not a RIN file");

        // The rows share one editor and depend on their order. The first writes slow.rin and
        // cancels it, the second fails, and both must leave "First (edited)" with one listed path.
        // The third then reads the same slow.rin, which makes two.
        const struct
        {
            const char* name;
            juce::File file;
            bool cancel;
            const char* shown;
            int listed;
            const char* alerts;
        } cases[] = {
            { "cancelled", t.write ("slow.rin", "Slow"), true, "First (edited)", 1, "" },
            { "unreadable", notXml, false, "First (edited)", 1, "Could not open file" },
            { "read", t.folder.getChildFile ("slow.rin"), false, "Slow", 2, "" },
        };

        for (const auto& c : cases)
        {
            // Made anew for each row, because a released event stays signalled and would let the
            // next read through at once.
            HeldReads held;

            // What the user does once the window has been there a few turns of the loop.
            struct Watch
            {
                bool cancel = false, windowSeen = false, finished = false;
                int turnsWhileReading = 0;
                juce::WaitableEvent* release = nullptr;
            };

            // Shared ownership keeps the flags alive for a delayed callback that comes after the
            // load has returned.
            auto watch = std::make_shared<Watch>();
            watch->cancel = c.cancel;
            watch->release = &held.release;

            std::function<void()> look = [watch, &look]
            {
                if (watch->finished)
                    return;

                auto* box = openingWindow();

                // The count goes up only when the window is there: values 0 to 4 look again after
                // 5 ms, and the sixth sighting acts. This proves that the loop keeps turning while
                // the read is held.
                if (box == nullptr || watch->turnsWhileReading++ < 5)
                {
                    juce::Timer::callAfterDelay (5, look);
                    return;
                }

                watch->windowSeen = true;

                if (watch->cancel)
                    box->triggerButtonClick ("Cancel");
                else
                    watch->release->signal();
            };
            juce::MessageManager::callAsync (look);

            t.editor.loadRinFileWithWarnings (c.file, true, false);
            // Set before the pump, so that a callback still waiting on its delay returns at once
            // and queues no other.
            watch->finished = true;
            pumpFor (40);

            expect (watch->windowSeen, c.name);
            expectEquals (openAlertTitles().joinIntoString ("|"), juce::String (c.alerts), c.name);
            closeAlerts();
            expectEquals (t.shownTitle(), juce::String (c.shown), c.name);
            expectEquals (t.listedPaths().size(), c.listed, c.name);
        }

        expect (! t.modified(), "the file read is shown as read");

        beginTest ("a file opening over a long list takes it out while the window is up; Cancel, a failed read or a "
                   "save meanwhile finds it whole, in order and as edited");
        {
            // In the first two rows the old document must survive. In the third it is saved to its
            // own file while its list is out, and then replaced.
            const struct
            {
                const char* name;
                bool cancel, readable, saveMeanwhile;
                bool replaced;
            } loads[] = {
                { "cancelled", true, true, false, false },
                { "unreadable", false, false, false, false },
                { "saved meanwhile, then read", false, true, true, true },
                { "read", false, true, false, true },
            };

            for (const auto& c : loads)
            {
                EditorUnderTest u;
                const auto large = u.folder.getChildFile ("large.rin");
                expect (brvn::RinXmlEncoder::writeToFile (brvn::rinXmlTest::makeLargeDocument (1500), large));
                expectEquals (u.editor.loadRinFileWithWarnings (large, true, false), 0);
                u.edit();

                // A ValueTree copy refers to the same node, and comparing two of them compares
                // identity. The check after the load therefore proves that the very nodes came
                // back, not equal copies.
                std::vector<juce::ValueTree> before;
                for (const auto& node : u.rin.participantList.tree)
                    before.push_back (node);

                auto next = u.write ("next.rin", "Next");

                if (! c.readable)
                    next.replaceWithText ("these are my notes, not a RIN file");

                HeldReads held;
                // Starts at the full length and keeps the lowest count seen. The callback acts
                // only at 0, when the whole list has left the document.
                int smallestList = (int) before.size();
                bool windowSeen = false, finished = false;
                // Captures this row's locals by reference, so the flag and the pump after the load
                // must come before they go out of scope.
                std::function<void()> look = [&]
                {
                    if (finished)
                        return;

                    smallestList = juce::jmin (smallestList, u.rin.participantList.tree.getNumChildren());
                    auto* box = openingWindow();

                    // The user acts once the list is out.
                    if (box == nullptr || smallestList > 0)
                    {
                        juce::Timer::callAfterDelay (5, look);
                        return;
                    }

                    windowSeen = true;

                    // The save has to come before the release, while the shown list is still
                    // empty; the file is checked below for every participant.
                    if (c.saveMeanwhile)
                        expect (u.editor.saveRin (false), c.name);

                    if (c.cancel)
                        box->triggerButtonClick ("Cancel");
                    else
                        held.release.signal();
                };
                juce::MessageManager::callAsync (look);

                u.editor.loadRinFileWithWarnings (next, true, false);
                finished = true;
                pumpFor (40);
                closeAlerts();

                expect (windowSeen, c.name);
                expectEquals (u.shownTitle(), juce::String (c.replaced ? "Next" : "First Light (edited)"), c.name);
                expect (! u.state.editorRin.isReplacingLists(), c.name);
                expectEquals (u.state.selectedRinFile.get(),
                              (c.replaced ? next : large).getFullPathName(),
                              juce::String (c.name) + ": the file selected");

                // The load must put back each node in its old place and must not clear the mark of
                // the earlier edit.
                if (! c.replaced)
                {
                    std::vector<juce::ValueTree> after;
                    for (const auto& node : u.rin.participantList.tree)
                        after.push_back (node);
                    expect (after == before, juce::String (c.name) + ": the same participants in order");
                    expect (u.modified(), c.name);
                }

                // The list was empty on screen at the time of the save, so a full count here shows
                // that the save did not write just what the document then held.
                if (c.saveMeanwhile)
                {
                    const auto saved = brvn::RinXmlDecoder::decodeFile (large);
                    expectEquals (saved.rin.participantList.tree.getNumChildren(), (int) before.size(), c.name);
                    expectEquals (saved.rin.recording.title.get(), juce::String ("First Light (edited)"), c.name);
                }

                // Edits are followed again.
                u.rin.participantList.tree.getChild (0).setProperty (brvn::ParticipantIds::name, "Someone", nullptr);
                // This tells most in the replaced rows, as the other rows were already found
                // modified above.
                expect (u.modified(), c.name);
            }
        }

        beginTest ("a file's participants come numbered by place, their studio and publisher references following");
        {
            EditorUnderTest numbered;
            const auto file = numbered.folder.getChildFile ("people.rin");
            expect (brvn::RinXmlEncoder::writeToFile (brvn::rinXmlTest::makeLargeDocument (3), file));
            expectEquals (numbered.editor.loadRinFileWithWarnings (file, true, false), 0);

            const auto list = numbered.state.editorRin.rin.participantList.tree;
            // Maps name and number to the place in the list. A participant X in fourth place is
            // found under X and "4", and a reference to X must carry that same "4".
            std::map<std::pair<juce::String, juce::String>, int> places;
            int references = 0;

            for (int i = 0; i < list.getNumChildren(); ++i)
            {
                const auto node = list.getChild (i);
                expectEquals (node[brvn::ParticipantIds::order_index].toString(), juce::String (i + 1));
                places[{ node[brvn::ParticipantIds::name].toString(), juce::String (i + 1) }] = i;
            }

            for (const auto& participant : list)
            {
                // The second half of the condition is true whenever it is reached; it is there to
                // count the references that have a name.
                for (const auto& reference : participant.getChildWithName (brvn::ParticipantIds::PUBLISHER_REF_LIST))
                    if (reference[brvn::PublisherRefIds::name].toString().isNotEmpty() && ++references > 0)
                        expect (places.count ({ reference[brvn::PublisherRefIds::name].toString(),
                                                reference[brvn::PublisherRefIds::order_index].toString() })
                                    > 0,
                                reference.toXmlString());

                for (const auto& role : participant.getChildWithName (brvn::ParticipantIds::ROLE_LIST))
                {
                    // A role without a studio gives an invalid tree, whose properties read as
                    // empty, so the name check passes over it.
                    const auto studio = role.getChildWithName (brvn::StudioRefIds::STUDIO_REF);

                    if (studio[brvn::StudioRefIds::name].toString().isNotEmpty() && ++references > 0)
                        expect (places.count ({ studio[brvn::StudioRefIds::name].toString(),
                                                studio[brvn::StudioRefIds::order_index].toString() })
                                    > 0,
                                studio.toXmlString());
                }
            }

            // Guards against an empty success: with no references the loops above would have
            // checked nothing.
            expect (list.getNumChildren() > 3 && references > 0, juce::String (references) + " references");
            expect (! numbered.modified(), "the numbers are the file's as read, not an edit");
        }
    }
};

// Constructing the object enters it in the list of tests that JUCE's runner goes through.
static RinFileOpenerTest rinFileOpenerTest;
