#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws a label's text as one line over its whole bounds, cut off at the edge (no ellipsis). */
class RoleLabelLAF : public juce::LookAndFeel_V4
{
public:
    RoleLabelLAF() = default;
    ~RoleLabelLAF() override;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoleLabelLAF)
};
