#pragma once

// What the shell's tests share: the web client's fixture (stand-in service, session file in a
// temporary folder, in-memory credential store, application log) plus local profile files in
// that folder, and helpers to answer boxes from inside their modal loops.

#include "Application.h"
#include "MainWindow.h"
#include "ShellTestHelpers.h"
#include "ProfileImageDownloadThread.h"
#include "constants/RuntimeFileLocation.h"
#include "editor/EditorContainer.h"
#include "web/WebTestFixture.h"

#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace ondara::testing
{
class ShellTestFixture : public WebTestFixture
{
public:
    ShellTestFixture()
        : profileFiles (folder.getChildFile ("Mirola").getChildFile ("LocalProfiles.brv"),
                        folder.getChildFile ("Mirola").getChildFile ("Profiles.brv"))
    {
        MainComponent::resetRunStateForTests();
    }

    ~ShellTestFixture()
    {
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        pumpFor (20);
    }

    /** The box on top of the modal stack, if any. */
    static juce::AlertWindow* openBox()
    {
        auto& modal = *juce::ModalComponentManager::getInstance();
        return modal.getNumModalComponents() > 0 ? dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (0))
                                                 : nullptr;
    }

    /** Answers the next box that opens with the given return value (save prompts: 1 Save,
        2 Don't Save, 0 Cancel), from inside its modal loop. */
    static void answerNextBox (int returnValue, int attemptsLeft = 300)
    {
        // Never waits inside the callback: the box's own modal loop must be the one that runs.
        juce::Timer::callAfterDelay (10,
                                     [returnValue, attemptsLeft]
                                     {
                                         if (auto* box = openBox())
                                             box->exitModalState (returnValue);
                                         else if (attemptsLeft > 0)
                                             answerNextBox (returnValue, attemptsLeft - 1);
                                     });
    }

    /** Edits the editor's document as a user would, which marks it as changed. */
    static void makeEditorModified (MainComponent& main)
    {
        auto& title = main.getEditor().editorState.editorRin.rin.recording.title;
        title = title.get() + " (edited)";
    }

    /** Writes a real RIN file (the full test document under the given title), folders included. */
    static juce::File writeRinFile (const juce::File& file, const juce::String& title = "Test Song")
    {
        file.getParentDirectory().createDirectory();
        auto document = brvn::rinXmlTest::makeFullDocument();
        document.recording.title = title;
        brvn::RinXmlEncoder::writeToFile (document, file);
        return file;
    }

    /** The path of the file the editor shows. */
    static juce::String shownPath (MainComponent& main) { return main.getEditor().editorState.selectedRinFile.get(); }

    static std::unique_ptr<juce::XmlElement> readSessionXml (const juce::File& file) { return juce::parseXML (file); }

    /** Signs the stand-in's demo account in through the window's sign-in overlay, as a user
        does, and waits until the overlay has gone and the sign-in's progress window with it
        (it closes on its own next tick and blocks clicks until then). False when the overlay
        stayed. */
    static bool
        signInThroughOverlay (MainComponent& main,
                              const juce::String& email = str (brvn::standin::accounts::demoAccount().email),
                              const juce::String& password = str (brvn::standin::accounts::demoAccount().password))
    {
        main.loginContainer->signIn (email, password, false);
        const auto signedIn = pumpUntil ([&] { return ! main.loginContainer->isVisible(); }, 8000);
        pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 3000);
        return signedIn;
    }

    MainComponent::ScopedProfileFiles profileFiles;
    ProfileImageManager::ScopedFolder profilePictures { folder.getChildFile ("profile") };
    ondara::runtimeFiles::ScopedDataFolder dataFiles { folder.getChildFile ("Ondara") };
    EditorCommandTarget::ScopedNewDocumentFolder newDocuments { folder.getChildFile ("new documents") };
};

/** A main window on screen, signed in to the stand-in through its overlay, with file dialogs
    answered by script. Page tests derive their window from it. */
struct SignedInMainWindow
{
    explicit SignedInMainWindow (ShellTestFixture& f) : fixture (f), window ("Mirola Ondara", commands)
    {
        window.setVisible (true);
        signedIn = ShellTestFixture::signInThroughOverlay (main);
    }

    ShellTestFixture& fixture;
    juce::ApplicationCommandManager commands;
    MainWindow window;
    MainComponent& main { *window.mainComponent };
    brvn::FileDialogs::ScriptedAnswers dialogs;
    bool signedIn = false;
};

/** The same window with the program's menu bar, as the application gives it one. */
struct SignedInMenuBarWindow : SignedInMainWindow
{
    explicit SignedInMenuBarWindow (ShellTestFixture& f) : SignedInMainWindow (f)
    {
        model.setApplicationCommandManagerToWatch (&commands);
        window.setMenuBar (&model);
        pumpFor (300);
    }

    ~SignedInMenuBarWindow() { window.setMenuBar (nullptr); }

    /** The bar's entry of the menu of that name; its entries are its children, in the order of
        the menus' names. */
    juce::Component* menuInBar (const juce::String& menuName)
    {
        auto* bar = window.getMenuBarComponent();
        return bar != nullptr ? bar->getChildComponent (model.getMenuBarNames().indexOf (menuName)) : nullptr;
    }

    Application::MainMenuModel model { &commands };
};
} // namespace ondara::testing
