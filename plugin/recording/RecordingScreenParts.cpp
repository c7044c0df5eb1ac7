/*
 * Gives the recording screens' titles, questions and optional fields their common look by passing
 * a font of height 32 on to the shared set-up functions.
 */
#include "RecordingScreenParts.h"

#include "frame/Palette.h"
#include "frame/QXBaseComponent.h"

namespace recordingScreen
{
void setUpTitle (juce::Label& label, const juce::String& text, juce::Font font)
{
    // The font is a copy, so the caller's own font keeps its height.
    font.setHeight (32.0f);
    setUpLabel (label, text, font, juce::Justification::centred, false);
}

void setUpQuestion (juce::Label& label, const juce::String& text, juce::Font font)
{
    font.setHeight (32.0f);
    setUpLabel (label, text, font, juce::Justification::centredLeft);
}

void setUpOptionalField (juce::TextEditor& field, juce::LookAndFeel& textBoxLook, juce::Font font)
{
    font.setHeight (32.0f);
    setUpEntryField (field, textBoxLook, font);
    field.setTextToShowWhenEmpty ("Optional", palette::secondaryText);
}
} // namespace recordingScreen
