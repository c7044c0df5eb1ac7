/*
 * Shows and edits the song's lyrics and explicit flag, with a painted backdrop and an overlay of
 * tips. Loading copies LyricsGroup into the fields; from there the input either goes through
 * stageInput into the second undo manager's transaction, or through save straight into the tree
 * with the history cleared. Closing undoes the transaction and loads again before it leaves the
 * screen. Each edit of a field runs enableNextLogic, which compares the fields with the values
 * saved for good, so a staged edit still counts as unsaved.
 */
#include "LyricsComponent.h"

#include "core/PluginStateTree.h"
#include "frame/Artwork.h"
#include "frame/Navigation.h"
#include "frame/Palette.h"
#include "frame/StagedInput.h"

#include <brvn_fonts/brvn_fonts.h>

namespace ids = PluginStateIds;

namespace
{
const juce::Colour bandLine { 0xff575353 };
const juce::Colour tipText { 0xffb4b4b4 };
} // namespace

//==============================================================================
LyricsBackground::LyricsBackground() : picture (artwork::image ("background_png"))
{
    // The backdrop covers the whole screen but is only painted, so mouse clicks pass through it.
    setInterceptsMouseClicks (false, false);
}

void LyricsBackground::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();
    // The source area is twice the component's size in each direction, so the picture is drawn at
    // half scale: a width of 400 reads 800 pixels of it.
    g.drawImage (picture, 0, 0, width, height, 0, 0, width * 2, height * 2);
    g.setColour (juce::Colours::black);
    // The band runs from 625 to 700 whatever the height, while the line down its middle follows
    // the real height.
    g.fillRect (0, 625, width, 75);
    g.setColour (bandLine);
    g.drawVerticalLine (width / 2, 625.0f, (float) height);
}

void LyricsBackground::parentSizeChanged() { setSize (getParentWidth(), getParentHeight()); }

//==============================================================================
LyricsTipsComponent::LyricsTipsComponent()
    : regularFont (brvn::fonts::sairaCondensedRegular()), semiBoldFont (brvn::fonts::sairaCondensedSemiBold()),
      bubbleIcon (artwork::image ("tips_bubble_png")), returnIcon (artwork::image ("tips_return_png")),
      barsIcon (artwork::image ("tips_bars_png"))
{
    struct Text
    {
        const char* words;
        bool heading;
    };

    // A line's index ties it to the isTipLine test below and to its rectangle in resized(), so
    // adding or moving a line means changing all three.
    const Text texts[] = {
        { "TIPS FOR ADDING/EDITING LYRICS", true },
        { "ENTER LYRICS AS SUNG.", false },
        { "Listen to the full recording and enter", false },
        { "lyrics exactly as recorded.", false },
        { "TYPE REPEATED LINES.", false },
        { "Type out every line. Do not use", false },
        { "expressions like \"Repeat x4\".", false },
        { "USE AN EMPTY LINE TO SEPERATE SECTIONS.", false },
        { "Do not label sections as chorus or verse.", false },
        { "Separate sections with an empty line.", false },
    };

    for (int i = 0; i < (int) std::size (texts); ++i)
    {
        auto* label = labels.add (new juce::Label ({}, texts[i].words));
        label->setBorderSize ({});
        // The indexes left out are the title, 0, and the tip headings 1, 4 and 7. Index 1 thus
        // gets the 28 high font in the default colour, and 2 and 3 below it the smaller grey one.
        const auto isTipLine = i == 2 || i == 3 || i == 5 || i == 6 || i == 8 || i == 9;

        if (texts[i].heading)
        {
            label->setFont (semiBoldFont.withHeight (32.0f));
            label->setJustificationType (juce::Justification::centred);
        }
        else if (isTipLine)
        {
            label->setFont (regularFont.withHeight (24.0f));
            label->setColour (juce::Label::textColourId, tipText);
            // The last two lines have boxes 100 high that overlap. Set at the top, their text
            // starts at 357 and 377; centred, it would sit around 407 and 427.
            label->setJustificationType (i >= 8 ? juce::Justification::topLeft : juce::Justification::centredLeft);
        }
        else
        {
            label->setFont (regularFont.withHeight (28.0f));
            label->setJustificationType (juce::Justification::centredLeft);
        }

        addAndMakeVisible (label);
    }

    artwork::setImages (closeTipsButton, "close_tips_word_png", nullptr, palette::mouseOverOverlay);
    closeTipsButton.onClick = [this] { setVisible (false); };
    addAndMakeVisible (closeTipsButton);
}

void LyricsTipsComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    // Each whole picture is scaled into a fixed box beside its heading. The bubble's middle is at
    // 119 + 15 = 134, and the heading's at 119 + 14 = 133.
    g.drawImage (bubbleIcon, 64, 119, 32, 30, 0, 0, bubbleIcon.getWidth(), bubbleIcon.getHeight());
    g.drawImage (returnIcon, 64, 224, 26, 26, 0, 0, returnIcon.getWidth(), returnIcon.getHeight());
    g.drawImage (barsIcon, 64, 343, 24, 20, 0, 0, barsIcon.getWidth(), barsIcon.getHeight());
    g.setColour (bandLine);
    g.drawHorizontalLine (625, 0.0f, (float) getWidth());
}

