#pragma once

namespace brvn
{
/** Whether a typed text is a well-formed GRid ("A1-2425G-ABC1234002-M"): hyphens may stand
    anywhere; the rest must be "A1" and sixteen letters or digits, either case, with a valid
    ISO/IEC 7064 MOD 37,36 check character. Never instantiated. */
struct GridValidator
{
    GridValidator() = delete;

    static bool isValid (const juce::String& text);

    /** The check over the text without separators, its check character included. */
    static bool hasValidCheckCharacter (const juce::String& gridWithoutSeparators);
};
} // namespace brvn
