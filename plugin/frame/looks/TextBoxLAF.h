#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The plug-in's text editors (rounded, translucent, outlined), text buttons drawn as pills and
    toggle buttons with a rounded tick box in the accent colour. Owners set the editor colours
    on their instance. */
class TextBoxLAF : public juce::LookAndFeel_V4
{
public:
    TextBoxLAF();
    ~TextBoxLAF() override;

    void drawButtonBackground (juce::Graphics&,
                               juce::Button&,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawToggleButton (juce::Graphics&,
                           juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;
    void drawTickBox (juce::Graphics&,
                      juce::Component&,
                      float x,
                      float y,
                      float w,
                      float h,
                      bool ticked,
                      bool isEnabled,
                      bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    const juce::Font font;
    const float fontHeight = 25.0f;
    const float outlineThickness = 2.0f;
    const float cornerSize = 6.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextBoxLAF)
};