void LyricsTipsComponent::resized()
{
    const juce::Rectangle<int> bounds[] = {
        { 0, 53, getWidth(), 32 }, { 116, 119, 200, 28 },  { 116, 152, 300, 30 }, { 116, 172, 300, 30 },
        { 116, 221, 200, 28 },     { 116, 254, 300, 30 },  { 116, 274, 300, 30 }, { 116, 324, 165, 60 },
        { 116, 357, 400, 100 },    { 116, 377, 400, 100 },
    };

    for (int i = 0; i < labels.size(); ++i)
        labels[i]->setBounds (bounds[i]);

    closeTipsButton.setBounds (187, 625, 80, 80);
}

void LyricsTipsComponent::parentSizeChanged() { setSize (getParentWidth(), getParentHeight()); }

//==============================================================================
LyricsComponent::LyricsComponent (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second)
    : rootTree (root), screenUndoManager (second), regularFont (brvn::fonts::sairaCondensedRegular()),
      semiBoldFont (brvn::fonts::sairaCondensedSemiBold())
{
    juce::ignoreUnused (first);
    // Children are stacked in the order they are added: the backdrop goes first to lie behind
    // everything, and the tips go last to cover it.
    addAndMakeVisible (background);

    titleLabel.setText ("LYRICS", juce::dontSendNotification);
    titleLabel.setFont (semiBoldFont.withHeight (32.0f));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setBorderSize ({});
    addAndMakeVisible (titleLabel);

    artwork::setImages (helpButton, "lyrics_help_png", "lyrics_help_over_png", juce::Colours::transparentBlack);
    helpButton.onClick = [this]
    {
        tips.setVisible (true);
        tips.toFront (false);
    };
    addAndMakeVisible (helpButton);

    // The toggle and the editor use the same outline colour ids with different values, white here
    // and fully transparent below, so each needs a look of its own.
    toggleLook.setColour (juce::TextEditor::outlineColourId, juce::Colours::white);
    toggleLook.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::white);
    explicitToggle.setLookAndFeel (&toggleLook);
    explicitToggle.onClick = [this] { enableNextLogic(); };
    addAndMakeVisible (explicitToggle);

    explicitLabel.setText ("Explicit", juce::dontSendNotification);
    explicitLabel.setFont (regularFont.withHeight (25.0f));
    explicitLabel.setJustificationType (juce::Justification::centredLeft);
    explicitLabel.setBorderSize ({});
    addAndMakeVisible (explicitLabel);

    songLabel.setFont (regularFont.withHeight (28.0f));
    songLabel.setJustificationType (juce::Justification::centredLeft);
    songLabel.setColour (juce::Label::textColourId, palette::secondaryText);
    addAndMakeVisible (songLabel);

    editorLook.setColour (juce::TextEditor::backgroundColourId, palette::fieldBackground);
    editorLook.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x008500d1));
    editorLook.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00a4a4a4));
    editorLook.setColour (juce::ScrollBar::thumbColourId, palette::accent);
    lyricsEditor.setLookAndFeel (&editorLook);
    lyricsEditor.setMultiLine (true, true);
    lyricsEditor.setReturnKeyStartsNewLine (true);
    // Typing or pasting stops where a stored project's lyrics must end.
    lyricsEditor.setInputRestrictions (pluginState::maxLyricsLength);
    lyricsEditor.setJustification (juce::Justification::topLeft);
    lyricsEditor.setFont (regularFont.withHeight (28.0f));
    lyricsEditor.setTextToShowWhenEmpty ("Enter lyrics here", palette::secondaryText);
    lyricsEditor.onTextChange = [this] { enableNextLogic(); };
    addAndMakeVisible (lyricsEditor);

    artwork::setImages (closeButton, "close_word_png", nullptr, palette::mouseOverOverlay);
    closeButton.onClick = [this] { close(); };
    addAndMakeVisible (closeButton);

    artwork::setImages (saveButton, "save_word_png", nullptr, palette::mouseOverOverlay);
    saveButton.setEnabled (false);
    saveButton.onClick = [this] { save(); };
    addAndMakeVisible (saveButton);

    rootTree.addListener (this);
    addChildComponent (tips);
    loadComponentsDataFromValueTree();
}

LyricsComponent::~LyricsComponent()
{
    // Listening ends before the input is staged, so the writes raise no callback on a screen that
    // is being destroyed.
    rootTree.removeListener (this);
    stageInput();

    // The looks are declared after the controls and therefore destroyed before them. Clearing the
    // pointers keeps the controls from referring to a look that is gone.
    lyricsEditor.setLookAndFeel (nullptr);
    explicitToggle.setLookAndFeel (nullptr);
}

