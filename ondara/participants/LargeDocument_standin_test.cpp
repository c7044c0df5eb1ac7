#include "ParticipantEditorContainer.h"
#include "publishing/PublishingTestWindow.h"
#include "shell/Application.h"
#include "shell/RealInputTestSupport.h"
#include "web/UserSession.h"

namespace ondara::testing
{
/** A file of thousands of people opened at start with a session kept from the last run, as
    `MirolaOndara people.rin` opens it: the window answers a user's clicks while the file opens
    and the session is checked, and the participant page shows every row. */
class LargeDocumentTest final : public juce::UnitTest
{
public:
    /** Clicks a point of the screen through the X server every half second. */
    struct Clicker : public juce::Thread
    {
        explicit Clicker (juce::Point<int> where) : juce::Thread ("clicker"), at (where) {}

        ~Clicker() override { stopThread (-1); }

        void run() override
        {
            while (! threadShouldExit())
            {
                RealInput::run ({ "xdotool", "mousemove", juce::String (at.x), juce::String (at.y), "click", "1" },
                                2000);

                if (clicks++ == 0)
                    firstClickMs = juce::Time::getMillisecondCounterHiRes();

                wait (500);
            }
        }

        const juce::Point<int> at;
        const bool available = RealInput::run ({ "xdotool", "version" }, 3000);
        std::atomic<int> clicks { 0 };
        std::atomic<double> firstClickMs { 0.0 };
    };

    LargeDocumentTest() : juce::UnitTest ("A large file opened at start", "long_lists") {}

    void runTest() override
    {
        if (juce::JUCEApplicationBase::getInstance() != nullptr)
        {
            logMessage ("Skipped inside the running program: these tests build main windows of their own.");
            return;
        }

        beginTest ("a click on the participants page while a 2,000-person file opens at start is answered");

        ShellTestFixture fixture;
        // The program's own limits: the fixture's are shorter than the slow check below.
        fixture.setDefaultLimits ({});

        // Where "Participants" stands on the screen once a window like the one below is signed in.
        juce::Point<int> participantsButton;
        {
            SignedInMainWindow first (fixture);
            pumpFor (300);
            participantsButton = first.main.getEditor().navigationMenu.buttons[1]->getScreenBounds().getCentre();
            expect (first.signedIn && ! participantsButton.isOrigin(), participantsButton.toString());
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
        window.setVisible (true);
        pumpFor (300);
        auto& main = *window.mainComponent;
        auto& editor = main.getEditor();
        auto& button = *editor.navigationMenu.buttons[1];

        // The user clicks "Participants" from the start, every half second, through the window
        // system, while the file opens on the message thread and the check runs.
        Clicker clicker (participantsButton);

        if (! clicker.available)
        {
            logMessage ("Skipped: xdotool is needed to click while the window is busy.");
            return;
        }

        clicker.startThread();
        expect (Application::openRinInMainWindow (&window, file.getFullPathName()));

        const auto rows = editor.editorState.editorRin.rin.participantList.tree.getNumChildren();
        expect (rows > 2000, "rows: " + juce::String (rows));

        const auto shown = pumpUntil ([&] { return editor.editorState.selectedTab.get() == 2; }, 20000);
        const auto afterFirstClick = juce::Time::getMillisecondCounterHiRes() - clicker.firstClickMs.load();
        clicker.stopThread (-1);
        logMessage ("clicked at " + clicker.at.toString() + ", the button is now at "
                    + button.getScreenBounds().toString() + ", window " + window.getScreenBounds().toString());

        // A generous bound, far above what a busy machine takes, far below the minute the page
        // used to keep every click from the user.
        expect (shown && afterFirstClick < 12000,
                "the page followed the clicks " + juce::String (juce::roundToInt (afterFirstClick))
                    + " ms after the first one (" + juce::String (clicker.clicks.load()) + " clicks)");
        expect (pumpUntil ([&] { return ! main.loginContainer->isVisible(); }), "signed in by the check");

        auto* list = dynamic_cast<ParticipantEditorContainer*> (editor.content.participants.page.get());
        expect (list != nullptr && pumpUntil ([&] { return list->isShowing() && list->editors.size() == rows; }),
                "every row is on the page");

        // The first rows' forms are built in the background; the others when they are opened.
        if (list != nullptr && list->editors.size() == rows)
        {
            expect (pumpUntil ([&] { return list->editors[0]->expandedEditor != nullptr; }, 10000));
            expect (list->editors.getLast()->expandedEditor == nullptr, "a form for every row is not built ahead");
            list->editors.getLast()->setCollapsed (false);
            expect (list->editors.getLast()->expandedEditor != nullptr, "a row's form is there when it is opened");
            saveWindowShot (window, "large_document_participants");
        }
    }
};

static LargeDocumentTest largeDocumentTest;
} // namespace ondara::testing
