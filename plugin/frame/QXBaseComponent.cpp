/*
 * Supplies what the wizard screens share: background, navigation buttons, looks, group handles and
 * the staging of input. Button clicks go to handlers that the screens fill in, and
 * navigation::showScreen() does the switching. The screen listens to the root tree for its whole
 * life and steps out only while it stages input or takes it back, so that it does not react to its
 * own writes.
 */
#include "QXBaseComponent.h"
#include "frame/ParentArea.h"

#include "Artwork.h"
#include "Navigation.h"
#include "Palette.h"
#include "core/PluginStateTree.h"

#include <brvn_fonts/brvn_fonts.h>

void setWizardLookColours (TextBoxLAF& textBox, ComboBoxLAF& comboBox)
{
    comboBox.setColour (juce::ComboBox::backgroundColourId, palette::fieldBackground);
    comboBox.setColour (juce::ComboBox::outlineColourId, palette::accent);
    comboBox.setColour (juce::PopupMenu::highlightedBackgroundColourId, palette::highlightedItem);
    textBox.setColour (juce::TextEditor::backgroundColourId, palette::fieldBackground);
    textBox.setColour (juce::TextEditor::outlineColourId, palette::accent);
    textBox.setColour (juce::TextEditor::focusedOutlineColourId, palette::secondaryText);
}

void setUpEntryField (juce::TextEditor& field, juce::LookAndFeel& textBoxLook, const juce::Font& font, int leftIndent)
{
    field.setTextToShowWhenEmpty ("Enter", palette::secondaryText);
    // The field keeps only a pointer, so the look has to outlive it or be taken off the field
    // first.
    field.setLookAndFeel (&textBoxLook);
    field.setJustification (juce::Justification::centredLeft);
    field.setFont (font);
    // setFont() affects only text added later; this call also changes text that is already there.
    field.applyFontToAllText (font);
    field.setIndents (leftIndent, 0);
}

QXBaseComponent::QXBaseComponent (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second)
    : rootTree (root), creditUndoManager (first), screenUndoManager (second),
      regularFont (brvn::fonts::sairaCondensedRegular()), semiBoldFont (brvn::fonts::sairaCondensedSemiBold())
{
    fetchGroups();
    rootTree.addListener (this);

    setWizardLookColours (textBoxLAF, comboBoxLAF);
    regularFont.setHeight (30.0f);

    // Added first so that it lies behind the buttons.
    addAndMakeVisible (background);

    artwork::setImages (menuButton, "menu_bars_png", "menu_bars_over_png", juce::Colours::transparentBlack);
    addAndMakeVisible (menuButton);
    menuButton.onClick = [this] { openMenu(); };

    artwork::setImages (homeButton, "logo_mark_png", nullptr, palette::mouseOverOverlay);
    addAndMakeVisible (homeButton);
    homeButton.onClick = [this] { handleHomeButtonClick(); };

    artwork::setImages (nextButton, "next_png", "next_over_png", juce::Colours::transparentBlack, 0.6f);
    // Next, cancel and skip start hidden, and a screen that uses one has to make it visible.
    addChildComponent (nextButton);
    nextButton.onClick = [this] { handleNextButtonClick(); };

    artwork::setImages (cancelButton, "cancel_png", nullptr, palette::mouseOverOverlay);
    addChildComponent (cancelButton);
    cancelButton.onClick = [this] { handleCancelButtonClick(); };

    artwork::setImages (skipButton, "skip_png", "skip_over_png", juce::Colours::transparentBlack);
    addChildComponent (skipButton);
    skipButton.onClick = [this] { handleSkipButtonClick(); };
}

QXBaseComponent::~QXBaseComponent() { rootTree.removeListener (this); }

void QXBaseComponent::fetchGroups()
{
    creditGroup = rootTree.getChildWithName (PluginStateIds::CreditGroup);
    editSongInfoGroup = rootTree.getChildWithName (PluginStateIds::EditSongInfoGroup);
    studioGroup = rootTree.getChildWithName (PluginStateIds::StudioGroup);
}

void QXBaseComponent::resized()
{
    // Asks parentArea because this may run while the screen has no parent yet.
    background.setBounds (0, 0, parentArea::width (*this), parentArea::height (*this));
    menuButton.setBounds (362, 29, 28, 26);
    homeButton.setBounds (57, 23, 36, 35);
    nextButton.setBounds (285, 633, 119, 55);
    cancelButton.setBounds (65, 645, 48, 28);
    skipButton.setBounds (166, 622, 135, 80);
}

void QXBaseComponent::parentSizeChanged() { setSize (getParentWidth(), getParentHeight()); }

void QXBaseComponent::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property != PluginStateIds::loadFromRINRefreshToggle)
        return;

    // The import replaced the groups; the cached handles still point at the old ones.
    fetchGroups();
    // Must follow fetchGroups(), so that the screen reloads from the new groups.
    loadComponentsDataFromValueTree();
}

void QXBaseComponent::navigateToNextComponent (juce::String componentId)
{
    // Without a parent, or with an unknown ID, showScreen() changes nothing.
    navigation::showScreen (getParentComponent(), rootTree, componentId);
}

bool QXBaseComponent::valueTreeHasUnion()
{
    // A credit without the property counts as not union, and a missing credit group gives an empty
    // loop and so false.
    for (const auto& credit : creditGroup)
        if (static_cast<bool> (credit[PluginStateIds::isUnion]))
            return true;

    return false;
}

bool QXBaseComponent::isCurrentScreen() const
{
    return rootTree[PluginStateIds::currentComponent].toString() == getComponentID();
}

// Undoes what was staged in the current transaction, so that input abandoned on this screen does
// not stay in the tree.
void QXBaseComponent::takeBackStagedInput()
{
    rootTree.removeListener (this);
    screenUndoManager.undoCurrentTransactionOnly();
    rootTree.addListener (this);
    // Also drops the redo step the undo has just created, which could otherwise bring the
    // abandoned input back.
    screenUndoManager.clearUndoHistory();
}

void QXBaseComponent::stageInputOnShow()
{
    // showScreen() makes its target visible before it records the ID, so a call made during that
    // setVisible() stops here unless the screen was already the current one.
    if (! isCurrentScreen())
        return;

    // Its own reactions to these writes would reload the fields half-way through the input.
    rootTree.removeListener (this);
    stageInput();
    rootTree.addListener (this);
}

void QXBaseComponent::openMenu()
{
    // Slides the menu to cover the editor in 150 ms at full opacity. No proxy image is used, so
    // the menu itself becomes visible at once, and the end speed of 0 lets it slow to a stop.
    if (auto* menu = navigation::findSibling (*this, navigation::ids::menu))
        animator.animateComponent (menu, { 0, 0, getParentWidth(), getParentHeight() }, 1.0f, 150, false, 1.0, 0.0);
}

void setUpLabel (juce::Label& label,
                 const juce::String& text,
                 const juce::Font& font,
                 juce::Justification justification,
                 bool borderless)
{
    label.setFont (font);
    label.setJustificationType (justification);

    if (borderless)
        label.setBorderSize ({ 0, 0, 0, 0 });

    // Sets the text without telling the label's listeners, so that setting up a label is not taken
    // for an edit.
    label.setText (text, juce::dontSendNotification);
}
