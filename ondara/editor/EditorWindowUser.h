#pragma once

#include "shell/ShellTestFixture.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace ondara::testing
{
/** What a user does in the main window, through its peer: clicks, typing and key presses go
    where the window system would send them. Components inside the editor's tab viewport are
    scrolled into view first, as the user scrolls to them. */
struct WindowUser
{
    explicit WindowUser (MainWindow& w, juce::String shotPrefix = "ondara_editor_page_")
        : window (w), prefix (std::move (shotPrefix))
    {
    }

    void bringIntoView (juce::Component& target)
    {
        auto& viewport = window.mainComponent->getEditor().content.viewport;

        if (auto* page = viewport.getViewedComponent(); page != nullptr && page->isParentOf (&target))
        {
            const auto area = page->getLocalArea (&target, target.getLocalBounds());

            if (! viewport.getViewArea().contains (area))
                viewport.setViewPosition (0, juce::jmax (0, area.getY() - 40));
        }
    }

    void click (juce::Component& target, juce::Point<int> at)
    {
        bringIntoView (target);
        auto* peer = window.getPeer();
        const auto position = window.getLocalPoint (&target, at).toFloat();
        time += 1000;

        // Moved onto first, so that what shows on hover (a row's cross) is what gets the press.
        const std::pair<juce::Point<float>, juce::ModifierKeys> steps[] = {
            { position.translated (1.0f, 0.0f), {} },
            { position, {} },
            { position, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) },
            { position, {} },
        };

        for (const auto& [where, buttons] : steps)
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                    where,
                                    buttons,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation,
                                    time += 20);
        pumpFor (40);
    }

    void click (juce::Component& target) { click (target, target.getLocalBounds().getCentre()); }

    bool press (const juce::KeyPress& key)
    {
        brvn::widgetTests::takeBackTheDisplaysFocus (*window.getPeer());
        const auto used = window.getPeer()->handleKeyPress (key);
        pumpFor (15);
        return used;
    }

    void type (const juce::String& text)
    {
        for (auto c : text)
            press (juce::KeyPress ((int) c, {}, c));
    }

    /** Clicks into the field, selects everything in it and types over it. On this loaded,
        window-manager-less display a burst of keys now and then lands before the click has
        given the field the focus; the user then types again. */
    void replaceText (juce::TextEditor& field, const juce::String& text)
    {
        for (int attempt = 0; attempt < 3 && (attempt == 0 || field.getText() != text); ++attempt)
        {
            click (field);
            press (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));

            if (text.isEmpty())
                press (juce::KeyPress (juce::KeyPress::deleteKey));
            else
                type (text);
        }
    }

    juce::File screenshot (const juce::String& name)
    {
        pumpFor (50);
        const auto file =
            juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (prefix + name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (window.createComponentSnapshot (window.getLocalBounds()), out);
        return file;
    }

    MainWindow& window;
    juce::String prefix;
    juce::int64 time = juce::Time::currentTimeMillis();
};

/** A signed-in main window, sized for the editor's forms, and the user who works it. */
struct EditorWindowSession
{
    EditorWindowSession (juce::UnitTest& t, juce::String shotPrefix, int width = 1280, int height = 900)
        : test (t), user (w.window, std::move (shotPrefix))
    {
        w.window.setSize (width, height);
        test.expect (w.signedIn, "signed in to the stand-in");
        pumpFor (100);
    }

    /** Opens the file as a user does: a first click into the window gives it the focus the key
        presses go to, then Ctrl+O and the file chosen in the dialog. Returns once it is shown
        and its participant forms are built, a second after its rows. */
    void open (const juce::File& file)
    {
        user.click (*editor.navigationMenu.buttons[0]);
        w.dialogs.answerNext ({ file });
        test.expect (user.press (juce::KeyPress ('o', juce::ModifierKeys::commandModifier, 0)), "Ctrl+O is taken");
        test.expect (pumpUntil ([&] { return state.selectedRinFile.get() == file.getFullPathName(); }),
                     "shown: " + file.getFileName());
        pumpFor (1500);
    }

    juce::UnitTest& test;
    ShellTestFixture fixture;
    SignedInMainWindow w { fixture };
    EditorContainer& editor { w.main.getEditor() };
    EditorState& state { editor.editorState };
    WindowUser user;
};
} // namespace ondara::testing
