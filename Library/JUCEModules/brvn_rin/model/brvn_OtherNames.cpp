namespace brvn::otherNames
{
namespace
{
// Whether double quotes around the name are the list's: the name could need them, for a comma
// or an apostrophe (older lists quoted every name holding one).
bool mayStandInQuotes (const juce::String& name)
{
    return ! name.containsChar ('"') && (name.containsChar (',') || name.containsChar ('\''));
}

// Whether the name needs them: a comma would split it, an apostrophe where it begins would
// quote the names after it.
bool needsQuotes (const juce::String& name)
{
    return ! name.containsChar ('"') && (name.containsChar (',') || name.trimStart().startsWithChar ('\''));
}

juce::String withoutListQuotes (const std::u32string& token)
{
    const auto trimmed = juce::String (juce::CharPointer_UTF32 (
                                           reinterpret_cast<const juce::CharPointer_UTF32::CharType*> (token.c_str())))
                             .trim();

    // The quotes belong to the list, not to the name, where the name needed them there.
    if (trimmed.length() >= 2 && trimmed.startsWithChar ('"') && trimmed.endsWithChar ('"'))
        if (const auto inner = trimmed.substring (1, trimmed.length() - 1); mayStandInQuotes (inner))
            return inner;

    return trimmed;
}
} // namespace

juce::StringArray split (const juce::String& otherAliases)
{
    juce::StringArray names;

    if (otherAliases.isEmpty())
        return names;

    std::u32string current; // a text appended to one character at a time is copied whole each time
    juce::juce_wchar quote = 0;
    bool nameBegun = false;

    for (auto p = otherAliases.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
        }
        else if (c == ',')
        {
            names.add (withoutListQuotes (current));
            current.clear();
            nameBegun = false;
            continue;
        }
        else if (c == '"' || (c == '\'' && ! nameBegun))
        {
            quote = c;
        }

        if (! juce::CharacterFunctions::isWhitespace (c))
            nameBegun = true;

        current.push_back ((char32_t) c);
    }

    names.add (withoutListQuotes (current));
    return names;
}

juce::String join (const juce::StringArray& names, const juce::String& separator)
{
    juce::StringArray trimmed;

    for (const auto& name : names)
        trimmed.add (name.trim());

    const auto plain = names.joinIntoString (separator);

    if (split (plain) == trimmed)
        return plain;

    juce::StringArray quoted;

    for (const auto& name : names)
        quoted.add (needsQuotes (name) ? "\"" + name + "\"" : name);

    // A name holding a double quote as well can still run into the next; it is kept as given.
    const auto joined = quoted.joinIntoString (separator);
    return split (joined) == trimmed ? joined : plain;
}
} // namespace brvn::otherNames
