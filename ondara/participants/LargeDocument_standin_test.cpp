#include "ParticipantEditorContainer.h"
#include "publishing/PublishingTestWindow.h"
#include "shell/Application.h"
#include "shell/RealInputTestSupport.h"
#include "web/UserSession.h"
#include "editor/RinFileOpener.h"

#include <array>
#include <map>
#include <mutex>

namespace ondara::testing
{
/** Files of thousands of people opened as users open them: at start with a session kept from
    the last run (`MirolaOndara people.rin`), and by File > Load RIN over a file already open.
    The window answers each of a user's clicks (a page, the File menu) while the file opens and
    the session is checked, and the participant page shows every row. */
class LargeDocumentTest final : public juce::UnitTest
{
public:
    /** Clicks made through the X server one after another, each checked on the message thread:
        a click is answered once the window shows what it asked for (its page, an open menu).
        A progress window of the program's own (the file's opening, the session check) holds
        the program's other windows by design, as the sign-in page covers the editor until the
        session is checked: a click they met is counted apart. */
    class AnsweredClicks final : private juce::Thread, private juce::Timer
    {
    public:
        struct Target
        {
            juce::String name;
            juce::Point<int> at; ///< on the screen
            std::function<bool (double clickedMs)> answered; ///< asked on the message thread
            bool opensMenu = false;
        };

        struct Click
        {
            std::atomic<double> startedMs { 0.0 }, sentMs { 0.0 }, answeredMs { 0.0 };
            std::atomic<bool> whileOpening { false }, menuClosedAlone { false };
        };

        AnsweredClicks (std::vector<Target> toClick,
                        std::function<bool()> openingNow,
                        std::function<bool()> coveredNow = {})
            : juce::Thread ("clicks"), targets (std::move (toClick)), opening (std::move (openingNow)),
              covered (std::move (coveredNow))
        {
            startTimer (5);
        }

        ~AnsweredClicks() override
        {
            stopThread (-1);
            stopTimer();
        }

        /** The first click is made once `when` (asked on the clicking thread) holds. */
        void start (std::function<bool()> when = {})
        {
            startWhen = std::move (when);
            startThread();
        }

        /** Ends after the click under way; the message loop runs meanwhile. */
        void stop()
        {
            signalThreadShouldExit();
            pumpUntil ([this] { return ! isThreadRunning(); }, 15000);
        }

        int made() const { return clicksMade.load(); }

        /** What the clicks found, one line each, and whether every one was answered within
            the time (or met a progress window); the number answered while the file opened. */
        bool allAnswered (double withinMs, juce::StringArray& lines, int& answeredWhileOpening) const
        {
            bool all = true;
            answeredWhileOpening = 0;

            for (int i = 0; i < made(); ++i)
            {
                const auto& click = clicks[(size_t) i];
                const auto sent = click.sentMs.load(), answered = click.answeredMs.load();
                // The click reaches the window while xdotool runs: it can be answered before
                // xdotool has ended.
                const auto took = answered > 0.0 ? juce::jmax (0.0, answered - sent) : -1.0;
                const auto inTime = took >= 0.0 && took <= withinMs && ! click.menuClosedAlone;
                // The click reaches the window between the start of xdotool and its end, and
                // the timer sees a window go a turn late: a cover gone just before counts.
                const auto metProgress =
                    ! inTime
                    && progressShownBetween (click.startedMs.load() - 100.0, answered > 0.0 ? answered : sent + waitMs);

                all = all && (inTime || metProgress) && ! click.menuClosedAlone;

                if (inTime && click.whileOpening)
                    ++answeredWhileOpening;

                lines.add (
                    juce::String (juce::roundToInt (sent - clicks[0].sentMs.load())) + " ms "
                    + targets[(size_t) i % targets.size()].name + ": "
                    + (took >= 0.0 ? juce::String (juce::roundToInt (took)) + " ms" : juce::String ("not answered"))
                    + (click.whileOpening ? " (while the file opened)" : "")
                    + (metProgress ? " (a progress window or the sign-in page was up)" : "")
                    + (click.menuClosedAlone ? " (the menu closed by itself)" : ""));
            }

            return all;
        }

    private:
        static double now() { return juce::Time::getMillisecondCounterHiRes(); }

