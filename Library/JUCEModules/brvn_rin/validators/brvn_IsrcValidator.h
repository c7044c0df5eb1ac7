#pragma once

namespace brvn
{
/** Whether a typed text is a well-formed ISRC ("US-RC1-76-07839"): hyphens may stand anywhere;
    the rest must be a country code of the country table (or one of the special prefixes QM,
    QZ, CP, DG, ZZ), three letters or digits, and seven digits. An ISRC has no check character.
    The flag only decides whether an unknown country code is logged. Never instantiated. */
struct IsrcValidator
{
    IsrcValidator() = delete;

    static bool isValid (const juce::String& text, bool logUnknownCountry);
};
} // namespace brvn
