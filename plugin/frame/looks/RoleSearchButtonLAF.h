#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The role search results' buttons: no background, letter-spaced light text. The best width
    of a button is measured in the same spaced font, so the text fits. */
class RoleSearchButtonLAF : public juce::LookAndFeel_V4
{
public:
    RoleSearchButtonLAF();
    ~RoleSearchButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    const juce::Font font;
    const float fontHeight = 25.0f;
    const juce::Justification justification { juce::Justification::centred };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoleSearchButtonLAF)
};
