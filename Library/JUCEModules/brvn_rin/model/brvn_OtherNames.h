#pragma once

/** A participant's other names (other_aliases) as one text: the names separated by commas. A
    name that holds a comma stands in quotes there: double quotes anywhere, or an apostrophe
    where a name begins ('Jo, Jo'). An apostrophe inside a name (O'Brien, D'Angelo) is part of
    the name. Every place that turns the text into names, or names into the text, uses these
    two, so that the file, the editor and a cloud profile agree on which names a text holds. */
namespace brvn::otherNames
{
/** The names, each trimmed; a name in double quotes because it holds a comma or an
    apostrophe comes without them. Empty names between commas are kept; an empty text gives
    none. */
juce::StringArray split (const juce::String& otherAliases);

/** The names joined with the separator, a name that holds a comma or an apostrophe in double
    quotes where the plain list would not split back into the same names. */
juce::String join (const juce::StringArray& names, const juce::String& separator = ", ");
} // namespace brvn::otherNames
