#pragma once

// What the exports page's tests share: the signed-in main window on the exports page, an
// answerer for the boxes the requests open, and the environment of the outcome dialogs.

#include "ReportGeneratorWizard.h"
#include "shell/MainWindow.h"
#include "publishing/UploadTestSupport.h"
#include "shell/ShellTestFixture.h"

namespace ondara::testing
{
/** The main window signed in to the stand-in with the exports page on display. */
struct ExportsWindow
{
    explicit ExportsWindow (ShellTestFixture& f) : fixture (f), window ("Mirola Ondara", commands)
    {
        window.setVisible (true);
        signIn();
        WindowInput::click (main.navigationBar->exportsButton);
        shown = pumpUntil ([this] { return main.getCurrentPage() == &wizard(); }, 3000);
    }

    /** Signs the demo account in through the overlay; true once the overlay and the
        sign-in's progress window have gone. */
    bool signIn() { return signedIn = ShellTestFixture::signInThroughOverlay (main); }

    ReportGeneratorWizard& wizard() { return main.getExports(); }
    ReportTypeSelectionComponent& types() { return *wizard().typeSelection; }
    ReportFileSelectionComponent& filePage() { return *wizard().fileSelection; }
    ReportFileSelector& selector() { return filePage().fileSelector; }

    /** Back to the grid through the navigation bar, as a user returns to the page. */
    void showExportsAgain()
    {
        WindowInput::click (main.navigationBar->settingsButton);
        WindowInput::click (main.navigationBar->exportsButton);
        pumpUntil ([this] { return main.getCurrentPage() == &wizard(); }, 3000);
    }

    /** Chooses the type on the grid and clicks "NEXT". */
    void chooseType (int typeId)
    {
        waitForNoBoxes();
        if (auto* button = types().findButton (typeId))
            WindowInput::click (*button, { 12, button->getHeight() / 2 });

        WindowInput::click (types().nextButton);
        pumpFor (50);
    }

    static void waitForNoBoxes()
    {
        pumpUntil ([] { return openAlerts().isEmpty(); }, 5000);
    }

    void selectFiles (const juce::Array<juce::File>& files)
    {
        waitForNoBoxes();
        dialogs.answerNext (files);
        WindowInput::click (selector().selectButton);
        pumpFor (50);
    }

    void changeFolder (const juce::File& folder)
    {
        waitForNoBoxes();
        dialogs.answerNext ({ folder });
        WindowInput::click (filePage().folderSelector.changeButton);
    }

    /** Types the administrator into the entry prompt and presses Return in the label field. */
    void enterAdmin (const juce::String& name, const juce::String& email, const juce::String& label)
    {
        auto& prompt = *wizard().adminEntryPrompt;

        for (auto* editor : { &prompt.nameEditor, &prompt.emailEditor, &prompt.labelEditor })
            editor->setText ({}, true);

        WindowInput::type (prompt.nameEditor, name);
        WindowInput::type (prompt.emailEditor, email);
        WindowInput::type (prompt.labelEditor, label);
    }

    /** Clicks "GENERATE" once the boxes of the request before have closed. */
    void generate()
    {
        waitForNoBoxes();
        WindowInput::click (filePage().generateButton);
    }

    void pressReturn (juce::Component& target)
    {
        // Keys go to the focused component, and the window takes the system's focus only when
        // its focus event comes, which a loaded machine delivers late: wait for the target (or
        // a child of it) to have the focus before pressing.
        pumpUntil (
            [&target]
            {
                if (! target.hasKeyboardFocus (true))
                    target.grabKeyboardFocus();

                return target.hasKeyboardFocus (true);
            },
            2000);

        if (auto* peer = target.getPeer())
            peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));

        pumpFor (50);
    }

    ShellTestFixture& fixture;
    juce::ApplicationCommandManager commands;
    MainWindow window;
    MainComponent& main { *window.mainComponent };
    brvn::FileDialogs::ScriptedAnswers dialogs;
    bool signedIn = false, shown = false;
};

/** Answers each box of this title with the button once it opens, from inside its modal loop
    (a progress window that opens first is left alone), and keeps the messages it saw. */
struct BoxAnswerer : private juce::Timer
{
    BoxAnswerer (juce::String boxTitle, juce::String buttonText)
        : title (std::move (boxTitle)), button (std::move (buttonText))
    {
        startTimer (10);
    }

    ~BoxAnswerer() override { stopTimer(); }

