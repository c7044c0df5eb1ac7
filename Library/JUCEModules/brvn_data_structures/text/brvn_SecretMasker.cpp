/*
 * Scans text from left to right, picks out names, and replaces the value after a secret name with
 * a fixed mask. mask() gathers a run of key characters into a name, asks isSecretName about it,
 * and looks for ':' or '=' before it works out where the value ends; text outside masked values is
 * copied as it stands. The scanning is done on UTF-32 copies, so that an index is one code point
 * and looking ahead or back is cheap.
 */
namespace brvn
{
namespace
{
bool isKeyCharacter (char32_t c) noexcept
{
    return juce::CharacterFunctions::isLetterOrDigit ((juce::juce_wchar) c) || c == '_' || c == '-';
}

bool isValueDelimiter (char32_t c) noexcept
{
    // The backslash ends a bare value, so that an escaped quote right after it stays in the text.
    return juce::CharacterFunctions::isWhitespace ((juce::juce_wchar) c) || c == ',' || c == ';' || c == '&' || c == '}'
           || c == ']' || c == ')' || c == '"' || c == '\\' || c == '\'';
}

bool isHexDigit (char32_t c) noexcept { return juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) c) >= 0; }

/** A key character at s[i], plain or as a JSON "\uXXXX" escape: its value and length, or
        a length of 0. */
std::pair<char32_t, size_t> keyCharacterAt (const std::u32string& s, size_t i)
{
    if (i < s.size() && isKeyCharacter (s[i]))
        return { s[i], 1 };

    if (i + 5 < s.size() && s[i] == '\\' && s[i + 1] == 'u' && isHexDigit (s[i + 2]) && isHexDigit (s[i + 3])
        && isHexDigit (s[i + 4]) && isHexDigit (s[i + 5]))
    {
        char32_t code = 0;

        for (size_t k = i + 2; k < i + 6; ++k)
            code = code * 16 + (char32_t) juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) s[k]);

        if (isKeyCharacter (code))
            return { code, 6 };
    }

    return { 0, 0 };
}

bool isAllAsterisks (const std::u32string& s, size_t begin, size_t end)
{
    for (auto i = begin; i < end; ++i)
        if (s[i] != '*')
            return false;

    return true;
}

// End (one past) of a bracketed JSON value that starts at s[begin], honouring strings.
size_t findBracketedEnd (const std::u32string& s, size_t begin)
{
    int depth = 0;
    bool inString = false;

    for (auto i = begin; i < s.size(); ++i)
    {
        const auto c = s[i];

        if (inString)
        {
            // Skips the character after a backslash, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;

            continue;
        }

        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            ++depth;
        else if ((c == '}' || c == ']') && --depth == 0)
            return i + 1;
    }

    // With a bracket left open, the value runs to the end of the text.
    return s.size();
}

std::u32string toUtf32 (const juce::String& text)
{
    std::u32string s;
    s.reserve ((size_t) text.length());

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        s.push_back ((char32_t) p.getAndAdvance());

    return s;
}

juce::String toJuceString (const std::u32string& s)
{
    // Relies on the terminating zero that c_str() supplies, since the pointer carries no length.
    return juce::String (
        juce::CharPointer_UTF32 (reinterpret_cast<const juce::CharPointer_UTF32::CharType*> (s.c_str())));
}
} // namespace

//==============================================================================
SecretMasker::SecretMasker (juce::StringArray secretWords, Options optionsToUse) : options (optionsToUse)
{
    // Lower-cased once here, because isSecretName compares them with a lower-cased name.
    for (const auto& word : secretWords)
        words.push_back (toUtf32 (word.toLowerCase()));
}

juce::StringArray SecretMasker::getDefaultSecretWords()
{
    return { "password",
             "passwd",
             "token",
             "secret",
             "ssn",
             "ssn_last_four",
             "ssnlastfour",
             "sociallastfour",
             "social_last_four",
             "social_security_number",
             "socialsecuritynumber" };
}

bool SecretMasker::isSecretName (const juce::String& name) const
{
    const auto key = toUtf32 (name);
    std::u32string lower;
    lower.reserve (key.size());

    // Lower-cased one character for one, so that an index into lower also fits key, which keeps
    // the original case for the hump test below.
    for (auto c : key)
        lower.push_back ((char32_t) juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) c));

    for (const auto& word : words)
    {
        if (lower.size() < word.size() || lower.compare (lower.size() - word.size(), word.size(), word) != 0)
            continue;

        const auto start = lower.size() - word.size();

        // With the word "token", "sessionToken" gives start 7 and an upper-case 'T' there, so it
        // is secret; "mytoken" gives start 2, a small 't' after 'y', so it is not.
        if (start == 0 || key[start - 1] == '_' || key[start - 1] == '-'
            || juce::CharacterFunctions::isUpperCase ((juce::juce_wchar) key[start]))
            return true;
    }

    return false;
}

