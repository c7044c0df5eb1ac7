namespace brvn
{
bool IsrcValidator::isValid (const juce::String& text, bool logUnknownCountry)
{
    const auto code = text.removeCharacters ("-");

    if (code.length() != 12)
        return false;

    static const std::regex pattern ("[a-zA-Z]{2}[a-zA-Z0-9]{3}[0-9]{7}");

    if (! std::regex_match (code.toStdString(), pattern))
        return false;

    // Prefixes handed out by the agency itself, not tied to a country.
    const auto prefix = code.substring (0, 2);

    for (auto* special : { "QM", "QZ", "CP", "DG", "ZZ" })
        if (prefix == special)
            return true;

    return countries::getCountryForCode (prefix, logUnknownCountry).isNotEmpty();
}
} // namespace brvn
