/*
 * Exercises the program's start-up and quit logic without starting the program: it calls the
 * static functions of Application directly and builds main windows of its own. The checks run in
 * sequence within one runTest and share a fixture, which supplies the folder and the session file,
 * and one command manager, which each window receives. Session state travels through the stored
 * file, so a check writes it, calls the function and reads it back with a new UserSession. Steps
 * that depend on the message loop are followed by pumping it.
 */
#include "Application.h"
#include "ShellTestFixture.h"

namespace ondara::testing
{
class ApplicationTest final : public juce::UnitTest
{
public:
    ApplicationTest() : juce::UnitTest ("Application start-up and quit", "ondara") {}

    void runTest() override
    {
        // With no application object, Application::getInstance() gives null for the rest of the
        // run, so nothing below can reach a live program's window or commands.
        if (juce::JUCEApplicationBase::getInstance() != nullptr)
        {
            logMessage ("Skipped inside the running program: these tests build main windows of their own.");
            return;
        }

        ShellTestFixture fixture;

        beginTest ("only a text naming an existing absolute .rin file opens it");
        {
            const auto folder = fixture.folder.getChildFile ("files");
            folder.getChildFile ("with blanks.rin").create();
            folder.getChildFile ("plain.rin").create();
            folder.getChildFile ("upper.RIN").create();
            folder.getChildFile ("folder.rin").createDirectory();
            const auto path = [&] (const char* fileName) { return folder.getChildFile (fileName).getFullPathName(); };

            struct TextCase
            {
                juce::String text;
                juce::String expected;
            };
            // Each rejected text fails at a different step of getRinFileNamedBy. The two joined
            // paths get furthest: without the quotes they still start as an absolute path and end
            // in ".rin", and only the check for an existing file turns them down, as it does the
            // folder. "--enable-tests" and "upper.RIN" fail on the extension, the bare "plain.rin"
            // for not being absolute.
            for (const auto& c : { TextCase { path ("with blanks.rin").quoted(), path ("with blanks.rin") },
                                   TextCase { path ("plain.rin"), path ("plain.rin") },
                                   TextCase { path ("upper.RIN"), {} },
                                   TextCase { path ("folder.rin"), {} },
                                   TextCase { path ("missing.rin"), {} },
                                   TextCase { path ("plain.rin") + " " + path ("with blanks.rin").quoted(), {} },
                                   TextCase { "--enable-tests", {} },
                                   TextCase { "plain.rin", {} },
                                   TextCase { {}, {} } })
            {
                const auto file = Application::getRinFileNamedBy (c.text);
                expectEquals (file == juce::File() ? juce::String() : file.getFullPathName(), c.expected, c.text);
            }
        }

        beginTest ("a quit keeps the sign-in only when the user chose to stay signed in");
        {
            // Only the exact text "true" counts: "True" and an empty value both make the quit
            // clear the sign-in.
            for (const auto& [persist, kept] : { std::pair<juce::String, bool> { "true", true },
                                                 { "True", false },
                                                 { "false", false },
                                                 { "", false } })
            {
                // Written anew for each case, because a case that is not kept clears the user ID
                // and token.
                fixture.writeSession ("42", "secret-token");
                {
                    // storeSessionAtQuit opens a UserSession of its own, so the flag must be
                    // written to the file before that call.
                    UserSession session;
                    UserSession::setChildText (*session.session, "ShouldPersist", persist);
                    session.write();
                }

                Application::storeSessionAtQuit ("window state");

                const UserSession after;
                expectEquals (after.getUserId(), kept ? juce::String ("42") : juce::String(), persist);
                expectEquals (after.getSessionToken(), kept ? juce::String ("secret-token") : juce::String(), persist);
                expectEquals (after.getLastWindowPosition(), juce::String ("window state"), persist);
            }

            fixture.sessionFile().deleteFile();
        }

        // Declared outside the blocks so that it outlives every window using it. Nothing here
        // registers commands on it directly; they arrive through the windows, so the menu checks
        // need a window to be built first.
        juce::ApplicationCommandManager commands;

        beginTest ("the window is centred on the first start and cannot shrink below half its size");
        {
            MainWindow window ("Mirola Ondara", commands);
            window.restorePosition ({});
            const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
            // For example, a 1200 wide window on a 1920 wide display at x 0 belongs at 360. The
            // whole display area counts, not the part left free by task bars.
            expectEquals (window.getX(), area.getX() + (area.getWidth() - window.getWidth()) / 2);
            expectEquals (window.getY(), area.getY() + (area.getHeight() - window.getHeight()) / 2);
            expectEquals (window.getName(), juce::String ("Mirola Ondara"));

            const auto* limits = window.getConstrainer();
            expectEquals (limits->getMinimumWidth(), window.getWidth() / 2);
            expectEquals (limits->getMinimumHeight(), window.getHeight() / 2);
            expectEquals (limits->getMaximumWidth(), 10000);
        }

        beginTest ("the menu bar holds File, Edit, View and Help, made of command items");
        {
            MainWindow window ("Mirola Ondara", commands);
            Application::MainMenuModel model;
            expect (model.getMenuBarNames() == juce::StringArray ({ "File", "Edit", "View", "Help" }));

            auto itemsOf = [&] (const char* menuName)
            {
                juce::Array<int> ids;
                const auto menu = Application::MainMenuModel::buildMenu (menuName, &commands);
                // Separators are listed as 0, the same value buildMenu uses for them, so order and
                // grouping are compared in one go.
                for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                    ids.add (it.getItem().isSeparator ? 0 : it.getItem().itemID);
                return ids;
            };

            // The numbers are written out rather than taken from the command constants, so a
            // changed ID fails here as well as a moved item.
            expect (itemsOf ("File") == juce::Array<int> ({ 768, 0, 769, 770, 0, 771, 0, 772 }));
            expect (itemsOf ("Edit") == juce::Array<int> ({ 1285 }));
            expect (itemsOf ("View") == juce::Array<int> ({ 1285, 1286, 1287, 1289, 1297, 1298 }));
            expect (itemsOf ("Help") == juce::Array<int> ({ 1298 }));
            expect (itemsOf ("Window").isEmpty());

            // The Command key of the shortcuts is Ctrl where there is none.
            const auto saveKeys = commands.getKeyMappings()->getKeyPressesAssignedToCommand (769);
            expect (saveKeys.contains (juce::KeyPress ('s', juce::ModifierKeys::commandModifier, 0)));
#if ! JUCE_MAC
            expect (juce::ModifierKeys::commandModifier == juce::ModifierKeys::ctrlModifier);
#endif

            const auto view = Application::MainMenuModel::buildMenu ("View", &commands);
            juce::PopupMenu::MenuItemIterator it (view);
            // The iterator starts before the first item, so one step is needed before getItem().
            it.next();
            expectEquals (it.getItem().text, juce::String ("Show Editor"));
        }

        beginTest ("quitting asks the editor to save; Cancel keeps the window and the session file");
        {
            MainWindow window ("Mirola Ondara", commands);
            window.setVisible (true);
            // Moved only once visible, since the window records its restorable position while it
            // is showing.
            window.setTopLeftPosition (40, 30);
            pumpFor (50);
            ShellTestFixture::makeEditorModified (*window.mainComponent);

            const auto before = fixture.sessionFile().loadFileAsString();
            // The answer is arranged beforehand because runQuitSequence does not return until the
            // save prompt is answered. 0 cancels; the 2 used further down lets the quit go on.
            ShellTestFixture::answerNextBox (0);
            expect (! Application::runQuitSequence (&window));
            expectEquals (fixture.sessionFile().loadFileAsString(), before, "nothing stored");

            ShellTestFixture::answerNextBox (2);
            expect (Application::runQuitSequence (&window));

            const auto stored = UserSession().getLastWindowPosition();
            expect (stored.isNotEmpty());

            expect (stored.startsWith ("40 30 "), stored);

            MainWindow next ("Mirola Ondara", commands);
            next.setVisible (true);
            next.restorePosition (stored);
            pumpFor (50);
            expectEquals (next.getWindowStateAsString(), stored, "the next start opens where the window was");
        }

        beginTest ("a handed-over path opens the file in the editor and shows it");
        {
            MainWindow window ("Mirola Ondara", commands);
            auto& main = *window.mainComponent;
            main.loginContainer->setVisible (false);
            // Leaves the editor for the settings page, so that the page check below proves a real
            // switch.
            main.perform (juce::ApplicationCommandTarget::InvocationInfo (1297));

            const auto file =
                ShellTestFixture::writeRinFile (fixture.folder.getChildFile ("files").getChildFile ("with blanks.rin"));
            expect (Application::openRinInMainWindow (&window, file.getFullPathName().quoted()));
            // triggerClick() only posts the click, so the page changes once the message loop has
            // run.
            expect (pumpUntil ([&] { return main.getCurrentPage() == &main.getEditor(); }));
            expectEquals (ShellTestFixture::shownPath (main), file.getFullPathName());
            expectEquals (main.getEditor().editorState.editorRin.rin.recording.title.get(), juce::String ("Test Song"));

            expect (! Application::openRinInMainWindow (&window, file.getFullPathName().replace (".rin", ".RIN")));
            expect (! Application::openRinInMainWindow (nullptr, file.getFullPathName()));
        }
    }
};

// Constructing the object adds it to JUCE's global list of unit tests, where a runner finds it.
static ApplicationTest applicationTest;
} // namespace ondara::testing
