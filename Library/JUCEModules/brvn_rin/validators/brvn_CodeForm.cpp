namespace brvn::codeForm
{
/** The validators' common first steps: the typed code without its separators, or "" when what
    remains is not exactly `length` characters that match the whole pattern. The length is
    counted in characters; the pattern sees UTF-8 bytes, so text outside ASCII never matches. */
static juce::String withoutSeparatorsIfWellFormed (const juce::String& typed,
                                                   const char* separators,
                                                   int length,
                                                   const std::regex& pattern)
{
    const auto code = typed.removeCharacters (separators);

    if (code.length() != length || ! std::regex_match (code.toStdString(), pattern))
        return {};

    return code;
}
} // namespace brvn::codeForm
