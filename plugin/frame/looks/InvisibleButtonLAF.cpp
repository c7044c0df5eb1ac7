/*
 * Draws a text button as its text alone. The text step is a static method that takes font and
 * justification from the caller, so that RoleSearchButtonLAF can share it without deriving from
 * this class.
 */
#include "InvisibleButtonLAF.h"

#include <brvn_fonts/brvn_fonts.h>

InvisibleButtonLAF::InvisibleButtonLAF() : font (brvn::fonts::sairaCondensedRegular()) {}

InvisibleButtonLAF::~InvisibleButtonLAF() = default;

// Left empty on purpose: without this override the base look would paint its filled button shape.
void InvisibleButtonLAF::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) {}

juce::Font InvisibleButtonLAF::getTextButtonFont (juce::TextButton&, int) { return font.withHeight (fontHeight); }

void InvisibleButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    drawTextOnly (g, button, getTextButtonFont (button, button.getHeight()), justification);
}

void InvisibleButtonLAF::drawTextOnly (juce::Graphics& g,
                                       juce::TextButton& button,
                                       const juce::Font& font,
                                       juce::Justification justification)
{
    g.setFont (font);

    const auto colourId =
        button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    const auto width = button.getWidth();
    const auto height = button.getHeight();
    // The indents only decide whether the text is drawn; they do not move it. For 100 x 30 with a
    // 13 px font the corner is 15 and each indent min (8, 2 + 7) = 8, or 2 + 3 = 5 on a connected
    // side.
    const auto cornerSize = juce::jmin (width, height) / 2;
    const auto reducedHeight = juce::roundToInt (font.getHeight() * 0.6f);
    const auto leftIndent = juce::jmin (reducedHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent = juce::jmin (reducedHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));

    if (width - leftIndent - rightIndent > 0)
        g.drawText (button.getButtonText(),
                    juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height),
                    justification,
                    false);
}
