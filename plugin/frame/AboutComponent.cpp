/*
 * Builds the about panel once in the constructor: a painted background, four texts and two picture
 * buttons at fixed positions. The panel follows its parent's size, while its children keep their
 * coordinates. Both buttons work by hiding components, so the panel can be shown again without
 * being rebuilt.
 */
#include "AboutComponent.h"

#include "Artwork.h"
#include "Navigation.h"
#include "Palette.h"

#include <brvn_fonts/brvn_fonts.h>
#include <brvn_rin/brvn_rin.h>

AboutComponent::AboutBackground::AboutBackground() : titleFrame (artwork::image ("about_title_frame_png")) {}

void AboutComponent::AboutBackground::paint (juce::Graphics& g)
{
    QXBaseBackground::paint (g);
    // The 672 by 124 pixel source is drawn into 336 by 60, exactly half the width and slightly
    // under half the height. It has to follow the base class's painting, or the backdrop would
    // cover it.
    g.drawImage (titleFrame, 59, 94, 336, 60, 0, 0, 672, 124);
}

AboutComponent::AboutComponent (juce::ValueTree& root)
    : rootTree (root), regularFont (brvn::fonts::sairaCondensedRegular().withHeight (28.0f)),
      semiBoldFont (brvn::fonts::sairaCondensedSemiBold().withHeight (28.0f))
{
    // Added first, so that the labels and buttons added later lie in front of it.
    addAndMakeVisible (background);

    const auto setUp = [this] (juce::Label& label, const juce::String& text, const juce::Font& font)
    {
        label.setText (text, juce::dontSendNotification);
        label.setFont (font);
        label.setJustificationType (juce::Justification::left);
        label.setBorderSize ({ 0, 0, 0, 0 });
        addAndMakeVisible (label);
    };

    setUp (titleLabel, "ABOUT", semiBoldFont);
    setUp (productLabel, "Mirola Ravlin Plug-In", regularFont);
    productLabel.setColour (juce::Label::textColourId, palette::heading);
    setUp (versionLabel, "Version 4.0", regularFont);
    versionLabel.setColour (juce::Label::textColourId, palette::secondaryLine);
    setUp (webSiteLabel, "Visit " + brvn::urls::mirolaUrl() + " for more information.", regularFont);
    webSiteLabel.setColour (juce::Label::textColourId, palette::secondaryLine);

    artwork::setImages (cancelButton, "cancel_png", nullptr, palette::mouseOverOverlay);
    addAndMakeVisible (cancelButton);
    cancelButton.onClick = [this] { setVisible (false); };

    artwork::setImages (logoButton, "logo_mark_png", nullptr, palette::mouseOverOverlay);
    addAndMakeVisible (logoButton);
    logoButton.onClick = [this]
    {
        setVisible (false);

        // The panel is already hidden here, so a missing parent or menu leaves only the second
        // step undone.
        if (auto* menu = getParentComponent())
            if (auto* shownMenu = navigation::findSibling (*menu, navigation::ids::menu))
                shownMenu->setVisible (false);
    };
}

AboutComponent::~AboutComponent() = default;

void AboutComponent::resized()
{
    titleLabel.setBounds (59, 110, 60, 28);
    productLabel.setBounds (59, 188, 330, 40);
    versionLabel.setBounds (59, 228, 339, 40);
    webSiteLabel.setBounds (59, 268, 339, 40);
    cancelButton.setBounds (59, 645, 48, 28);
    logoButton.setBounds (57, 23, 36, 35);
}

void AboutComponent::parentSizeChanged() { setSize (getParentWidth(), getParentHeight()); }
