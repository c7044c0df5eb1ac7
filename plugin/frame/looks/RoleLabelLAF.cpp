/*
 * Reuses the label frame of NonFittedTextLabelLAF, which has already set font and colour when the
 * text step given here runs.
 */
#include "RoleLabelLAF.h"

#include "NonFittedTextLabelLAF.h"

RoleLabelLAF::~RoleLabelLAF() = default;

void RoleLabelLAF::drawLabel (juce::Graphics& g, juce::Label& label)
{
    NonFittedTextLabelLAF::drawLabelWith (
        g,
        label,
        *this,
        [] (juce::Graphics& graphics, juce::Label& l, const juce::Font&)
        { graphics.drawText (l.getText(), l.getLocalBounds().toFloat(), l.getJustificationType(), false); });
}