        void run() override
        {
            while (startWhen != nullptr && ! startWhen() && ! threadShouldExit())
                wait (5);

            for (int i = 0; i < (int) clicks.size() && ! threadShouldExit(); ++i)
            {
                const auto& target = targets[(size_t) i % targets.size()];
                auto& click = clicks[(size_t) i];
                click.startedMs = now();
                pending = i;

                RealInput::run (
                    { "xdotool", "mousemove", juce::String (target.at.x), juce::String (target.at.y), "click", "1" },
                    3000);
                click.sentMs = now();

                // A click that met a progress window is not answered after it: the user
                // clicks again.
                for (int waited = 0; click.answeredMs.load() == 0.0 && waited < waitMs; waited += 10)
                {
                    if (waited >= 300 && progressShownBetween (click.startedMs.load() - 100.0, now()))
                        break;

                    wait (10);
                }

                pending = -1;
                clicksMade = i + 1;

                // The menu goes as a user sends it away, before the next click: until then it
                // stays open.
                if (target.opensMenu)
                {
                    if (click.answeredMs.load() > 0.0)
                    {
                        // A progress window coming up takes the menu away on purpose, and one
                        // going as the click arrives is counted as met, as above.
                        wait (300);
                        click.menuClosedAlone =
                            ! menuOpen.load() && ! progressShownBetween (click.startedMs.load() - 100.0, now());
                    }

                    RealInput::run ({ "xdotool", "key", "Escape" }, 3000);

                    for (int waited = 0; menuOpen.load() && waited < 3000; waited += 10)
                        wait (10);
                }

                wait (250);
            }
        }

        void timerCallback() override
        {
            const auto i = pending.load();

            if (i >= 0 && clicks[(size_t) i].answeredMs.load() == 0.0
                && targets[(size_t) i % targets.size()].answered (clicks[(size_t) i].startedMs.load()))
            {
                clicks[(size_t) i].whileOpening = opening();
                clicks[(size_t) i].answeredMs = now();
            }

            menuOpen = RealInput::openMenuWindows() > 0;

            bool progress = covered != nullptr && covered();

            for (auto* box : openAlerts())
                progress = progress || box->getName().endsWith ("...");

            const std::lock_guard<std::mutex> lock (progressLock);

            if (progress && (progressShown.empty() || progressShown.back().second > 0.0))
                progressShown.push_back ({ now(), 0.0 });
            else if (! progress && ! progressShown.empty() && progressShown.back().second == 0.0)
                progressShown.back().second = now();
        }

        bool progressShownBetween (double from, double to) const
        {
            const std::lock_guard<std::mutex> lock (progressLock);

            for (const auto& [shown, gone] : progressShown)
                if (shown <= to && (gone == 0.0 || gone >= from))
                    return true;

            return false;
        }

        static constexpr int waitMs = 6000;
        const std::vector<Target> targets;
        const std::function<bool()> opening, covered;
        std::function<bool()> startWhen;
        std::array<Click, 40> clicks;
        std::atomic<int> pending { -1 }, clicksMade { 0 };
        std::atomic<bool> menuOpen { false };
        mutable std::mutex progressLock;
        std::vector<std::pair<double, double>> progressShown;
    };

    /** When each page of the editor was last chosen: a click answered is counted even when
        the program shows another page right after it. */
    struct PageChoices final : private juce::ValueTree::Listener
    {
        explicit PageChoices (EditorState& s) : state (s) { state.state.addListener (this); }
        ~PageChoices() override { state.state.removeListener (this); }

        /** True when the page shows now, or was chosen since that time. */
        bool chosenSince (int tab, double sinceMs) const
        {
            return state.selectedTab.get() == tab || (chosen.count (tab) > 0 && chosen.at (tab) >= sinceMs);
        }

    private:
        void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override
        {
            if (tree == state.state && property == EditorStateIds::selected_tab)
                chosen[state.selectedTab.get()] = juce::Time::getMillisecondCounterHiRes();
        }

        EditorState& state;
        std::map<int, double> chosen;
    };

    /** Participants, Equipment and the File menu, in turn: each click changes what shows. */
    static std::vector<AnsweredClicks::Target>
        pagesAndMenu (EditorContainer& editor, PageChoices& pages, juce::Component& fileMenu)
    {
        const auto page = [&] (int tab)
        { return editor.navigationMenu.buttons[tab - 1]->getScreenBounds().getCentre(); };

        return { { "Participants", page (2), [&pages] (double since) { return pages.chosenSince (2, since); } },
                 { "Equipment", page (3), [&pages] (double since) { return pages.chosenSince (3, since); } },
                 { "File menu",
                   fileMenu.getScreenBounds().getCentre(),
                   [] (double) { return RealInput::openMenuWindows() > 0; },
                   true } };
    }

    LargeDocumentTest() : juce::UnitTest ("A large file opened at start", "long_lists") {}

    void runTest() override
    {
        if (juce::JUCEApplicationBase::getInstance() != nullptr)
        {
            logMessage ("Skipped inside the running program: these tests build main windows of their own.");
            return;
        }

        if (! RealInput::run ({ "xdotool", "version" }, 3000))
        {
            logMessage ("Skipped: xdotool is needed to click while the window is busy.");
            return;
        }

        ShellTestFixture fixture;
        const RealInput::ScopedWindowManager windowManager;
        // As the program hands on the window events a wait for the display has read.
        const brvn::QueuedWindowEvents queuedWindowEvents;
        // The program's own limits: the fixture's are shorter than the slow check below.
        fixture.setDefaultLimits ({});

        openedAtStart (fixture);
        loadedByMenu (fixture);
    }

