#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws only a scroll bar's thumb (rounded, brightened under the mouse); no track. */
class ScrollBarLAF : public juce::LookAndFeel_V4
{
public:
    ScrollBarLAF() = default;
    ~ScrollBarLAF() override;

    void drawScrollbar (juce::Graphics&,
                        juce::ScrollBar&,
                        int x,
                        int y,
                        int width,
                        int height,
                        bool isScrollbarVertical,
                        int thumbStartPosition,
                        int thumbSize,
                        bool isMouseOver,
                        bool isMouseDown) override;

    /** The thumb colour under the mouse: each of red, green and blue a quarter nearer white,
        rounded down. */
    static juce::Colour brightenedThumb (juce::Colour);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollBarLAF)
};
