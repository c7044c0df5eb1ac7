/*
 * Clicks through the menu bar of a real window and compares what each item did with what it should
 * do. For every item that is no separator, the test reopens the same saved file, takes snapshots,
 * clicks up to three times until the command has run, and then looks at the differences in command
 * runs, message boxes, file dialogs and loaded recordings. All passes share one window and one set
 * of counters, so a total means something only against its snapshot. Clicks and commands take
 * effect while the message loop is pumped, which is why the waits stand between the steps.
 */
#include "RealInputTestSupport.h"
#include "ShellTestFixture.h"
#include "shell/MainCommandIds.h"

namespace ondara::testing
{
/** Every item of every menu of the window's menu bar clicked once, as a user clicks it: the
    menu's name in the bar, then the item in the menu that opens. Each command runs once. */
class MenuBarClicksTest final : public juce::UnitTest
{
public:
    MenuBarClicksTest() : juce::UnitTest ("Menu bar clicks", "ondara") {}

    /** How often each command was carried out. */
    struct CountedCommands final : private juce::ApplicationCommandManagerListener
    {
        explicit CountedCommands (juce::ApplicationCommandManager& m) : manager (m) { manager.addListener (this); }
        ~CountedCommands() override { manager.removeListener (this); }

        std::map<juce::CommandID, int> counts;

    private:
        void applicationCommandInvoked (const juce::ApplicationCommandTarget::InvocationInfo& info) override
        {
            ++counts[info.commandID];
        }

        void applicationCommandListChanged() override {}

        juce::ApplicationCommandManager& manager;
    };