juce::String SecretMasker::mask (const juce::String& text) const
{
    const auto s = toUtf32 (text);
    const auto n = s.size();
    const std::u32string masked = toUtf32 (maskText);
    bool changed = false;
    std::u32string out;
    out.reserve (n);

    auto skipBlanks = [&] (size_t k)
    {
        while (k < n && (s[k] == ' ' || s[k] == '\t'))
            ++k;

        return k;
    };

    size_t i = 0;

    while (i < n)
    {
        // A name starts at a key character that does not follow one.
        if (keyCharacterAt (s, i).second == 0 || (i > 0 && isKeyCharacter (s[i - 1])))
        {
            out.push_back (s[i++]);
            continue;
        }

        // The name gets the decoded characters while the output gets the source text, so an escape
        // in a name is matched but stays written as it was.
        std::u32string name;
        auto keyEnd = i;

        for (;;)
        {
            const auto [c, length] = keyCharacterAt (s, keyEnd);

            if (length == 0)
                break;

            name.push_back (c);
            keyEnd += length;
        }

        out.append (s, i, keyEnd - i);

        if (! isSecretName (toJuceString (name)))
        {
            i = keyEnd;
            continue;
        }

        // Past the key's closing quote (plain or escaped inside a JSON text) to ':' or '='.
        auto k = keyEnd;
        std::u32string keyQuote;

        if (k + 1 < n && s[k] == '\\' && s[k + 1] == '"')
            keyQuote = U"\\\"";
        else if (k < n && (s[k] == '"' || s[k] == '\''))
            keyQuote = std::u32string (1, s[k]);

        k = skipBlanks (k + keyQuote.size());

        if (k >= n || (s[k] != ':' && s[k] != '='))
        {
            // No value follows, as with "token" at the end of a path; scanning goes on right after
            // the name.
            i = keyEnd;
            continue;
        }

        k = skipBlanks (k + 1);
        out.append (s, keyEnd, k - keyEnd);

        // valueBegin to valueEnd is the value without surrounding quotes, after is where scanning
        // resumes, and open and close go around the mask.
        size_t valueBegin = k, valueEnd = k, after = k;
        std::u32string open, close;

        if (k + 1 < n && s[k] == '\\' && s[k + 1] == '"')
        {
            open = close = U"\\\"";
            valueBegin = k + 2;
            auto closing = s.find (U"\\\"", valueBegin);
            // Without a closing quote the rest of the text counts as the value.
            valueEnd = closing == std::u32string::npos ? n : closing;
            after = closing == std::u32string::npos ? n : closing + 2;
        }
        else if (k < n && (s[k] == '"' || s[k] == '\''))
        {
            const auto quote = s[k];
            open = close = std::u32string (1, quote);
            valueBegin = k + 1;
            valueEnd = valueBegin;

            // A backslash takes the next character along, so an escaped quote does not end the
            // value. One at the very end of the text carries valueEnd to n + 1, hence the clamping
            // below.
            while (valueEnd < n && s[valueEnd] != quote)
                valueEnd += (s[valueEnd] == U'\\' ? 2u : 1u);

            valueEnd = std::min (valueEnd, n);
            after = std::min (valueEnd + 1, n);
        }
        else if (k < n && (s[k] == '{' || s[k] == '['))
        {
            open = close = U"\"";
            valueBegin = k;
            valueEnd = after = findBracketedEnd (s, k);
        }
        else
        {
            while (valueEnd < n && ! isValueDelimiter (s[valueEnd]))
                ++valueEnd;

            after = valueEnd;

            // The mask takes the quotes of its key, so a member of escaped JSON gets escaped
            // quotes and does not end the string around it. A single-quoted key is the exception:
            // its value gets double quotes.
            if (! keyQuote.empty() && options.quoteBareJsonValues && valueEnd > valueBegin)
                open = close = keyQuote == U"'" ? std::u32string (U"\"") : keyQuote;
        }

        const std::u32string value (s, valueBegin, valueEnd - valueBegin);
        // A run of asterisks is kept so that a second pass leaves earlier masks alone.
        const bool keep = (value.empty() && ! options.maskEmptyValues) || value == U"null"
                          || (! value.empty() && isAllAsterisks (s, valueBegin, valueEnd));

        if (keep)
        {
            out.append (s, k, after - k);
        }
        else
        {
            changed = true;
            out.append (open);
            out.append (masked);
            out.append (close);
        }

        // This lies beyond the ':' or '=', so the loop moves forward even when the value is empty.
        i = after;
    }

    return changed ? toJuceString (out) : text;
}
} // namespace brvn
