/*
 * Gives a pop-up its backdrop, cancel button, looks, fonts and handles to three groups of the
 * tree. The constructor registers the pop-up as a listener and the destructor removes it, so the
 * root tree has to outlive the pop-up.
 */
#include "PopupBaseComponent.h"

#include "Artwork.h"
#include "Palette.h"
#include "QXBaseComponent.h"
#include "core/PluginStateTree.h"

#include <brvn_fonts/brvn_fonts.h>

PopupBaseComponent::PopupBaseBackground::PopupBaseBackground()
    : QXBaseBackground (artwork::image ("popup_background_png"))
{
}

PopupBaseComponent::PopupBaseComponent (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second)
    : rootTree (root), creditUndoManager (first), screenUndoManager (second),
      regularFont (brvn::fonts::sairaCondensedRegular()), semiBoldFont (brvn::fonts::sairaCondensedSemiBold())
{
    fetchGroups();
    rootTree.addListener (this);

    // Added before the cancel button, because later children lie in front of earlier ones.
    addAndMakeVisible (background);
    setWizardLookColours (textBoxLAF, comboBoxLAF);
    regularFont.setHeight (30.0f);

    artwork::setImages (cancelButton, "popup_cancel_png", nullptr, palette::mouseOverOverlay);
    addAndMakeVisible (cancelButton);
    // The virtual call happens at the click, when the subclass is fully built and its override can
    // run.
    cancelButton.onClick = [this] { handleCancelButtonClick(); };
}

PopupBaseComponent::~PopupBaseComponent() { rootTree.removeListener (this); }

void PopupBaseComponent::fetchGroups()
{
    creditGroup = rootTree.getChildWithName (PluginStateIds::CreditGroup);
    editSongInfoGroup = rootTree.getChildWithName (PluginStateIds::EditSongInfoGroup);
    studioGroup = rootTree.getChildWithName (PluginStateIds::StudioGroup);
}

void PopupBaseComponent::resized() { cancelButton.setBounds (90, 637, 52, 52); }

void PopupBaseComponent::parentSizeChanged() { setSize (getParentWidth(), getParentHeight()); }

void PopupBaseComponent::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // Only the property's name counts; the toggle's value is not read.
    if (property == PluginStateIds::loadFromRINRefreshToggle)
        fetchGroups();
}
