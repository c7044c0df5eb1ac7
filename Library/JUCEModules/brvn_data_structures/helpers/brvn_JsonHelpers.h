#pragma once

namespace brvn::json
{
/** Replaces every null member of a JSON object, and of the objects nested in its members, with
    the replacement, in place (the objects are shared, so the caller's value sees the change).
    Arrays are not entered. Undefined members are replaced too: JUCE writes those as the invalid
    token "undefined". The flag is accepted for callers that pass one; it changes nothing. */
void replaceNullValues (const juce::var& json, const juce::var& replacement, bool recursive = true);

/** Deeper nesting than any reply or document of ours has. juce::JSON parses recursively, so a
    text of a few hundred kilobytes of "[" would otherwise overflow the stack. */
constexpr int maxNestingDepth = 256;

/** juce::JSON::parse for text from outside the program (a reply, a file): text nested deeper
    than maxNestingDepth fails with a message instead of being parsed. */
juce::Result parse (const juce::String& text, juce::var& result);

/** The same, giving a void value for text that is not JSON or is nested too deeply. */
juce::var parse (const juce::String& text);

/** Parses text that must be one JSON array, one element at a time: each element is parsed as
    parse() does and handed to use, and dropped afterwards, so that a long list (a label's
    published entries run to a hundred megabytes) never stands in memory as values all at
    once. Returns false, having stopped, when the text is not such an array (an element that
    is not JSON, a missing bracket, anything after the array) or when use returns false; the
    elements handed over until then were whole. */
bool forEachArrayElement (const juce::String& text, const std::function<bool (const juce::var& element)>& use);

/** juce::JSON::toString for JSON that leaves the program (request bodies, RIN Comments, files):
    every control character is written as "\u00XX" (JUCE writes a bell as "\a", which JSON
    has no escape for, so strict readers refuse the text). */
juce::String toString (const juce::var& value, bool allOnOneLine = false);
} // namespace brvn::json

namespace brvn
{
/** One JSON value, as a rule an object, with text and array getters for request code.
    Copies share the wrapped object, as juce::var does. */
class JsonObject
{
public:
    /** An empty object. */
    JsonObject();

    /** An object with these members, in list order; a repeated name keeps its first place and
        takes the later value. */
    JsonObject (std::initializer_list<std::pair<juce::String, juce::var>> members);

    /** Wraps an existing value (any JSON value). */
    explicit JsonObject (const juce::var& valueToWrap);

    /** Wraps what json::parse makes of a reply text: a void value when the text is not JSON. */
    static JsonObject fromJSONText (const juce::String& text);

    virtual ~JsonObject() = default;

    JsonObject (const JsonObject&) = default;
    JsonObject& operator= (const JsonObject&) = default;

    /** The member's value as text; empty when the member is missing or the value is no object. */
    juce::String getPropertyText (const juce::String& name) const;

    /** The same text as getPropertyText (callers convert it further). */
    juce::String getProperty (const juce::String& name) const;

    /** The named member's array, or for an empty name the wrapped value itself as an array;
        nullptr when missing or not an array. Valid while the wrapped value is unchanged. */
    juce::Array<juce::var>* getArray (const juce::String& name) const;

    /** The wrapped value as one-line JSON text. */
    juce::String toJSONString() const;

    juce::var json;
};
} // namespace brvn