    void runTest() override
    {
        if (juce::JUCEApplicationBase::getInstance() != nullptr)
        {
            logMessage ("Skipped inside the running program: this test builds a main window of its own.");
            return;
        }

        ShellTestFixture fixture;
        const RealInput::ScopedWindowManager windowManager;
        const RealInput input;

        if (! input.viaX)
            logMessage ("xdotool is missing: the clicks go through the windows' peers");

        if (! windowManager.running)
            logMessage ("No window manager of this test's own (openbox missing, or another one runs)");

        beginTest ("the window shows the menu bar over the command manager");
        SignedInMenuBarWindow w (fixture);
        expect (w.signedIn);
        auto& main = w.main;
        auto& model = w.model;
        expect (w.window.getMenuBarComponent() != nullptr, "the window has a menu bar");

        const auto file =
            ShellTestFixture::writeRinFile (fixture.folder.getChildFile ("menu").getChildFile ("song.rin"));
        const auto savedAs = fixture.folder.getChildFile ("menu").getChildFile ("saved as.rin");
        // Declared after w, so that it is destroyed first and its destructor can still unregister
        // from w.commands.
        CountedCommands counted (w.commands);
        AnsweringBoxes boxes { { "Don't Save", "Don't Save", "Don't Save", "Don't Save" } };

        for (const auto& menuName : model.getMenuBarNames())
        {
            beginTest ("one click of each item of the " + menuName + " menu runs its command once");

            // This copy of the menu only supplies the list of items; the clicks go to the menu
            // that the bar itself opens.
            const auto menu = Application::MainMenuModel::buildMenu (menuName, &w.commands);

            // The iterator stays on the top level unless asked to recurse, so items inside a
            // submenu would not be visited.
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            {
                const auto& item = it.getItem();

                if (item.isSeparator)
                    continue;

                // Every item starts from the same saved file on the editor's page.
                main.getEditor().hideNewAlbumWizard();
                expect (Application::openRinInMainWindow (&w.window, file.getFullPathName()));
                pumpUntil ([&] { return main.getCurrentPage() == &main.getEditor(); }, 3000);
                pumpFor (200);

                const auto where = menuName + " > " + item.text;
                // Taken only after the file is open and the loop has been pumped, so that what the
                // reopening ran or loaded is not put down to the item.
                auto before = counted.counts;
                const auto dialogsBefore = w.dialogs.requests.size();
                const auto loadedBefore = main.getEditor().editorState.loadedRinFiles.getNumChildren();
                const auto boxesBefore = boxes.titles.size();

                // The answer must be waiting before the click, because the command asks for the
                // file as soon as it runs.
                if (item.itemID == EditorCommandIds::saveRinAs)
                    w.dialogs.answerNext ({ savedAs });

                auto* nameInBar = w.menuInBar (menuName);

                expect (nameInBar != nullptr, "the bar shows " + menuName);

                // A failed expect() only records the failure and carries on, so the null pointer
                // has to be kept from the click below.
                if (nameInBar == nullptr)
                    continue;

                // A click the loaded machine let pass unseen (no menu opened, or the item not
                // yet under the pointer when the button came up) ran nothing: the user clicks
                // again. What a click ran is counted below, however many it took.
                bool menuShown = false;

                // Looking up an id not yet counted enters it with 0, so a command that never ran
                // compares as 0 == 0 and is tried again; one run makes it 1 and ends the loop. The
                // entry also ensures that the comparison further down reaches this id and reports
                // 0 instead of 1 if all attempts fail.
                for (int attempt = 0; attempt < 3 && counted.counts[item.itemID] == before[item.itemID]; ++attempt)
                {
                    // A menu stays open only in the program that has the focus, as it has under
                    // the user's hand; a box that was open may have taken it.
                    w.window.toFront (true);
                    pumpUntil ([] { return juce::Process::isForegroundProcess(); }, 3000);
                    pumpUntil ([] { return RealInput::openMenuWindows() == 0; }, 3000);
                    input.click (*nameInBar);
                    juce::Component* shown = nullptr;
                    // The lambda stores each search result in shown, which is therefore still null
                    // if the time runs out; that attempt is then used up.
                    pumpUntil ([&] { return (shown = RealInput::findMenuItem (item.text)) != nullptr; }, 3000);

                    if (shown == nullptr)
                        continue;

                    menuShown = true;
                    pumpFor (200);
                    input.click (*shown);
                    pumpUntil ([] { return RealInput::openMenuWindows() == 0; }, 3000);
                    // Leaves time after the menu has closed for the command to arrive, and for an
                    // unwanted second run to show up in the counts. A shorter wait could also
                    // start another attempt while the first click's command is still on its way.
                    pumpFor (700);
                }

                expect (menuShown, "the menu shows " + where);

                auto after = counted.counts;

                for (auto& [id, count] : after)
                {
                    const auto was = before.count (id) > 0 ? before.at (id) : 0;
                    const auto expected = id == item.itemID ? 1 : 0;

                    // Opening the file again between the items is no click of the menu's.
                    if (id != item.itemID && id == MainCommandIds::showEditor)
                        continue;

                    // Counts run on over all items: a command clicked earlier stands at 1 before
                    // and after, a difference of 0, while this item's goes from 0 to 1.
                    expectEquals (count - was, expected, where + ": command " + juce::String (id));
                }

                expect (after.count (item.itemID) > 0, where + " ran");

                const auto newBoxes = boxes.titles.size() - boxesBefore;
                const auto newDialogs = w.dialogs.requests.size() - dialogsBefore;
                const auto newLoaded = main.getEditor().editorState.loadedRinFiles.getNumChildren() - loadedBefore;

                switch (item.itemID)
                {
                    case EditorCommandIds::newRin:
                        expectEquals (newLoaded, 1, where + ": one new recording");
                        break;
                    case EditorCommandIds::saveRin:
                        // Picks the newest title: "Don't Save|File Saved" yields "File Saved", and
                        // a single title without a bar comes back whole.
                        expectEquals (boxes.titles.joinIntoString ("|").fromLastOccurrenceOf ("|", false, false),
                                      juce::String ("File Saved"),
                                      where);
                        expectEquals (newBoxes, 1, where + ": one \"File Saved\"");
                        expectEquals (newDialogs, 0, where + ": no dialog for a saved file");
                        break;
                    case EditorCommandIds::saveRinAs:
                        expectEquals (newDialogs, 1, where + ": one question where to save");
                        expect (savedAs.existsAsFile(), where + ": the file is written");
                        savedAs.deleteFile();
                        break;
                    case EditorCommandIds::loadRin:
                        expectEquals (newDialogs, 1, where + ": one dialog");
                        break;
                    case EditorCommandIds::createAlbumFromRin:
                        expect (main.getEditor().newAlbumWizard != nullptr, where + ": the wizard opens");
                        break;
                    default:
                        expectEquals (newDialogs, 0, where);
                        break;
                }
            }
        }

        // The loop closes the wizard only at the start of a pass, so one opened by the last item
        // is closed here.
        main.getEditor().hideNewAlbumWizard();
    }
};

static MenuBarClicksTest menuBarClicksTest;
} // namespace ondara::testing
