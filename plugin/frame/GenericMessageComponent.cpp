/*
 * Shows a title and a message over the whole parent until OK is clicked. showMessage() stores the
 * backdrop flag, fills the labels and makes the component visible; paint() reads the flag later.
 * OK only hides the component, so the same object serves for the next message.
 */
#include "GenericMessageComponent.h"

#include "Artwork.h"
#include "Palette.h"

#include <brvn_fonts/brvn_fonts.h>

GenericMessageComponent::GenericMessageComponent()
    : titleFont (brvn::fonts::sairaCondensedSemiBold().withHeight (32.0f)),
      messageFont (brvn::fonts::sairaCondensedRegular().withHeight (24.0f))
{
    artwork::setImages (okButton, "ok_png", nullptr, palette::mouseOverOverlay);
    addAndMakeVisible (okButton);
    okButton.onClick = [this] { setVisible (false); };

    titleLabel.setFont (titleFont);
    titleLabel.setJustificationType (juce::Justification::centredTop);
    titleLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0x00ffffff));
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (titleLabel);

    messageLabel.setFont (messageFont);
    messageLabel.setJustificationType (juce::Justification::centredTop);
    messageLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0x00ffffff));
    messageLabel.setColour (juce::Label::textColourId, palette::secondaryText);
    addAndMakeVisible (messageLabel);

    setAlwaysOnTop (true);
}

GenericMessageComponent::~GenericMessageComponent() = default;

void GenericMessageComponent::resized()
{
    // Leaves 20 px free on either side: a width of 400 gives a label 360 wide.
    titleLabel.setBounds (20, 23, getWidth() - 40, 50);
    messageLabel.setBounds (20, 80, getWidth() - 40, 500);
    okButton.setBounds (218, 647, 20, 32);
}

// Keeps the overlay as large as its parent; a changed size then leads to resized(), which lays out
// the labels.
void GenericMessageComponent::parentSizeChanged() { setSize (getParentWidth(), getParentHeight()); }

void GenericMessageComponent::paint (juce::Graphics& g)
{
    if (backdrop)
        g.fillAll (juce::Colours::black.withAlpha (0.9f));
}

void GenericMessageComponent::showMessage (const juce::String& title, const juce::String& message, bool withBackdrop)
{
    backdrop = withBackdrop;
    // Needed when the overlay is already visible, as a changed flag alone redraws nothing.
    repaint();
    titleLabel.setText (title, juce::dontSendNotification);
    messageLabel.setText (message, juce::dontSendNotification);
    setVisible (true);
}
