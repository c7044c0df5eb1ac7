#pragma once

#include "frame/looks/TextBoxLAF.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The lyrics screen's backdrop: the shared background picture, a black band across the bottom
    and a line down its middle. */
class LyricsBackground : public juce::Component
{
public:
    LyricsBackground();

    void paint (juce::Graphics&) override;
    void parentSizeChanged() override;

private:
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LyricsBackground)
};

/** The overlay of tips for entering lyrics, over the whole screen. */
class LyricsTipsComponent : public juce::Component
{
public:
    LyricsTipsComponent();

    void paint (juce::Graphics&) override;
    void resized() override;
    void parentSizeChanged() override;

    juce::ImageButton closeTipsButton;

private:
    juce::Font regularFont;
    juce::Font semiBoldFont;
    juce::Image bubbleIcon;
    juce::Image returnIcon;
    juce::Image barsIcon;
    juce::OwnedArray<juce::Label> labels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LyricsTipsComponent)
};

/** The lyrics screen: the song's lyrics and whether the recording is explicit, kept in the
    project's "LyricsGroup". SAVE stores them for good and stays; CLOSE drops what was not saved
    and returns to the credit list. */
class LyricsComponent : public juce::Component, public juce::ValueTree::Listener
{
public:
    LyricsComponent (juce::ValueTree& root, juce::UndoManager& firstUndoManager, juce::UndoManager& secondUndoManager);

    /** Closing the window stages the fields the user changed through the second undo manager. */
    ~LyricsComponent() override;

    void resized() override;
    void parentSizeChanged() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    /** Fills the fields from the tree: the lyrics, the explicit flag and the artist - song line. */
    void loadComponentsDataFromValueTree();

    /** Writes the text (and tick) entered while the panel is on show and the tree does not hold
        yet into the step's transaction, as closing the window does; CLOSE still takes it back. */
    void stageInput();

    /** SAVE is enabled while the fields differ from the lyrics and tick saved for good (what the
        group held before anything the screen staged). */
    void enableNextLogic();

    void save();
    void close();

    LyricsBackground background;
    juce::Label titleLabel;
    juce::Label explicitLabel;
    juce::Label songLabel;
    juce::TextEditor lyricsEditor;
    juce::ImageButton helpButton;
    juce::ToggleButton explicitToggle;
    juce::ImageButton closeButton;
    juce::ImageButton saveButton;
    LyricsTipsComponent tips;

private:
    juce::ValueTree lyricsGroup() const;

    juce::ValueTree& rootTree;
    juce::UndoManager& screenUndoManager;
    // The lyrics as the tree holds them, in the editor's form: as loaded, saved or last staged.
    // The editor keeps line breaks in a form of its own ("\r\n" becomes "\n"), so only a
    // change from this is the user's.
    juce::String shownLyrics;
    TextBoxLAF editorLook;
    TextBoxLAF toggleLook;
    juce::Font regularFont;
    juce::Font semiBoldFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LyricsComponent)
};
