namespace brvn
{
juce::var ValueTreeBackedObject::toJSON() const { return valueTreeHelpers::getPropertiesAsJSON (tree); }
} // namespace brvn
