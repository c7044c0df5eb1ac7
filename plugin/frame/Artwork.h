#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The plug-in's embedded pictures (plugin/resources/), decoded once and shared through the
    image cache. Each is drawn at half its pixel size. */
namespace artwork
{
/** The picture of that resource name ("background.png" is "background_png"); an invalid image
    when there is none or it cannot be decoded. */
juce::Image image (const char* resourceName);

/** Gives an image button its pictures as every button of the plug-in has them: not resized to
    the picture, the picture rescaled with the button and kept in proportion, full opacity in
    every state, no pressed picture. `over` may be null (the normal picture then, drawn in
    overOverlay). A click counts only where the picture's alpha reaches hitAlphaThreshold. */
void setImages (juce::ImageButton& button,
                const char* normal,
                const char* over,
                juce::Colour overOverlay,
                float hitAlphaThreshold = 0.0f);
} // namespace artwork
