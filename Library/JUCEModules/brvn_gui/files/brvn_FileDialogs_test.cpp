/*
 * Drives the program's own file dialog in a real window and checks which files it hands back. A
 * test block opens the dialog through Shown, which turns the native dialog off and records the
 * callback's files and call count. Input then goes in as peer events from WindowInput or as key
 * presses given straight to a component. The tests share the message loop with the dialog, so they
 * pump it after input and before reading a result. The blocks work on one temporary folder holding
 * a.rin, b.rin and sub/deep.rin, and the row lookups depend on those three top entries.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
class FallbackFileDialogTest final : public juce::UnitTest
{
public:
    FallbackFileDialogTest() : juce::UnitTest ("Fallback file dialog", "brvn_gui") {}

    /** The program's own dialog window now on the screen, if any. */
    static juce::DialogWindow* findDialogWindow()
    {
        // Searches the desktop's top-level components and tells this dialog from other dialog
        // windows by the type of its content. The pointer is not owned and is null when no such
        // window is open, so callers look it up again rather than trust an old one.
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = dynamic_cast<juce::DialogWindow*> (desktop.getComponent (i)))
                if (dynamic_cast<FallbackFileDialog*> (window->getContentComponent()) != nullptr)
                    return window;

        return nullptr;
    }

    /** Input as the window system delivers it, through the dialog window's own peer. */
    struct WindowInput
    {
        juce::Component& window;
        // Event time starts at the present and only moves forward, 10 ms for an event and 1000 ms
        // more before a click, whatever the real clock does meanwhile.
        juce::int64 time = juce::Time::currentTimeMillis();

        // The position is given in the target's own coordinates and converted to the window's,
        // which is what the peer expects. An empty button set means a move or a release, depending
        // on what was held before. Without a peer nothing is sent.
        void mouse (juce::Component& target, juce::Point<int> at, juce::ModifierKeys buttons)
        {
            if (auto* peer = window.getPeer())
                peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                        window.getLocalPoint (&target, at).toFloat(),
                                        buttons,
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation,
                                        time += 10);
        }

        void click (juce::Component& target, juce::Point<int> at)
        {
            time += 1000; // never a double click with the last one
            // The first event moves the pointer onto the target with no button held, the second
            // presses, and the third releases, which completes the click.
            mouse (target, at, {});
            mouse (target, at, juce::ModifierKeys::leftButtonModifier);
            mouse (target, at, {});
            // Lets the messages that the click has queued run before the caller looks at the
            // result.
            brvn::testing::pumpFor (40);
        }

        void click (juce::Component& target) { click (target, target.getLocalBounds().getCentre()); }

        // Goes through the peer, so the key reaches whichever component has the focus.
        // Shown::typePath and pressReturn avoid this by calling the box directly.
        void key (const juce::KeyPress& key)
        {
            if (auto* peer = window.getPeer())
                peer->handleKeyPress (key);
            brvn::testing::pumpFor (20);
        }
    };

    /** Shows the fallback dialog for the request as the program does, and keeps what it gives. */
    struct Shown
    {
        // The request is a copy, so the native dialog can be switched off here for each test. The
        // callback keeps a pointer to this object, which therefore must stay where it is until the
        // dialog has answered.
        explicit Shown (FileDialogRequest request)
        {
            request.useNativeDialog = false;
            FileDialogs::showAsync (request,
                                    [this] (const juce::Array<juce::File>& files)
                                    {
                                        results = files;
                                        ++calls;
                                    });
            // The window may appear on a later turn of the message loop. If it has not come within
            // 3 seconds, window and dialog stay null.
            brvn::testing::pumpUntil ([] { return findDialogWindow() != nullptr; }, 3000);
            window = findDialogWindow();

            if (window != nullptr)
            {
                dialog = dynamic_cast<FallbackFileDialog*> (window->getContentComponent());
                window->setTopLeftPosition (20, 20); // clear of the screen's middle, where the pointer rests
                brvn::testing::pumpFor (50);
            }
        }

        ~Shown()
        {
            // Asks the desktop instead of the stored pointer, because the window may already be
            // gone after an answer. A dialog that is still open is ended with result 0.
            if (findDialogWindow() != nullptr)
                window->exitModalState (0);

            // Waits for the window to go, so that the next Shown does not find this one and no
            // late callback writes into a destroyed object.
            brvn::testing::pumpUntil ([] { return findDialogWindow() == nullptr; }, 3000);
        }

        // Waits for the callback, not for the window to vanish. A cancel counts too, since it also
        // calls back, with no files; false means that no answer came in 3 seconds.
        bool closed()
        {
            return brvn::testing::pumpUntil ([this] { return calls > 0; }, 3000);
        }

        /** The list, once it has read the folder. */
        juce::ListBox& list()
        {
            // The browser offers its list only as one of its child components, so it is found by
            // type. The first child is just a starting value, and the loop replaces it with a
            // ListBox child wherever that stands.
            auto* box = dynamic_cast<juce::ListBox*> (dialog->browser.getChildComponent (0));

            for (auto* child : dialog->browser.getChildren())
                if (auto* found = dynamic_cast<juce::ListBox*> (child))
                    box = found;

            // The folder is read in the background. Three rows are what the test folder shows:
            // sub, a.rin and b.rin. A folder with fewer entries would use up the whole wait.
            brvn::testing::pumpUntil ([box] { return box->getModel()->getNumRows() >= 3; }, 3000);
            return *box;
        }

        /** The list's row of a file name (the list's own order, folders included). */
        int rowOf (const juce::String& name)
        {
            auto& box = list();

            for (int row = 0; row < box.getModel()->getNumRows(); ++row)
            {
                // Selecting a row makes the dialog write that row's name into the file name box,
                // and the box is then compared with the wanted name. The search therefore changes
                // the selection as it goes.
                box.selectRow (row);

                if (dialog->getFileNameBox().getText() == name)
                {
                    // Leaves no row selected, so a caller starts from an empty selection. Look
                    // rows up before selecting any, or this clears them.
                    box.deselectAllRows();
                    return row;
                }
            }

            return -1;
        }

        /** A click into the box, then the keys straight to it: with no window manager the
            virtual display may hand the keyboard to another window between two keys. */
        void typePath (const juce::String& text)
        {
            auto& box = dialog->getFileNameBox();
            WindowInput { *window }.click (box);
            box.grabKeyboardFocus();

            // Sends one key press for each character, with the character itself as the text to
            // insert, so capitals, slashes and quotes need no modifier keys.
            for (auto c : text)
                box.keyPressed (juce::KeyPress ((int) c, juce::ModifierKeys(), c));

            brvn::testing::pumpFor (30);
        }

        /** Return in the box; the box hands it on through the message queue, so this waits
            until everything queued before it has been delivered. */
        void pressReturn()
        {
            dialog->getFileNameBox().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            // The flag is shared with the queued call, so it still exists if the wait gives up and
            // this method returns before the call runs.
            auto delivered = std::make_shared<bool> (false);
            juce::MessageManager::callAsync ([delivered] { *delivered = true; });
            brvn::testing::pumpUntil ([delivered] { return *delivered; }, 3000);
            brvn::testing::pumpFor (30);
        }

        // Neither pointer is owned. Both are null if the dialog never appeared, and neither is to
        // be relied on once it has closed.
        juce::DialogWindow* window = nullptr;
        FallbackFileDialog* dialog = nullptr;
        // Empty results mean a cancel only when calls is above 0; while calls is 0 the dialog has
        // not answered yet.
        juce::Array<juce::File> results;
        int calls = 0;
    };

    // Joins the bare names in the order given, for example "a.rin,b.rin", so one comparison checks
    // the number, the order and the names, and a failure is readable.
    static juce::String names (const juce::Array<juce::File>& files)
    {
        juce::StringArray list;
        for (const auto& f : files)
            list.add (f.getFileName());
        return list.joinIntoString (",");
    }

    void runTest() override
    {
        const brvn::testing::TemporaryFolder temporary ("fallback-dialog");
        const auto& folder = temporary.getFolder();
        const auto sub = folder.getChildFile ("sub");
        sub.createDirectory();
        const auto a = folder.getChildFile ("a.rin"), b = folder.getChildFile ("b.rin");
        const auto deep = sub.getChildFile ("deep.rin");

        // The tests compare names and paths, so all three files can hold the same tiny text.
        for (const auto& f : { a, b, deep })
            f.replaceWithText ("<RIN/>");

        using Mode = FileDialogRequest::Mode;

        beginTest ("a typed path and Return choose the file, also where several may be chosen; a folder is opened");
        {
            struct Case
            {
                Mode mode;
                bool multiple;
                juce::String typed;
                juce::String chosen; // full path; "" keeps the dialog open
            };

            // The bare "b.rin" is looked up in the shown folder, and the fourth case needs its
            // outer blanks and quotes removed to give sub/deep.rin. A missing file is refused when
            // opening, but "new.rin" is accepted when saving. In chooseFolder mode a typed folder
            // is the answer itself, while the openFiles test further down enters it.
            const Case cases[] = {
                { Mode::openFiles, false, deep.getFullPathName(), deep.getFullPathName() },
                { Mode::openFiles, true, deep.getFullPathName(), deep.getFullPathName() },
                { Mode::openFiles, true, "b.rin", b.getFullPathName() },
                { Mode::openFiles, true, "  \"sub/deep.rin\" ", deep.getFullPathName() },
                { Mode::openFiles, true, folder.getChildFile ("missing.rin").getFullPathName(), {} },
                { Mode::saveFile, false, "new.rin", folder.getChildFile ("new.rin").getFullPathName() },
                { Mode::chooseFolder, false, sub.getFullPathName(), sub.getFullPathName() },
            };

            for (const auto& c : cases)
            {
                // Each case gets a fresh dialog. Its destructor runs at the end of the turn, also
                // on continue, so a dialog that stayed open is closed before the next one is
                // shown.
                Shown shown ({ c.mode, "Pick", folder, "*.rin", c.multiple });

                if (shown.dialog == nullptr)
                {
                    expect (false, "no dialog window");
                    continue;
                }

                // JUCE's file browser makes this box read-only by default when several files may
                // be chosen, which would make typing a path impossible.
                expect (! shown.dialog->getFileNameBox().isReadOnly(), c.typed);
                shown.typePath (c.typed);
                shown.pressReturn();

                if (c.chosen.isEmpty())
                {
                    // Gives a wrong, late answer time to arrive before the call count is checked.
                    brvn::testing::pumpFor (100);
                    expectEquals (shown.calls, 0, "stays open: " + c.typed);
                    expect (shown.dialog->messageLabel.getText().startsWith ("No such file: "));
                    continue;
                }

                expect (shown.closed(), c.typed);
                expectEquals (shown.results.size(), 1, c.typed);
                expectEquals (shown.results[0].getFullPathName(), c.chosen, c.typed);
                // The answer can arrive while the window object still exists, so a hidden window
                // counts as closed.
                expect (findDialogWindow() == nullptr || ! findDialogWindow()->isShowing(), "the dialog closes");
            }

            // Also where the display took the focus from the dialog's window just before Return:
            // the box's focus loss hands the typed path to its value on a later turn, which
            // must not bring the path back once the folder is opened.
            for (const auto windowLostTheFocus : { false, true })
            {
                Shown shown ({ Mode::openFiles, "Pick", folder, "*.rin", true });
                shown.typePath (sub.getFullPathName());

                // What the box hears when the display gives the focus to another window.
                if (windowLostTheFocus)
                    shown.dialog->getFileNameBox().focusLost (juce::Component::focusChangedDirectly);

                shown.pressReturn();
                brvn::testing::pumpFor (50);
                const auto when = windowLostTheFocus ? "after the window lost the focus" : "with the focus";
                expect (shown.dialog->browser.getRoot() == sub, juce::String ("a typed folder is opened ") + when);
                expectEquals (shown.dialog->getFileNameBox().getText(), juce::String(), when);
                expectEquals (shown.calls, 0);

                // The open button reads what was typed as Return does.
                shown.typePath ("deep.rin");
                // The bare name also proves that the folder changed: deep.rin lies in sub, so it
                // would not be found from the first folder.
                WindowInput { *shown.window }.click (shown.dialog->confirmButton);
                expect (shown.closed(), when);
                expectEquals (names (shown.results), juce::String ("deep.rin"), when);
            }
        }

        beginTest ("the list: two files clicked then Open give both; Return on one chooses it; Escape cancels");
        {
            {
                Shown shown ({ Mode::openFiles, "Pick", folder, "*.rin", true });
                auto& list = shown.list();
                WindowInput input { *shown.window };
                // Gives the middle of a row relative to the list's own top left corner, as
                // WindowInput::click expects for its target.
                auto rowCentre = [&list] (int row) { return list.getRowPosition (row, true).getCentre(); };

                // The second row joins the selection as a Ctrl+click adds it.
                const auto rowA = shown.rowOf ("a.rin"), rowB = shown.rowOf ("b.rin");
                input.click (list, rowCentre (rowA));
                // The first flag stops the list from scrolling, and the second, false, keeps the
                // row already selected.
                list.selectRow (rowB, true, false);
                brvn::testing::pumpFor (30);
                expectEquals (shown.dialog->getFileNameBox().getText(), juce::String ("a.rin, b.rin"));
                input.click (shown.dialog->confirmButton);
                expect (shown.closed());
                expectEquals (names (shown.results), juce::String ("a.rin,b.rin"));
            }
            {
                Shown shown ({ Mode::openFiles, "Pick", folder, "*.rin", false });
                auto& list = shown.list();
                WindowInput input { *shown.window };
                input.click (shown.dialog->confirmButton);
                expectEquals (shown.calls, 0, "nothing chosen yet: the dialog says so and stays");
                expect (shown.dialog->messageLabel.getText().isNotEmpty());
                // Return on a file of the list opens it, as a double click does.
                input.click (list, list.getRowPosition (shown.rowOf ("b.rin"), true).getCentre());
                // The key goes straight to the list, so the test does not depend on which window
                // holds the keyboard.
                list.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
                expect (shown.closed());
                expectEquals (names (shown.results), juce::String ("b.rin"));
            }
            {
                Shown shown ({ Mode::openFiles, "Pick", folder, "*.rin", false });
                WindowInput { *shown.window }.key (juce::KeyPress (juce::KeyPress::escapeKey));
                expect (shown.closed());
                // A cancel still calls back exactly once, with an empty array, so a caller waiting
                // for an answer gets one.
                expectEquals (shown.calls, 1);
                expect (shown.results.isEmpty());
            }
        }

        beginTest ("saving over a file: Return on the question keeps the file, a click on Replace replaces it");
        {
            // Finds the question by its title. It must also be showing, because a box that is
            // closing can still be on the desktop for a moment.
            auto question = []() -> juce::AlertWindow*
            {
                auto& desktop = juce::Desktop::getInstance();

                for (int i = 0; i < desktop.getNumComponents(); ++i)
                    if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
                        if (box->getName() == "Replace the file?" && box->isShowing())
                            return box;

                return nullptr;
            };

            // a.rin exists, so Return brings up the question instead of an answer, unlike
            // "new.rin" above.
            Shown shown ({ Mode::saveFile, "Save", folder, "*.rin", false });
            shown.typePath ("a.rin");
            shown.pressReturn();
            expect (brvn::testing::pumpUntil ([&] { return question() != nullptr; }, 3000), "asked");

            if (auto* box = question())
                WindowInput { *box }.key (juce::KeyPress (juce::KeyPress::returnKey));

            brvn::testing::pumpUntil ([&] { return question() == nullptr; }, 3000);
            expect (question() == nullptr, "Return closed the question");
            expectEquals (shown.calls, 0, "the dialog stays open, the file is kept");

            // The name is still in the box after the refusal, so Return alone asks the question
            // again.
            shown.pressReturn();
            expect (brvn::testing::pumpUntil ([&] { return question() != nullptr; }, 3000), "asked again");

            if (auto* box = question())
            {
                // The button is found by its text, so a changed label makes the check below fail
                // instead of clicking something else.
                juce::TextButton* replace = nullptr;

                for (auto* child : box->getChildren())
                    if (auto* button = dynamic_cast<juce::TextButton*> (child))
                        if (button->getButtonText() == "Replace")
                            replace = button;

                expect (replace != nullptr);

                if (replace != nullptr)
                    WindowInput { *box }.click (*replace); // the box is gone after this
            }

            expect (shown.closed());
            expectEquals (names (shown.results), juce::String ("a.rin"));
        }

        beginTest ("typed paths: \"~\" is the home folder, a relative path starts in the shown folder");
        {
            const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
            // Only a leading "~" turns to the home folder; the folder argument then plays no part.
            // An absolute path ignores it as well: a.rin's full path gives a.rin even with sub as
            // the base.
            expect (FallbackFileDialog::resolveTypedPath ("~/x.rin", folder) == home.getChildFile ("x.rin"));
            expect (FallbackFileDialog::resolveTypedPath ("~", folder) == home);
            expect (FallbackFileDialog::resolveTypedPath ("sub/deep.rin", folder) == deep);
            expect (FallbackFileDialog::resolveTypedPath (a.getFullPathName(), sub) == a);
        }
    }
};

// JUCE's UnitTest adds itself to the list of tests when constructed, so this object is what makes
// the test run.
static FallbackFileDialogTest fallbackFileDialogTest;
} // namespace brvn
