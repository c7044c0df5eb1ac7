#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A text button without any background: only its text, in the look's font and justification. */
class InvisibleButtonLAF : public juce::LookAndFeel_V4
{
public:
    InvisibleButtonLAF();
    ~InvisibleButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    /** The text step of the plug-in's background-less button looks: one line over the whole
        bounds, cut at the edge, and nothing when the button leaves no room between its
        corner indents. */
    static void drawTextOnly (juce::Graphics&, juce::TextButton&, const juce::Font&, juce::Justification);

    const juce::Font font;
    const float fontHeight = 13.0f;
    const juce::Justification justification { juce::Justification::centred };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InvisibleButtonLAF)
};