    /** Expects every click answered within a generous bound (far above what a busy machine
        takes, far below the minute the page used to keep every click from the user), and a
        few of them while the file was still opening. */
    void expectAnswered (const AnsweredClicks& clicks, int atLeastWhileOpening)
    {
        juce::StringArray lines;
        int whileOpening = 0;
        expect (clicks.allAnswered (3000.0, lines, whileOpening), lines.joinIntoString ("; "));
        expect (lines.size() >= 6, lines.joinIntoString ("; "));
        expect (whileOpening >= atLeastWhileOpening,
                juce::String (whileOpening) + " clicks answered while the file opened: " + lines.joinIntoString ("; "));
        logMessage (lines.joinIntoString ("; "));
    }

    void openedAtStart (ShellTestFixture& fixture)
    {
        beginTest ("clicks on the pages and the menu while a 2,000-person file opens at start are answered");

        // Where the window's controls stand on the screen once a window like the one below is signed in.
        juce::Point<int> participantsButton, equipmentButton, fileMenu;
        {
            SignedInMainWindow first (fixture);
            Application::MainMenuModel model (&first.commands);
            first.window.setMenuBar (&model);
            pumpFor (300);
            auto& buttons = first.main.getEditor().navigationMenu.buttons;
            participantsButton = buttons[1]->getScreenBounds().getCentre();
            equipmentButton = buttons[2]->getScreenBounds().getCentre();
            fileMenu = first.window.getMenuBarComponent()->getChildComponent (0)->getScreenBounds().getCentre();
            expect (first.signedIn && ! participantsButton.isOrigin(), participantsButton.toString());
            first.window.setMenuBar (nullptr);
        }

        fixture.signInDemoAccount();
        {
            UserSession session;
            session.setSessionPersistence (true);
            session.write();
        }

        // The check answers while the page is being built, as over a real connection.
        fixture.service.scriptNext (brvn::standin::Reply::routeAfter (2500),
                                    "POST",
                                    brvn::standin::accounts::apiPath (fixture.service) + "account/check");

        const auto file = fixture.folder.getChildFile ("people.rin");
        expect (brvn::RinXmlEncoder::writeToFile (brvn::rinXmlTest::makeLargeDocument (2000), file));

        juce::ApplicationCommandManager commands;
        MainWindow window ("Mirola Ondara", commands);
        Application::MainMenuModel model (&commands);
        window.setMenuBar (&model);
        window.setVisible (true);
        pumpFor (300);
        auto& main = *window.mainComponent;
        auto& editor = main.getEditor();
        auto* list = dynamic_cast<ParticipantEditorContainer*> (editor.content.participants.page.get());
        int rows = 0;
        const auto opened = [&]
        { return rows > 0 && list != nullptr && list->editors.size() == rows && ! list->isAddingRows(); };

        // The user clicks from the start, through the window system, while the file opens
        // on the message thread and the check runs.
        PageChoices pages (editor.editorState);
        AnsweredClicks clicks (
            { { "Participants", participantsButton, [&pages] (double since) { return pages.chosenSince (2, since); } },
              { "Equipment", equipmentButton, [&pages] (double since) { return pages.chosenSince (3, since); } },
              { "File menu", fileMenu, [] (double) { return RealInput::openMenuWindows() > 0; }, true } },
            [&] { return ! opened(); },
            [&main] { return main.loginContainer->isVisible(); });
        clicks.start();
        expect (Application::openRinInMainWindow (&window, file.getFullPathName()));

        rows = editor.editorState.editorRin.rin.participantList.tree.getNumChildren();
        expect (rows > 2000, "rows: " + juce::String (rows));
        expect (pumpUntil ([&] { return ! main.loginContainer->isVisible(); }, 20000), "signed in by the check");
        expect (pumpUntil ([&] { return opened() && list->isShowing(); }, 30000), "every row is on the page");
        pumpUntil ([&] { return clicks.made() >= 6; }, 20000);
        clicks.stop();
        // The session check's window holds the clicks while most rows come in behind it.
        expectAnswered (clicks, 0);

        // The first rows' forms are built in the background; the others when they are opened.
        if (list != nullptr && list->editors.size() == rows)
        {
            expect (pumpUntil ([&] { return list->editors[0]->expandedEditor != nullptr; }, 10000));
            expect (list->editors.getLast()->expandedEditor == nullptr, "a form for every row is not built ahead");
            list->editors.getLast()->setCollapsed (false);
            expect (list->editors.getLast()->expandedEditor != nullptr, "a row's form is there when it is opened");
            saveWindowShot (window, "large_document_participants");
        }

        window.setMenuBar (nullptr);
    }