void LyricsComponent::stageInput()
{
    auto group = lyricsGroup();

    if (! group.isValid())
        return;

    if (const auto text = lyricsEditor.getText(); text != shownLyrics)
    {
        stagedInput::write (group, ids::lyrics, text, screenUndoManager);
        // Remembering the staged text makes a second call without further typing write nothing.
        shownLyrics = text;
    }

    // The tick shows only the truth value: an imported "Yes", or "" for a question the
    // document left open, stays as it is unless the tick says otherwise.
    if (! pluginState::isSameTruth (group[ids::isExplicit], explicitToggle.getToggleState()))
        stagedInput::write (group, ids::isExplicit, explicitToggle.getToggleState(), screenUndoManager);
}

juce::ValueTree LyricsComponent::lyricsGroup() const { return rootTree.getChildWithName (ids::LyricsGroup); }

void LyricsComponent::resized()
{
    background.setBounds (getLocalBounds());
    titleLabel.setBounds (68, 31, 55, 32);
    helpButton.setBounds (129, 34, 26, 26);
    explicitToggle.setBounds (312, 37, 24, 24);
    explicitLabel.setBounds (345, 36, 50, 25);
    songLabel.setBounds (63, 63, 271, 36);
    lyricsEditor.setBounds (63, 108, 325, 502);
    closeButton.setBounds (90, 642, 43, 43);
    saveButton.setBounds (300, 647, 69, 32);
    tips.setBounds (getLocalBounds());
}

void LyricsComponent::parentSizeChanged() { setSize (getParentWidth(), getParentHeight()); }

void LyricsComponent::loadComponentsDataFromValueTree()
{
    // Without the group, its properties read as empty values, so the editor is emptied and the
    // tick cleared.
    const auto group = lyricsGroup();
    lyricsEditor.setText (group[ids::lyrics].toString(), true);
    // Taken from the editor after setText, so that any line breaks it changed do not look like
    // typing.
    shownLyrics = lyricsEditor.getText();
    explicitToggle.setToggleState (static_cast<bool> (group[ids::isExplicit]), juce::dontSendNotification);

    const auto credits = rootTree.getChildWithName (ids::CreditGroup);
    const auto artist = credits[ids::artist].toString();
    const auto song = credits[ids::song].toString();
    // One name is enough to show the line: an empty artist with "Song" gives " - Song". With both
    // empty the text is empty too, not a bare dash.
    songLabel.setText (artist.isNotEmpty() || song.isNotEmpty() ? artist + " - " + song : juce::String(),
                       juce::dontSendNotification);

    // The toggle was set without a notification, so its new state has to be brought to SAVE by
    // this call.
    enableNextLogic();
}

void LyricsComponent::enableNextLogic()
{
    // Told apart from what the step's transaction would fall back to, not from staged input.
    const auto group = lyricsGroup();
    // With "First line" saved and "First line staged" staged, the tree and the editor agree after
    // reopening, yet SAVE must be enabled. The comparison therefore uses the value from before the
    // staging.
    const auto savedText = stagedInput::savedValue (group, ids::lyrics, screenUndoManager).toString();
    const auto savedTick = stagedInput::savedValue (group, ids::isExplicit, screenUndoManager);
    saveButton.setEnabled (! stagedInput::isSameShownText (lyricsEditor.getText(), savedText)
                           || ! pluginState::isSameTruth (savedTick, explicitToggle.getToggleState()));
}

void LyricsComponent::save()
{
    if (auto group = lyricsGroup(); group.isValid())
    {
        // Null for the undo manager keeps both writes out of the transaction that CLOSE undoes.
        // The tick is stored as a bool, replacing an imported text such as "Yes".
        group.setProperty (ids::lyrics, lyricsEditor.getText(), nullptr);
        group.setProperty (ids::isExplicit, explicitToggle.getToggleState(), nullptr);
    }

    shownLyrics = lyricsEditor.getText();

    // Saved for good: a later CLOSE, also in a window opened again, must not undo what was
    // staged before the save.
    screenUndoManager.clearUndoHistory();
    // Neither property written above is one that valueTreePropertyChanged reacts to, so the button
    // is switched off here.
    saveButton.setEnabled (false);
}

void LyricsComponent::close()
{
    // The undo must come first, so that the load reads the saved values. Text typed but never
    // staged is not in the transaction; only the load removes it.
    screenUndoManager.undoCurrentTransactionOnly();
    loadComponentsDataFromValueTree();
    navigation::showScreen (getParentComponent(), rootTree, navigation::ids::creditScreen);
}

void LyricsComponent::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // The lyrics and the explicit flag are left out, so staging or saving them does not refill the
    // editor. The names match on any node below the root.
    if (property == ids::loadFromRINRefreshToggle || property == ids::artist || property == ids::song)
        loadComponentsDataFromValueTree();
}
