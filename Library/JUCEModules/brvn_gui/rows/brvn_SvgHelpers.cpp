namespace brvn
{
std::unique_ptr<juce::Drawable> SvgHelpers::createDrawableFromSvg (const juce::String& svgText)
{
    const juce::MemoryBlock bytes (svgText.toRawUTF8(), svgText.getNumBytesAsUTF8());
    juce::String whyNot;

    if (auto svg = safeXml::parse (bytes, whyNot))
        return juce::Drawable::createFromSVG (*svg);

    return {};
}
} // namespace brvn