    void loadedByMenu (ShellTestFixture& fixture)
    {
        beginTest (
            "clicks on the pages and the menu while File > Load RIN opens an 8,000-person file, over a small one "
            "and over itself, are answered");

        const auto file = fixture.folder.getChildFile ("more people.rin");
        expect (brvn::RinXmlEncoder::writeToFile (brvn::rinXmlTest::makeLargeDocument (8000), file));
        const auto small = ShellTestFixture::writeRinFile (fixture.folder.getChildFile ("song.rin"));

        // Signed out, as after a Logout: the window is signed in through its own page, with no
        // session kept from the start above.
        {
            UserSession session;
            session.setUserId ({});
            session.setSessionToken ({});
            session.setSessionPersistence (false);
            session.write();
        }

        SignedInMainWindow w (fixture);
        expect (w.signedIn, "signed in through the sign-in page");

        if (! w.signedIn)
            return;

        Application::MainMenuModel model (&w.commands);
        model.setApplicationCommandManagerToWatch (&w.commands);
        w.window.setMenuBar (&model);
        expect (Application::openRinInMainWindow (&w.window, small.getFullPathName()));
        pumpFor (500);

        auto& editor = w.main.getEditor();
        auto* bar = w.window.getMenuBarComponent();
        auto* list = dynamic_cast<ParticipantEditorContainer*> (editor.content.participants.page.get());
        expect (bar != nullptr && list != nullptr);

        if (bar == nullptr || list == nullptr)
            return;

        auto& fileMenu = *bar->getChildComponent (0);
        const auto rows = 8004;
        const auto opened = [&] { return list->editors.size() == rows && ! list->isAddingRows(); };
        PageChoices pages (editor.editorState);

        // The clicks start as the file's read does.
        std::atomic<bool> reading { false };
        const juce::ScopedValueSetter<std::function<void()>> hook (RinFileOpener::beforeRead,
                                                                   [&reading] { reading = true; });
        const auto openingShown = []
        {
            for (auto* box : openAlerts())
                if (box->getName() == "Opening RIN File...")
                    return true;

            return false;
        };
        // A load ends with the lists replaced and every row built.
        struct Replacements final : EditorRin::ListsListener
        {
            explicit Replacements (EditorRin& editorRin) : rin (editorRin) { rin.listsListeners.add (this); }
            ~Replacements() override { rin.listsListeners.remove (this); }
            void listsReplaced() override { ++count; }
            EditorRin& rin;
            int count = 0;
        } replacements (editor.editorState.editorRin);
        int replacedBefore = 0;
        const auto loaded = [&] { return replacements.count > replacedBefore && ! openingShown() && opened(); };

        // Over a small document, then over itself: the rows of a long list give way to another.
        for (const auto* over : { "a small document", "itself" })
        {
            reading = false;
            replacedBefore = replacements.count;
            AnsweredClicks clicks (pagesAndMenu (editor, pages, fileMenu), [&] { return ! loaded(); });
            w.dialogs.answerNext ({ file });

            const RealInput input;
            juce::Component* item = nullptr;

            for (int attempt = 0; attempt < 3 && item == nullptr; ++attempt)
            {
                w.window.toFront (true);
                pumpUntil ([] { return juce::Process::isForegroundProcess(); }, 3000);
                input.click (fileMenu);
                pumpUntil ([&] { return (item = RealInput::findMenuItem ("Load RIN")) != nullptr; }, 3000);
            }

            expect (item != nullptr, "File > Load RIN shows");

            if (item == nullptr)
                return;

            pumpFor (200);
            // The page behind the window while the list gives way (the load runs inside the
            // click's own turn of the loop).
            auto shot = std::make_shared<std::function<void()>>();
            *shot = [&, shot, tries = 0]() mutable
            {
                if (openingShown())
                    saveWindowShot (w.window, "large_document_opening_over_itself");
                else if (++tries < 2000)
                    juce::Timer::callAfterDelay (5, [shot] { (*shot)(); });
            };

            if (juce::String (over) == "itself")
                juce::MessageManager::callAsync ([shot] { (*shot)(); });

            clicks.start ([&reading] { return reading.load(); });
            input.click (*item);

            expect (pumpUntil ([&] { return loaded(); }, 60000),
                    juce::String ("every row is on the page, over ") + over);
            expectEquals (editor.editorState.editorRin.rin.participantList.tree.getNumChildren(), rows);
            pumpUntil ([&] { return clicks.made() >= 6; }, 20000);
            clicks.stop();
            expectAnswered (clicks, 2);
            *shot = [] {};
        }

        saveWindowShot (w.window, "large_document_loaded_by_menu");
        w.window.setMenuBar (nullptr);
    }
};

static LargeDocumentTest largeDocumentTest;
} // namespace ondara::testing
