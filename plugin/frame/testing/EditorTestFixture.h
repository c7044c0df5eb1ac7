#pragma once

// The plug-in window as the tests open it (tests only).

#include "PluginEditor.h"
#include "core/PluginProcessor.h"
#include "frame/Navigation.h"

#include <brvn_corvina_api/brvn_corvina_api.h>
#include <brvn_data_structures/testing/brvn_TestSupport.h>
#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace brvn::pluginTests
{
/** A processor whose editor opens in a window on the display, with the stored login in a
    temporary folder and an in-memory credential store, and every file dialog scripted. */
struct EditorFixture
{
    ~EditorFixture() { close(); }

    void open()
    {
        editor.reset (static_cast<MirolaAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        window.addAndMakeVisible (*editor);

        if (! window.isOnDesktop())
            window.show();

        widgetTests::pump (50);
    }

    /** Closes the window as the host does: the editor is deleted. */
    void close() { editor.reset(); }

    juce::ValueTree& root() { return processor.getStateTree(); }

    juce::Component& child (const juce::String& componentId)
    {
        auto* found = navigation::findChild (editor.get(), componentId);
        jassert (found != nullptr);
        return *found;
    }

    template <typename Type>
    Type& childAs (const juce::String& componentId)
    {
        return dynamic_cast<Type&> (child (componentId));
    }

    /** The component IDs of the editor's visible children, in stacking order ("" for the
        message overlay). */
    juce::StringArray visibleChildren() const
    {
        juce::StringArray shown;

        for (auto* c : editor->getChildren())
            if (c->isVisible())
                shown.add (c->getComponentID());

        return shown;
    }

    void storeLogin (const juce::String& email, const juce::String& token)
    {
        SessionPersistenceFile (corvina::productName).writeUserData ({ email, token });
        widgetTests::pump();
    }

    bool hasStoredLogin() const { return SessionPersistenceFile (corvina::productName).containsUserData(); }

    void click (juce::Component& target) { window.click (target); }

    /** Waits until no request window is open any more (they close on a timer after the
        request's end), so that the next click reaches the window. */
    static bool requestWindowsClosed()
    {
        return testing::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 15000);
    }

    /** Cancels the open request window as its button does. */
    static void cancelRequestWindow()
    {
        if (auto* window = juce::Component::getCurrentlyModalComponent())
            window->exitModalState (0);
    }

    /** Writes a picture of the window into the folder BRVN_SCREENSHOT_DIR names, when set, so
        that a screen can be looked at; nothing otherwise. */
    void screenshot (const juce::String& name)
    {
        const auto folderName = juce::SystemStats::getEnvironmentVariable ("BRVN_SCREENSHOT_DIR", {});

        if (folderName.isEmpty())
            return;

        widgetTests::pump();
        const juce::File target (juce::File (folderName).getChildFile (name + ".png"));
        target.deleteFile();
        juce::FileOutputStream out (target);
        juce::PNGImageFormat().writeImageToStream (window.createComponentSnapshot (window.getLocalBounds()), out);
    }

    void type (juce::TextEditor& field, const juce::String& text)
    {
        window.focus (field);
        field.selectAll();
        window.typeKeys (text);
    }

    testing::TemporaryFolder folder;
    InMemoryCredentialStore store;
    SessionPersistenceFile::ScopedTestLocation location { folder.getFolder(), store };
    FileDialogs::ScriptedAnswers dialogs;
    MirolaAudioProcessor processor;
    widgetTests::TestWindow window { 451, 700 };
    std::unique_ptr<MirolaAudioProcessorEditor> editor;
};
} // namespace brvn::pluginTests
