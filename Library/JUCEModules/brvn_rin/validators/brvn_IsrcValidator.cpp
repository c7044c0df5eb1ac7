namespace brvn
{
bool IsrcValidator::isValid (const juce::String& text, bool logUnknownCountry)
{
    static const std::regex pattern ("[a-zA-Z]{2}[a-zA-Z0-9]{3}[0-9]{7}");
    const auto code = codeForm::withoutSeparatorsIfWellFormed (text, "-", 12, pattern);

    if (code.isEmpty())
        return false;

    // Prefixes handed out by the agency itself, not tied to a country.
    const auto prefix = code.substring (0, 2);

    for (auto* special : { "QM", "QZ", "CP", "DG", "ZZ" })
        if (prefix == special)
            return true;

    return countries::getCountryForCode (prefix, logUnknownCountry).isNotEmpty();
}
} // namespace brvn
