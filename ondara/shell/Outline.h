#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws the outline of a rectangle, thickness pixels wide inside it, as four rectangles of
    whole pixels. Graphics::drawRect fills the outline through an edge table as tall as the whole
    rectangle: around a list thousands of rows tall that costs more, at every repaint, than the
    rows on screen. */
inline void drawOutline (juce::Graphics& g, juce::Rectangle<int> area, int thickness = 1)
{
    const auto inner = area.reduced (thickness);
    const auto middle = area.withTop (inner.getY()).withBottom (inner.getBottom());
    g.fillRect (area.withBottom (inner.getY()));
    g.fillRect (area.withTop (inner.getBottom()));
    g.fillRect (middle.withRight (inner.getX()));
    g.fillRect (middle.withLeft (inner.getRight()));
}
