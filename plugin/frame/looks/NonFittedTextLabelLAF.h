#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws a label's text over its whole bounds, never squeezed sideways: too-wide text goes onto
    further lines where the label is tall enough, else it ends in an ellipsis. */
class NonFittedTextLabelLAF : public juce::LookAndFeel_V4
{
public:
    NonFittedTextLabelLAF() = default;
    ~NonFittedTextLabelLAF() override;

    void drawLabel (juce::Graphics&, juce::Label&) override;

    /** The label look's frame (background, outline, colours by the enabled state) around the
        text step, shared by the plug-in's label looks. */
    static void drawLabelWith (juce::Graphics&,
                               juce::Label&,
                               juce::LookAndFeel&,
                               const std::function<void (juce::Graphics&, juce::Label&, const juce::Font&)>& drawText);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NonFittedTextLabelLAF)
};
