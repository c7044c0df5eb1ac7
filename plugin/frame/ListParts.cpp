/*
 * Dresses a list's viewport, which owns neither the look nor the content, so both remain the
 * caller's to keep alive.
 */
#include "ListParts.h"

#include "Palette.h"

namespace listParts
{
void setUpViewport (juce::Viewport& viewport, ScrollBarLAF& look, juce::Component& content)
{
    look.setColour (juce::ScrollBar::thumbColourId, palette::accent);
    viewport.setLookAndFeel (&look);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (6);
    viewport.setViewedComponent (&content, false);
}
} // namespace listParts
