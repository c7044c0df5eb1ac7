#include "RecordingScreenParts.h"

#include "frame/Palette.h"
#include "frame/QXBaseComponent.h"

namespace recordingScreen
{
void setUpTitle (juce::Label& label, const juce::String& text, juce::Font font)
{
    font.setHeight (32.0f);
    label.setFont (font);
    label.setJustificationType (juce::Justification::centred);
    label.setText (text, juce::dontSendNotification);
}

void setUpQuestion (juce::Label& label, const juce::String& text, juce::Font font)
{
    font.setHeight (32.0f);
    label.setFont (font);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setBorderSize ({});
    label.setText (text, juce::dontSendNotification);
}

void setUpOptionalField (juce::TextEditor& field, juce::LookAndFeel& textBoxLook, juce::Font font)
{
    font.setHeight (32.0f);
    setUpEntryField (field, textBoxLook, font);
    field.setTextToShowWhenEmpty ("Optional", palette::secondaryText);
}
} // namespace recordingScreen
