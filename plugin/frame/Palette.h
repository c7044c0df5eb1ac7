#pragma once

#include <juce_graphics/juce_graphics.h>

/** The plug-in's colours. */
namespace palette
{
inline const juce::Colour accent { 0xff8500d1 }; ///< outlines, the menu, bubble outlines, scroll-bar thumbs
inline const juce::Colour highlightedItem { 0xa08500d1 };
inline const juce::Colour fieldBackground { 0x33000000 };
inline const juce::Colour secondaryText { 0xffa4a4a4 }; ///< placeholders, focused outlines
inline const juce::Colour heading { 0xff4191f3 };
inline const juce::Colour secondaryLine { 0xff959595 };
inline const juce::Colour mouseOverOverlay { 0xffbbbbbb };
} // namespace palette
