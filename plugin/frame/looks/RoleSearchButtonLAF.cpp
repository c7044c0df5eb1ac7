/*
 * Draws letter-spaced text buttons without a background, leaving the text step to
 * InvisibleButtonLAF.
 */
#include "RoleSearchButtonLAF.h"

#include "InvisibleButtonLAF.h"

#include <brvn_fonts/brvn_fonts.h>

RoleSearchButtonLAF::RoleSearchButtonLAF() : font (brvn::fonts::sairaCondensedLight()) {}

RoleSearchButtonLAF::~RoleSearchButtonLAF() = default;

void RoleSearchButtonLAF::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) {}

juce::Font RoleSearchButtonLAF::getTextButtonFont (juce::TextButton&, int)
{
    // The kerning factor is a share of the font height: 0.032 x 25 adds 0.8 px to each character's
    // advance.
    return font.withHeight (fontHeight).withExtraKerningFactor (0.032f);
}

void RoleSearchButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    InvisibleButtonLAF::drawTextOnly (g, button, getTextButtonFont (button, button.getHeight()), justification);
}
