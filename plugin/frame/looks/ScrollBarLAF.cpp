/*
 * Turns the thumb's start and length, which run along the bar, into a rectangle and fills it in
 * the scroll bar's own thumb colour, brightened while the mouse is over it.
 */
#include "ScrollBarLAF.h"

ScrollBarLAF::~ScrollBarLAF() = default;

// Adding 4 before dividing by 5 rounds the subtracted part up, and so the result down. 0 gives 255
// - 1024 / 5 = 51, and 255 stays 255; alpha is passed through.
juce::Colour ScrollBarLAF::brightenedThumb (juce::Colour colour)
{
    // 255 - (255 - v) * 0.8, rounded down, in integers: floating point would land just below
    // whole numbers (51 becoming 50.99...).
    const auto brighten = [] (juce::uint8 v) { return (juce::uint8) (255 - ((255 - v) * 4 + 4) / 5); };

    return juce::Colour (
        brighten (colour.getRed()), brighten (colour.getGreen()), brighten (colour.getBlue()), colour.getAlpha());
}

void ScrollBarLAF::drawScrollbar (juce::Graphics& g,
                                  juce::ScrollBar& scrollbar,
                                  int x,
                                  int y,
                                  int width,
                                  int height,
                                  bool isScrollbarVertical,
                                  int thumbStartPosition,
                                  int thumbSize,
                                  bool isMouseOver,
                                  bool)
{
    const auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                           : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);

    auto colour = scrollbar.findColour (juce::ScrollBar::thumbColourId);

    if (isMouseOver)
        colour = brightenedThumb (colour);

    g.setColour (colour);
    // In a bar 10 px wide the thumb is 8 wide, so the radius of 4 makes its ends half circles.
    g.fillRoundedRectangle (thumb.reduced (1).toFloat(), 4.0f);
}