    void timerCallback() override
    {
        for (auto* box : openAlerts())
        {
            // A new box may take the place in memory of one answered before: mark the box itself.
            if (box->getName() == title && ! box->getProperties().contains ("answeredInTest"))
            {
                box->getProperties().set ("answeredInTest", true);
                messages.add (box->getDescription().fromFirstOccurrenceOf (title + ". ", false, false));
                juce::Component::SafePointer<juce::AlertWindow> safeBox (box);
                juce::MessageManager::callAsync (
                    [safeBox, text = button]
                    {
                        if (safeBox != nullptr)
                            safeBox->triggerButtonClick (text);
                    });
            }
        }
    }

    const juce::String title, button;
    juce::StringArray messages;
};

/** A fake folder opener first on PATH that records its arguments, and the support address of
    the failure texts. Set before the service and the window start their threads and restored
    after they have gone: the environment must not change while other threads read it. */
struct ScopedReportEnvironment
{
    ScopedReportEnvironment()
    {
        const auto bin = temporary.getFolder().getChildFile ("bin");
        bin.createDirectory();
        const auto fake = bin.getChildFile ("xdg-open");
        fake.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" + record.getFullPathName()
                                  + "\"; done\n",
                              false,
                              false,
                              "\n"); // "\r\n" would make "/bin/sh\r" the interpreter
        fake.setExecutePermission (true);
        setenv ("PATH", (bin.getFullPathName() + ":" + path).toRawUTF8(), 1);
        setenv (brvn::ServiceSettings::supportEmailVariable, "help@support.example", 1);
    }

    ~ScopedReportEnvironment()
    {
        setenv ("PATH", path.toRawUTF8(), 1);
        unsetenv (brvn::ServiceSettings::supportEmailVariable);
    }

    const brvn::testing::TemporaryFolder temporary { "opener" };
    const juce::File record { temporary.getFolder().getChildFile ("opened.txt") };
    const juce::String path { juce::SystemStats::getEnvironmentVariable ("PATH", {}) };
};

/** The bytes of a ZIP archive of these entries (name, content); a name ending in "/" is a
    folder. */
inline std::string zipArchiveBytes (const std::vector<std::pair<juce::String, juce::String>>& entries)
{
    juce::ZipFile::Builder builder;

    for (auto& [name, content] : entries)
        builder.addEntry (new juce::MemoryInputStream (content.toRawUTF8(), content.getNumBytesAsUTF8(), true),
                          9,
                          name,
                          juce::Time::getCurrentTime());

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return std::string (static_cast<const char*> (out.getData()), out.getDataSize());
}

inline const std::string reportRequestPath ("/api/report-generator/request");

/** The parsed bodies of the requests the stand-in heard at the path, oldest first. */
inline juce::Array<juce::var> requestBodies (const brvn::standin::CloudStandIn& service,
                                             const std::string& path = reportRequestPath)
{
    juce::Array<juce::var> bodies;

    for (auto& request : service.journal())
        if (request.path == path)
            bodies.add (brvn::json::parse (str (request.body)));

    return bodies;
}

/** The newest of them; void when there is none. */
inline juce::var lastReportRequest (const brvn::standin::CloudStandIn& service,
                                    const std::string& path = reportRequestPath)
{
    const auto bodies = requestBodies (service, path);
    return bodies.isEmpty() ? juce::var() : bodies.getLast();
}

inline int countRequests (const brvn::standin::CloudStandIn& service, const std::string& path)
{
    return requestBodies (service, path).size();
}

/** The object's member names in order, joined by ",". */
inline juce::String keysOf (const juce::var& object)
{
    juce::StringArray keys;

    if (auto* o = object.getDynamicObject())
        for (auto& member : o->getProperties())
            keys.add (member.name.toString());

    return keys.joinIntoString (",");
}

/** A test of the exports page of a main window signed in to the stand-in, with the fake folder
    opener and the support address set first. Skipped inside the running program, which has a
    main window of its own. */
class ExportsPageTest : public juce::UnitTest
{
public:
    using juce::UnitTest::UnitTest;

    void runTest() override
    {
        if (juce::JUCEApplicationBase::getInstance() != nullptr)
        {
            logMessage ("Skipped inside the running program: these tests build main windows of their own.");
            return;
        }

        const ScopedReportEnvironment environment;
        ShellTestFixture fixture;
        ExportsWindow ui (fixture);
        beginTest ("signed in, on the exports page");
        expect (ui.signedIn && ui.shown, "the exports page is on display");
        reportEnvironment = &environment;
        runOnExportsPage (fixture, ui);
        reportEnvironment = nullptr;
    }

protected:
    virtual void runOnExportsPage (ShellTestFixture& fixture, ExportsWindow& ui) = 0;

    /** The environment of the test that runs. */
    const ScopedReportEnvironment* reportEnvironment = nullptr;
};
} // namespace ondara::testing
