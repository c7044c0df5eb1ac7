namespace brvn::json
{
void replaceNullValues (const juce::var& json, const juce::var& replacement, bool recursive)
{
    juce::ignoreUnused (recursive);
    auto* object = json.getDynamicObject();

    if (object == nullptr)
        return;

    auto& members = object->getProperties();

    for (int i = 0; i < members.size(); ++i)
    {
        auto* value = members.getVarPointerAt (i);

        if (value->getDynamicObject() != nullptr)
            replaceNullValues (*value, replacement, true);
        else if (value->isVoid() || value->isUndefined())
            *value = replacement;
    }
}
} // namespace brvn::json

namespace brvn
{
JsonObject::JsonObject() : json (new juce::DynamicObject()) {}

JsonObject::JsonObject (std::initializer_list<std::pair<juce::String, juce::var>> members) : JsonObject()
{
    auto* object = json.getDynamicObject();

    for (const auto& member : members)
        object->setProperty (juce::Identifier (member.first), member.second);
}

JsonObject::JsonObject (const juce::var& valueToWrap) : json (valueToWrap) {}

namespace
{
int hexValue (juce::juce_wchar c) noexcept { return juce::CharacterFunctions::getHexDigitValue (c); }

// The value of the four hex digits after "\\u" at p, or -1.
int escapedUnit (juce::String::CharPointerType p) noexcept
{
    int value = 0;

    for (int i = 0; i < 4; ++i)
    {
        const auto digit = p.isEmpty() ? -1 : hexValue (p.getAndAdvance());

        if (digit < 0)
            return -1;

        value = value * 16 + digit;
    }

    return value;
}

bool isSurrogate (int unit) noexcept { return unit >= 0xd800 && unit <= 0xdfff; }

// juce::JSON reads each half of an escaped surrogate pair as a character of its own, which
// turns an emoji into two characters UTF-8 cannot carry. Pairs become the character itself,
// written as it is (JSON strings may hold any character but quote, backslash and controls);
// a half without its other half becomes U+FFFD.
juce::String withSurrogatePairsJoined (const juce::String& text)
{
    juce::String mended;
    mended.preallocateBytes (text.getNumBytesAsUTF8());
    bool inString = false;
    auto p = text.getCharPointer();
    auto runStart = p;

    const auto flushRun = [&] (juce::String::CharPointerType end) { mended += juce::String (runStart, end); };

    while (! p.isEmpty())
    {
        const auto before = p;
        const auto c = p.getAndAdvance();

        if (! inString)
        {
            inString = c == '"';
            continue;
        }

        if (c == '"')
        {
            inString = false;
            continue;
        }

        if (c != '\\' || p.isEmpty())
            continue;

        if (*p != 'u')
        {
            ++p;
            continue;
        }

        const auto unit = escapedUnit (p + 1);

        if (! isSurrogate (unit))
            continue;

        flushRun (before);
        p += 5;
        auto replacement = (juce::juce_wchar) 0xfffd;

        if (unit < 0xdc00 && *p == '\\' && *(p + 1) == 'u')
        {
            const auto low = escapedUnit (p + 2);

            if (low >= 0xdc00 && low <= 0xdfff)
            {
                replacement = (juce::juce_wchar) (0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00));
                p += 6;
            }
        }

        mended += juce::String::charToString (replacement);
        runStart = p;
    }

    flushRun (p);
    return mended;
}
} // namespace

juce::Result json::parse (const juce::String& text, juce::var& result)
{
    // Counts brackets outside strings; the parser itself then finds every other fault.
    int depth = 0;
    bool inString = false, hasSurrogateEscape = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (inString)
        {
            if (c == '\\')
            {
                if (p.isEmpty())
                    break;

                if (p.getAndAdvance() == 'u' && isSurrogate (escapedUnit (p)))
                    hasSurrogateEscape = true;
            }
            else if (c == '"')
            {
                inString = false;
            }
        }
        else if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > maxNestingDepth)
            {
                result = juce::var();
                return juce::Result::fail ("JSON nested deeper than " + juce::String (maxNestingDepth) + " levels");
            }
        }
        else if (c == ']' || c == '}')
        {
            --depth;
        }
    }

    if (hasSurrogateEscape)
        return juce::JSON::parse (withSurrogatePairsJoined (text), result);

    return juce::JSON::parse (text, result);
}

juce::var json::parse (const juce::String& text)
{
    juce::var result;
    parse (text, result);
    return result;
}

bool json::forEachArrayElement (const juce::String& text, const std::function<bool (const juce::var&)>& use)
{
    // The structure is found in the UTF-8 bytes: every character that counts is ASCII, and no
    // byte of a longer character looks like one.
    const auto* p = text.toRawUTF8();
    const auto isBlank = [] (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const auto skipBlanks = [&]
    {
        while (isBlank (*p))
            ++p;
    };

    skipBlanks();

    if (*p++ != '[')
        return false;

    skipBlanks();

    if (*p == ']')
    {
        ++p;
        skipBlanks();
        return *p == 0;
    }

    for (;;)
    {
        const auto* start = p;
        int depth = 0;
        bool inString = false;

        for (; *p != 0; ++p)
        {
            const auto c = *p;

            if (inString)
            {
                if (c == '\\' && p[1] != 0)
                    ++p;
                else if (c == '"')
                    inString = false;
            }
            else if (c == '"')
                inString = true;
            else if (c == '[' || c == '{')
                ++depth;
            else if (c == ']' || c == '}')
            {
                if (depth == 0)
                    break;

                --depth;
            }
            else if (c == ',' && depth == 0)
                break;
        }

        if (*p == 0)
            return false;

        // Inside brackets of its own, as JUCE's parser reads only an array or an object whole;
        // the nesting is that of the element in the list.
        const auto elementText = juce::String::fromUTF8 (start, (int) (p - start));
        juce::var element;

        if (elementText.trim().isEmpty() || parse ("[" + elementText + "]", element).failed() || element.size() != 1
            || ! use (element[0]))
            return false;

        const auto end = *p++;

        if (end == ']')
        {
            skipBlanks();
            return *p == 0;
        }

        if (end != ',')
            return false;
    }
}

juce::String json::toString (const juce::var& value, bool allOnOneLine)
{
    const auto text = juce::JSON::toString (value, allOnOneLine);

    // JUCE escapes every other control character as JSON allows; only its "\a" needs mending.
    if (! text.contains ("\\a"))
        return text;

    juce::String mended;
    mended.preallocateBytes (text.getNumBytesAsUTF8() + 16);
    bool inString = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (inString && c == '\\' && ! p.isEmpty())
        {
            const auto escaped = p.getAndAdvance();
            mended << (escaped == 'a' ? juce::String ("\\u0007") : "\\" + juce::String::charToString (escaped));
            continue;
        }

        if (c == '"')
            inString = ! inString;

        mended << juce::String::charToString (c);
    }

    return mended;
}

JsonObject JsonObject::fromJSONText (const juce::String& text) { return JsonObject (json::parse (text)); }

juce::String JsonObject::getPropertyText (const juce::String& name) const
{
    if (name.isEmpty())
        return {};

    return json.getProperty (juce::Identifier (name), juce::String()).toString();
}

juce::String JsonObject::getProperty (const juce::String& name) const { return getPropertyText (name); }

juce::Array<juce::var>* JsonObject::getArray (const juce::String& name) const
{
    if (name.isEmpty())
        return json.getArray();

    return json.getProperty (juce::Identifier (name), juce::String()).getArray();
}

juce::String JsonObject::toJSONString() const { return brvn::json::toString (json, true); }
} // namespace brvn
