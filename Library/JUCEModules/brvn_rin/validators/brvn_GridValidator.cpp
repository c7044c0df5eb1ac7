namespace brvn
{
bool GridValidator::isValid (const juce::String& text)
{
    static const std::regex pattern ("A1[a-zA-Z0-9]{16}");
    const auto code = codeForm::withoutSeparatorsIfWellFormed (text, "-", 18, pattern);

    return code.isNotEmpty() && hasValidCheckCharacter (code);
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
