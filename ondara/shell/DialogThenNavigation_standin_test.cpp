#include "RealInputTestSupport.h"
#include "ShellTestFixture.h"
#include "shell/MainCommandIds.h"

namespace ondara::testing
{
/** The program's own file dialog opened from the menu bar and closed as a user closes it
    (Escape, Cancel, a typed file chosen with Open, a file double-clicked in the list); then one
    click on a navigation entry shows its page, as it does before any dialog. */
class DialogThenNavigationTest final : public juce::UnitTest
{
public:
    DialogThenNavigationTest() : juce::UnitTest ("One click after the file dialog", "ondara") {}

    /** The program's own file dialog on screen, if one shows. Asked of the windows, not of the
        display, as it is asked while the clicks go to the dialog (see RealInput::isShown). */
    static brvn::FallbackFileDialog* shownDialog()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* window = dynamic_cast<juce::DialogWindow*> (desktop.getComponent (i));
                window != nullptr && RealInput::isShown (*window))
                if (auto* dialog = dynamic_cast<brvn::FallbackFileDialog*> (window->getContentComponent()))
                    return dialog;

        return nullptr;
    }

    /** One xdotool command, made when it is due from the dialog as it then stands on screen. */
    using Step = std::function<juce::StringArray (brvn::FallbackFileDialog&)>;

    /** Closes the dialog once it shows, from inside its modal loop, through xdotool's keys and
        pointer: the steps run one after another while the dialog shows. */
    struct DialogCloser final : private juce::Timer
    {
        explicit DialogCloser (std::vector<Step> s) : pending (std::move (s)) { startTimer (50); }
        ~DialogCloser() override
        {
            stopTimer();
            process.waitForProcessToFinish (5000);
        }

        void timerCallback() override
        {
            auto* dialog = shownDialog();

            // A user sees the dialog before answering it: placed by the window manager, its
            // folder listed, the focus in it.
            if (dialog == nullptr)
                return;

            // With the window manager's frame around it.
            const auto shown = dialog->getTopLevelComponent()->getScreenBounds().expanded (4, 30);
            area = area.isEmpty() ? shown : area.getUnion (shown);

            if (++ticksShown < 20 || process.isRunning())
                return;

            started = true;

            if (pending.empty())
                return;

            const auto command = joined ({ "xdotool" }, pending.front() (*dialog));
            process.start (command, 0);
            pending.erase (pending.begin());
        }

        std::vector<Step> pending;
        juce::Rectangle<int> area;
        juce::ChildProcess process;
        int ticksShown = 0;
        bool started = false;
    };

    static juce::StringArray joined (juce::StringArray a, const juce::StringArray& b)
    {
        a.addArray (b);
        return a;
    }

    /** A click at a point of the component, placed in its window as the X server has it: the
        framework learns where the window manager put a new window only some time later. */
    static juce::StringArray clickAt (juce::Component& target, juce::Point<int> position, bool twice = false)
    {
        auto* peer = target.getPeer();

        if (peer == nullptr)
            return { "sleep", "0" };

        const auto at = peer->getComponent().getLocalPoint (&target, position);
        return { "mousemove",
                 "--window",
                 juce::String ((juce::pointer_sized_uint) peer->getNativeHandle()),
                 juce::String (at.x),
                 juce::String (at.y),
                 "sleep",
                 "0.25",
                 "click",
                 "--repeat",
                 twice ? "2" : "1",
                 "--delay",
                 "120",
                 "1" };
    }

    static juce::StringArray clickAt (juce::Component& target)
    {
        return clickAt (target, target.getLocalBounds().getCentre());
    }

    /** The share of the area's pixels that the screen shows otherwise than the window draws
        them now; 1 when the screen cannot be read. */
    static double staleShare (juce::Component& window, juce::Rectangle<int> areaOnScreen, const juce::File& shot)
    {
        const auto area = areaOnScreen.getIntersection (window.getScreenBounds());

        if (area.isEmpty())
            return 0.0;

        juce::ChildProcess grab;
        const auto crop = juce::String (area.getWidth()) + "x" + juce::String (area.getHeight()) + "+"
                          + juce::String (area.getX()) + "+" + juce::String (area.getY());

        if (! grab.start (juce::StringArray { "import", "-window", "root", "-crop", crop, shot.getFullPathName() })
            || ! grab.waitForProcessToFinish (10000))
            return 1.0;

        const auto onScreen = juce::ImageFileFormat::loadFrom (shot);
        const auto drawn = window.createComponentSnapshot (window.getLocalArea (nullptr, area), true, 1.0f);

        if (! onScreen.isValid() || onScreen.getBounds() != drawn.getBounds())
            return 1.0;

        int differing = 0;

        for (int y = 0; y < drawn.getHeight(); ++y)
            for (int x = 0; x < drawn.getWidth(); ++x)
            {
                const auto a = onScreen.getPixelAt (x, y), b = drawn.getPixelAt (x, y);

                if (std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
                        + std::abs (a.getBlue() - b.getBlue())
                    > 60)
                    ++differing;
            }

        return differing / (double) (drawn.getWidth() * drawn.getHeight());
    }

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

        if (! input.viaX || ! windowManager.running)
        {
            logMessage ("Skipped: needs xdotool and a window manager of this test's own (openbox)");
            return;
        }

        beginTest ("the window shows the menu bar, signed in");
        SignedInMenuBarWindow w (fixture);
        expect (w.signedIn);
        auto& main = w.main;
        expect (w.window.getMenuBarComponent() != nullptr, "the window has a menu bar");

        auto& navigation = *main.navigationBar;

        struct Way
        {
            juce::String name;
            std::vector<Step> steps;
            bool chooses;
        };

        const auto folder = fixture.folder.getChildFile ("dialog");
        const auto typeInto = [] (std::function<juce::String()> text)
        {
            return std::vector<Step> { [] (brvn::FallbackFileDialog& d) { return clickAt (d.getFileNameBox()); },
                                       [] (brvn::FallbackFileDialog&) {
                                           return juce::StringArray { "key", "ctrl+a", "BackSpace" };
                                       },
                                       [text] (brvn::FallbackFileDialog&) {
                                           return juce::StringArray { "type", "--delay", "15", text() };
                                       } };
        };

        // The file each round chooses: a new one, so that its loading shows.
        juce::File file;
        const auto chosenFile = [&file] { return file.getFullPathName(); };
        const auto itsFolder = [&file] { return file.getParentDirectory().getFullPathName(); };

        const auto then = [] (std::vector<Step> steps, const Step& last)
        {
            steps.push_back (last);
            return steps;
        };

        const std::vector<Way> ways {
            { "Escape",
              { [] (brvn::FallbackFileDialog&) {
                  return juce::StringArray { "key", "Escape" };
              } },
              false },
            { "Cancel", { [] (brvn::FallbackFileDialog& d) { return clickAt (d.cancelButton); } }, false },
            { "a typed file and Open",
              then (typeInto (chosenFile), [] (brvn::FallbackFileDialog& d) { return clickAt (d.confirmButton); }),
              true },
            { "a double-click in the list",
              then (then (typeInto (itsFolder),
                          [] (brvn::FallbackFileDialog&) {
                              return juce::StringArray { "key", "Return", "sleep", "0.5" };
                          }),
                    // The file's folder opened by its path; the file is its only row.
                    [] (brvn::FallbackFileDialog& d)
                    {
                        for (auto* child : d.browser.getChildren())
                            if (auto* list = dynamic_cast<juce::FileListComponent*> (child))
                                return clickAt (*list, list->getRowPosition (0, true).getCentre(), true);

                        return juce::StringArray { "sleep", "0" };
                    }),
              true },
        };

        // Each way twice, the entry clicked each time another one.
        const std::vector<NavigationBar::Entry> entries {
            { &navigation.codesButton, MainCommandIds::showGenerateCodes },
            { &navigation.settingsButton, MainCommandIds::showSettings }
        };
        int round = 0;

        for (const auto& way : ways)
        {
            beginTest ("closed by " + way.name + ", one click on a navigation entry shows its page");

            for (int repeat = 0; repeat < 2; ++repeat, ++round)
            {
                navigation.invokeCommand (MainCommandIds::showEditor);
                pumpUntil ([&] { return main.getCurrentPage() == &main.getEditor(); }, 3000);
                pumpFor (200);

                const auto loadedBefore = main.getEditor().editorState.loadedRinFiles.getNumChildren();
                const auto where = way.name + " (" + juce::String (repeat + 1) + ")";

                w.dialogs.showNextInOwnDialog();
                file = ShellTestFixture::writeRinFile (
                    folder.getChildFile ("round " + juce::String (round)).getChildFile ("chosen.rin"));
                auto closer = std::make_unique<DialogCloser> (way.steps);

                // File > Load RIN, clicked. A click the loaded machine let pass unseen (no menu
                // opened, or the item not yet under the pointer) opened nothing: the user clicks
                // again.
                auto* nameInBar = w.menuInBar ("File");
                expect (nameInBar != nullptr);

                if (nameInBar == nullptr)
                    return;

                bool menuShown = false;

                for (int attempt = 0; attempt < 3 && ! closer->started; ++attempt)
                {
                    w.window.toFront (true);
                    pumpUntil ([] { return juce::Process::isForegroundProcess(); }, 3000);
                    pumpUntil ([] { return RealInput::openMenuWindows() == 0; }, 3000);
                    input.click (*nameInBar);
                    juce::Component* item = nullptr;
                    pumpUntil ([&] { return (item = RealInput::findMenuItem ("Load RIN")) != nullptr; }, 3000);

                    if (item == nullptr)
                        continue;

                    menuShown = true;
                    pumpFor (200);
                    input.click (*item);
                    pumpUntil ([&] { return closer->started; }, 5000);
                }

                expect (menuShown, where + ": the File menu shows Load RIN");
                const auto dialogArea = closer->area;

                expect (closer->started, where + ": the dialog showed");
                pumpUntil ([] { return shownDialog() == nullptr; }, 8000);
                expect (shownDialog() == nullptr, where + ": the dialog closed");
                closer.reset();

                const auto loaded = main.getEditor().editorState.loadedRinFiles.getNumChildren() - loadedBefore;
                expectEquals (loaded, way.chooses ? 1 : 0, where + ": files loaded");

                // Where the dialog was, and any progress window after it, the page shows again
                // without the pointer passing over it.
                pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; },
                           5000);
                pumpFor (600);
                const auto stale = staleShare (w.window, dialogArea, fixture.folder.getChildFile ("shot.png"));
                expectLessThan (stale, 0.03, where + ": the closed dialog's picture stays on the page");

                // The user's hand goes from the dialog to the navigation column.
                pumpFor (100);
                const auto& entry = entries[(size_t) round % entries.size()];
                input.click (*entry.button);
                pumpFor (800);

                expect (main.getCurrentButton() == entry.button,
                        where + ": one click shows " + entry.button->getButtonText() + ", the page shown is "
                            + (main.getCurrentButton() != nullptr ? main.getCurrentButton()->getButtonText()
                                                                  : juce::String ("none")));
            }
        }
    }
};

static DialogThenNavigationTest dialogThenNavigationTest;
} // namespace ondara::testing
