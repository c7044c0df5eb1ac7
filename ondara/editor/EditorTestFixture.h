#pragma once

// What the editor's tests share: the editor page on its own, with its files, its session file
// and its new documents in a temporary folder and its file dialogs scripted.

#include "EditorContainer.h"
#include "shell/ShellTestHelpers.h"
#include "web/CredentialStore.h"
#include "web/UserSession.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>
#include <brvn_rin/testing/brvn_RinTestDocuments.h>

#if JUCE_LINUX
 #include <csignal>
 #include <sys/resource.h>
#endif

namespace editorTests
{
using ondara::testing::pumpFor;

/** The editor page with its files in a temporary folder, its dialogs scripted and the session
    file (the settings page's default folder) there too. */
struct EditorUnderTest
{
    EditorUnderTest() { editor.setSize (1000, 700); }

    ~EditorUnderTest()
    {
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        pumpFor (20);
    }

    /** A RIN file this program wrote, holding the full test document under the given title. */
    juce::File write (const juce::String& name, const juce::String& title = "Song")
    {
        auto document = brvn::rinXmlTest::makeFullDocument();
        document.recording.title = title;
        const auto file = folder.getChildFile (name);
        file.getParentDirectory().createDirectory();
        brvn::RinXmlEncoder::writeToFile (document, file);
        return file;
    }

    juce::StringArray listedPaths() const
    {
        juce::StringArray paths;
        for (const auto& entry : state.loadedRinFiles)
            paths.add (entry[brvn::RinFileIds::path].toString());
        return paths;
    }

    bool limitFileSizes = false;

    juce::String shownTitle() const { return rin.recording.title.get(); }
    bool modified() const { return state.editorRin.hasBeenModified.get(); }
    void edit() { rin.recording.title = rin.recording.title.get() + " (edited)"; }

    brvn::testing::TemporaryFolder folder { "editor_commands" };
    ondara::InMemoryCredentialStore credentials;
    UserSession::ScopedDefaultLocation session { folder.getChildFile ("sessioncfg"), credentials };
    EditorCommandTarget::ScopedNewDocumentFolder newDocuments { folder.getChildFile ("new") };
    juce::ApplicationCommandManager commands;
    brvn::LocalProfileManager profiles;
    EditorContainer editor { commands, profiles };
    brvn::FileDialogs::ScriptedAnswers dialogs;
    EditorState& state = editor.editorState;
    brvn::Rin& rin = editor.editorState.editorRin.rin;
};
/** The editor page in a window on screen, for input through the window as a user gives it. */
struct EditorOnScreen : public EditorUnderTest
{
    EditorOnScreen()
    {
        window.addAndMakeVisible (editor);
        editor.setBounds (window.getLocalBounds());
        window.show();
    }

    ~EditorOnScreen() { window.removeChildComponent (&editor); }

    brvn::widgetTests::TestWindow window { 1300, 800 };
};

/** While it exists (and is asked to), writes beyond a few hundred bytes fail, as on a full
    disk, even for a user whom file permissions do not stop. */
struct ScopedFileSizeLimit
{
    explicit ScopedFileSizeLimit (bool shouldLimit, int maxBytes = 200) : active (shouldLimit)
    {
#if JUCE_LINUX
        if (! active)
            return;

        getrlimit (RLIMIT_FSIZE, &previous);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        auto limited = previous;
        limited.rlim_cur = (rlim_t) maxBytes;
        setrlimit (RLIMIT_FSIZE, &limited);
#endif
    }

    ~ScopedFileSizeLimit()
    {
#if JUCE_LINUX
        if (! active)
            return;

        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
#endif
    }

    const bool active;
#if JUCE_LINUX
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
#endif
};
} // namespace editorTests
