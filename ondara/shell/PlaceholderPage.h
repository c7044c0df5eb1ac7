#pragma once

#include <brvn_gui/brvn_gui.h>
#include <brvn_fonts/brvn_fonts.h>

/** A page whose content comes with a later version: a white page that says so. */
class PlaceholderPage : public brvn::ViewportChild
{
public:
    explicit PlaceholderPage (const juce::String& pageName) : brvn::ViewportChild (pageName) {}

    void paint (juce::Graphics& g) override { paintPlaceholder (g, getLocalBounds()); }

    static void paintPlaceholder (juce::Graphics& g, juce::Rectangle<int> bounds)
    {
        g.fillAll (brvn::theme::whiteBackground);
        g.setColour (brvn::theme::lightGreyText);
        g.setFont (brvn::fonts::montserratRegular().withHeight (16.0f));
        g.drawText (
            "This page is not available in this version.", bounds.withHeight (120), juce::Justification::centred);
    }
};
