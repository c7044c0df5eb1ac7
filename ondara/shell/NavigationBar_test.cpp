/*
 * Clicks through a NavigationBar and measures it at several heights. A click travels from the
 * button through the command manager to PageHandler::perform, which logs the command and lights
 * one entry; the tests then read the log and the buttons' toggle states. The subtests share one
 * bar and one handler, so each starts with the size, the lit entry and the log the one before it
 * left.
 */
#include "NavigationBar.h"
#include "MainCommandIds.h"
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace ondara::testing
{
class NavigationBarTest final : public juce::UnitTest
{
public:
    NavigationBarTest() : juce::UnitTest ("Navigation bar", "ondara") {}

    /** The page handler as the main component has it: it lights the entry of the page it
        shows, or, when the page may not change, puts the previous entry back. */
    struct PageHandler : public juce::ApplicationCommandTarget
    {
        explicit PageHandler (NavigationBar& b) : bar (b) {}

        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }

        void getAllCommands (juce::Array<juce::CommandID>& ids) override
        {
            for (auto& entry : bar.getEntries())
                ids.add (entry.commandId);
        }

        void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override
        {
            info.setInfo (juce::String (id), {}, "View", 0);
        }

        bool perform (const InvocationInfo& info) override
        {
            invoked.add (info.commandID);

            for (auto& entry : bar.getEntries())
            {
                if (entry.commandId != info.commandID)
                    continue;

                // A refused change relights the button stored by the last accepted command, so one
                // command must have gone through before refuse is set: current is null until then.
                const auto* shown = refuse ? current : entry.button;
                current = const_cast<juce::Button*> (shown);
                // Without a notification the change of state does not count as another click,
                // which would send the command again.
                current->setToggleState (true, juce::dontSendNotification);
            }

            return true;
        }

        NavigationBar& bar;
        juce::Array<juce::CommandID> invoked;
        juce::Button* current = nullptr;
        bool refuse = false;
    };

    void runTest() override
    {
        juce::ApplicationCommandManager commands;
        NavigationBar bar (commands);
        PageHandler handler (bar);
        commands.registerAllCommandsForTarget (&handler);
        // With a fixed first target the manager finds the handler whatever component has the
        // keyboard focus.
        commands.setFirstCommandTarget (&handler);
        bar.setSize (200, 800);

        beginTest ("each entry invokes its page's command at once, also the entry of the page already shown");
        {
            const juce::CommandID expected[] = { 1285, 1286, 1287, 1288, 1289, 1297, 1298 };
            auto entries = bar.getEntries();
            expectEquals ((int) entries.size(), 7);

            for (size_t i = 0; i < entries.size(); ++i)
            {
                expectEquals (entries[i].commandId, expected[i]);
                entries[i].button->triggerClick();
                // triggerClick only posts the click, so messages must be dispatched before the
                // handler's log can be read.
                brvn::testing::pumpFor (20);
                expectEquals (handler.invoked.getLast(), expected[i]);
                expect (entries[i].button->getToggleState());
            }

            // Emptied so that a count of one proves a single invocation, neither none nor two.
            handler.invoked.clear();
            bar.helpButton.triggerClick();
            brvn::testing::pumpFor (20);
            expectEquals (handler.invoked.size(), 1);
            expect (bar.helpButton.getToggleState());
        }

        beginTest ("a page that may not be left keeps its entry lit and the clicked one off");
        {
            bar.editorButton.triggerClick();
            brvn::testing::pumpFor (20);
            // Set only after the editor click has been handled, since a refusal relights whichever
            // entry was accepted last.
            handler.refuse = true;
            bar.settingsButton.triggerClick();
            brvn::testing::pumpFor (20);
            handler.refuse = false;

            expect (bar.editorButton.getToggleState());
            expect (! bar.settingsButton.getToggleState());
        }

        beginTest ("a bar too low for the whole column still gives every entry a readable height");
        {
            // Full height: 50 px entries 10 px apart from y 165; lower, they shrink alike and
            // then move up into the logo's room, never below 30 px.
            for (const auto& [barHeight, entryHeight, firstTop] :
                 { std::tuple { 700, 50, 165 }, std::tuple { 490, 33, 165 }, std::tuple { 400, 30, 140 } })
            {
                bar.setSize (200, barHeight);
                auto entries = bar.getEntries();
                const auto where = juce::String (barHeight) + " px";
                expectEquals (entries.front().button->getY(), firstTop, where);

                for (size_t i = 0; i < entries.size(); ++i)
                {
                    expectEquals (entries[i].button->getHeight(), entryHeight, where);
                    expectEquals (entries[i].button->getWidth(), 200);

                    // Entries may touch: at 400 px, seven of 30 px from y 140 end at 350, exactly
                    // the limit of 400 - 50, which leaves nothing for gaps.
                    if (i > 0)
                        expect (entries[i].button->getY() >= entries[i - 1].button->getBottom(), where);
                }

                expect (entries.back().button->getBottom() <= barHeight - 50, where);
            }

            // The bar still has the last case's size, 200 by 400: the strip takes the right 30 px
            // over the full height.
            expectEquals (bar.edgeStrip.getBounds().toString(), juce::String ("170 0 30 400"));
        }

        beginTest ("clicks on the edge strip reach the entry under it");
        {
            bar.setSize (200, 800);
            // getComponentAt finds nothing in an invisible component. The x of 190 used below lies
            // inside the strip's 170 to 200.
            bar.setVisible (true);
            auto* hit = bar.getComponentAt (190, bar.editorButton.getY() + 10);
            expect (hit == &bar.editorButton || bar.editorButton.isParentOf (hit));
            expect (bar.logo.isValid());
        }
    }
};

static NavigationBarTest navigationBarTest;
} // namespace ondara::testing
