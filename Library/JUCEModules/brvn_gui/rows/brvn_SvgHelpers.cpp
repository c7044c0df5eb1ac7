namespace brvn
{
std::unique_ptr<juce::Drawable> SvgHelpers::createDrawableFromSvg (const juce::String& svgText)
{
    if (auto svg = juce::parseXML (svgText))
        return juce::Drawable::createFromSVG (*svg);

    return {};
}
} // namespace brvn
