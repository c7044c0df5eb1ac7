/*
 * Changes, reads and writes juce::var trees that hold JSON. JsonObject is a thin wrapper: its text
 * getters go through json::textOf, its parsing through json::parse and its output through
 * json::toString, so the rules live in the free functions. A value of the wrong kind gives an
 * empty result or a null pointer instead of an error.
 */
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
        // Points into the object's own member set, so the assignment below changes the shared
        // object. Members are only overwritten, never added or removed, which keeps the index
        // valid.
        auto* value = members.getVarPointerAt (i);

        if (value->getDynamicObject() != nullptr)
            replaceNullValues (*value, replacement, true);
        else if (value->isVoid() || value->isUndefined())
            *value = replacement;
    }
}

juce::String textOf (const juce::var& value)
{
    if (value.isString() || value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        return value.toString();

    return {};
}

juce::String textOf (const juce::var& object, const juce::String& name)
{
    // juce::var counts an array as an object too: only a DynamicObject has members.
    if (name.isEmpty() || object.getDynamicObject() == nullptr)
        return {};

    return textOf (object.getProperty (juce::Identifier (name), {}));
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

juce::String json::toString (const juce::var& value, bool allOnOneLine)
{
    // The search below is only a quick filter: it also finds an escaped backslash followed by a
    // plain "a", which the loop then leaves alone.
    const auto text = juce::JSON::toString (value, allOnOneLine);

    // JUCE escapes every other control character as JSON allows; only its "\a" needs mending.
    if (! text.contains ("\\a"))
        return text;

    TextBuilder mended (text.getNumBytesAsUTF8() + 16);
    bool inString = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (inString && c == '\\' && ! p.isEmpty())
        {
            const auto escaped = p.getAndAdvance();
            if (escaped == 'a')
                mended << "\\u0007";
            else
                mended << '\\' << escaped;

            continue;
        }

        if (c == '"')
            inString = ! inString;

        mended << c;
    }

    return mended.toString();
}

JsonObject JsonObject::fromJSONText (const juce::String& text) { return JsonObject (json::parse (text)); }

juce::String JsonObject::getPropertyText (const juce::String& name) const { return json::textOf (json, name); }

juce::String JsonObject::getProperty (const juce::String& name) const { return getPropertyText (name); }

juce::Array<juce::var>* JsonObject::getArray (const juce::String& name) const
{
    if (name.isEmpty())
        return json.getArray();

    // A missing member falls back to an empty string, which holds no array, so it gives nullptr
    // just as a member of another kind does.
    return json.getProperty (juce::Identifier (name), juce::String()).getArray();
}

juce::String JsonObject::toJSONString() const { return brvn::json::toString (json, true); }
} // namespace brvn
