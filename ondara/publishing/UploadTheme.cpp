/*
 * Draws the upload rows' text in a fixed font and builds the icon-and-caption button used in them.
 * EntryButton stacks a background button over an icon and shows its text through the button's
 * label, so a caption has to be set on that label to be seen.
 */
#include "UploadTheme.h"

juce::Font UploadTheme::getTextButtonFont (juce::TextButton&, int)
{
    return brvn::fonts::montserratSemiBold().withHeight (18.0f);
}

juce::Font UploadTheme::getLabelFont (juce::Label&) { return brvn::fonts::montserratSemiBold().withHeight (16.0f); }

//==============================================================================
EntryButton::EntryButton (const juce::String& text, bool shaded, const char* iconSvg)
    : icon (iconSvg != nullptr ? iconSvg : "", iconSvg != nullptr ? iconSvg : "", iconSvg != nullptr ? iconSvg : "")
{
    // The caption is the light-grey button's own label; the button's text names it only.
    button.setButtonText (text);
    // Transparent in both states, or the button's own text would be painted as well as the
    // label's.
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::transparentBlack);
    button.setClickingTogglesState (false);

    if (button.label != nullptr)
    {
        button.label->setText (text, juce::dontSendNotification);
        button.label->setJustificationType (juce::Justification::centredRight);
        button.label->setColour (juce::Label::textColourId, brvn::theme::darkGreyText);
        button.label->setColour (juce::Label::outlineColourId,
                                 shaded ? juce::Colour (0xffededed) : juce::Colours::transparentWhite);
    }

    // The button lies over the icon and takes every click; its background is transparent.
    icon.setInterceptsMouseClicks (false, false);
    // Children added later lie in front, so the icon goes in before the button.
    addAndMakeVisible (icon);
    addAndMakeVisible (button);
}

void EntryButton::resized()
{
    button.setBounds (getLocalBounds());
    // The icon gets the left 25 pixels at most; a row 20 wide gives it 20.
    icon.setBounds (0, 0, juce::jmin (getWidth(), 25), getHeight());
}
