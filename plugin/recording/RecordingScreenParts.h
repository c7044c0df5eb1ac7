#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The parts the recording flow's screens share: their title, their question labels and their
    optional single-line fields. */
namespace recordingScreen
{
/** A screen title: the font given (set to 32), centred, no border. */
void setUpTitle (juce::Label&, const juce::String& text, juce::Font font);

/** A question: the font given (set to 32), left, no border. */
void setUpQuestion (juce::Label&, const juce::String& text, juce::Font font);

/** An optional single-line field: the text-box look, the font given (set to 32), "Optional"
    in grey while empty, left-aligned with a 15-pixel indent. The owner adds it and resets the
    look before the look goes. */
void setUpOptionalField (juce::TextEditor&, juce::LookAndFeel& textBoxLook, juce::Font font);
} // namespace recordingScreen
