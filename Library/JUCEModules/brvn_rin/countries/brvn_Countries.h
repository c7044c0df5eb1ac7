#pragma once

namespace brvn
{
/** A country as the document trees name it, with the ISO 3166-1 alpha-2 code RIN files carry. */
struct Country
{
    juce::String name;
    juce::String code;
};

namespace countries
{
/** The program's one list of countries: ten favourites first (the country box puts a
        separator after "Spain"), then the rest by name. Built on first use, never changed. */
const juce::Array<Country>& getAllCountries();

/** The name of the country with exactly this code (case-sensitive, untrimmed), or "" when
        the table has none. With logMissing set, a miss writes one line to juce::Logger. */
juce::String getCountryForCode (const juce::String& code, bool logMissing);

/** The code of the country with exactly this name (case-sensitive), or "" when the table
        has none; a miss logs nothing. */
juce::String getCodeForCountry (const juce::String& name);
} // namespace countries
} // namespace brvn
