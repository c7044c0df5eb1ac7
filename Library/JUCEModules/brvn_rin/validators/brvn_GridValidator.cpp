namespace brvn
{
bool GridValidator::isValid (const juce::String& text)
{
    const auto code = text.removeCharacters ("-");

    if (code.length() != 18)
        return false;

    static const std::regex pattern ("A1[a-zA-Z0-9]{16}");

    if (! std::regex_match (code.toStdString(), pattern))
        return false;

    return hasValidCheckCharacter (code);
}

bool GridValidator::hasValidCheckCharacter (const juce::String& gridWithoutSeparators)
{
    static const juce::String alphabet ("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

    // ISO/IEC 7064 MOD 37,36 (hybrid system), run over the check character as well: the
    // sum after the last character must come out as 1.
    int product = 36;
    int sum = 0;

    for (auto c : gridWithoutSeparators.toUpperCase())
    {
        const auto value = alphabet.indexOfChar (c);

        if (value < 0)
            return false;

        sum = (product + value) % 36;
        product = (2 * (sum == 0 ? 36 : sum)) % 37;
    }

    return sum == 1;
}
} // namespace brvn
