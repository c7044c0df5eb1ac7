namespace brvn
{
bool IswcValidator::isValid (const juce::String& text)
{
    static const std::regex pattern ("T[0-9]{10}");
    const auto code = codeForm::withoutSeparatorsIfWellFormed (text, "-.", 11, pattern);

    if (code.isEmpty())
        return false;

    // ISO 15707: weights 1..9 over the first nine digits, plus one for the "T".
    int sum = 1;

    for (int i = 1; i <= 9; ++i)
        sum += i * (code[i] - '0');

    return (code[10] - '0') == (10 - sum % 10) % 10;
}
} // namespace brvn
