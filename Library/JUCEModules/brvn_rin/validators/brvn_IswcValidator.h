#pragma once

namespace brvn
{
/** Whether a typed text is a well-formed ISWC ("T-000.000.001-0"): hyphens and dots may stand
    anywhere, the rest must be "T" and ten digits whose last is the ISO 15707 check digit.
    Used as a type argument of the validated text editors; never instantiated. */
struct IswcValidator
{
    IswcValidator() = delete;

    static bool isValid (const juce::String& text);
};
} // namespace brvn
