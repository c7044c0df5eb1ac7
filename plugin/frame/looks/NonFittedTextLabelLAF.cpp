#include "NonFittedTextLabelLAF.h"

#include <brvn_fonts/brvn_fonts.h>

NonFittedTextLabelLAF::~NonFittedTextLabelLAF() = default;

void NonFittedTextLabelLAF::drawLabelWith (
    juce::Graphics& g,
    juce::Label& label,
    juce::LookAndFeel& look,
    const std::function<void (juce::Graphics&, juce::Label&, const juce::Font&)>& drawText)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    if (! label.isBeingEdited())
    {
        const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
        const auto font = look.getLabelFont (label);

        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
        g.setFont (font);
        drawText (g, label, font);
        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    }
    else if (label.isEnabled())
    {
        g.setColour (label.findColour (juce::Label::outlineColourId));
    }

    g.drawRect (label.getLocalBounds().toFloat(), 1.0f);
}

void NonFittedTextLabelLAF::drawLabel (juce::Graphics& g, juce::Label& label)
{
    drawLabelWith (g,
                   label,
                   *this,
                   [] (juce::Graphics& graphics, juce::Label& l, const juce::Font& font)
                   {
                       // The whole bounds, whatever the label's border; a scale of 1 never compresses.
                       // A name in a script that is shaped or read right to left wraps in reading
                       // order, or, too long for one line, keeps its start in reading order.
                       const auto maxLines = juce::jmax (1, (int) ((float) l.getHeight() / font.getHeight()));
                       brvn::fonts::drawFittedText (
                           graphics, l.getText(), l.getLocalBounds(), l.getJustificationType(), maxLines, 1.0f);
                   });
}
