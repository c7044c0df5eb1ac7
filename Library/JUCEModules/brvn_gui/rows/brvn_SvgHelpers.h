#pragma once

namespace brvn
{
struct SvgHelpers
{
    /** The drawable of an embedded SVG document; null when the text is not well-formed XML. */
    static std::unique_ptr<juce::Drawable> createDrawableFromSvg (const juce::String& svgText);
};
} // namespace brvn
