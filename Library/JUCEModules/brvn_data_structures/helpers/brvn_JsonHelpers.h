#pragma once

namespace brvn::json
{
/** Replaces every null member of a JSON object, and of the objects nested in its members, with
    the replacement, in place (the objects are shared, so the caller's value sees the change).
    Arrays are not entered. Undefined members are replaced too: JUCE writes those as the invalid
    token "undefined". The flag is accepted for callers that pass one; it changes nothing. */
void replaceNullValues (const juce::var& json, const juce::var& replacement, bool recursive = true);

/** Deeper nesting than any reply or document of ours has. */
constexpr int maxNestingDepth = 256;

/** What one text from outside may hold, each bound far above what any real reply or document
    of ours holds. They keep the time a parse takes in proportion to the text and the memory
    it takes to a small multiple of it, whatever the text: a value costs the memory of a
    juce::var (an empty object about 80 bytes, a number 16), so a text of millions of "{}" is
    refused at the bound instead of taking gigabytes. */
struct Bounds
{
    /** Arrays and objects inside one another. */
    int maxDepth = maxNestingDepth;
    /** Members of one object. Each member is looked for among the earlier ones of its object
        (juce::NamedValueSet has no other way in), so this bounds the cost of a member too. */
    int maxMembers = 1000;
    /** Different member names in the text: every new one enters JUCE's shared string pool,
        which grows by insertion into one sorted array. */
    int maxNames = 10000;
    /** Elements of one array (the list of forEachArrayElement too). */
    int maxElements = 100000;
    /** Values in the text (every scalar, array and object); forEachArrayElement counts them
        in each element of its list instead, as it keeps no element. */
    int maxValues = 1000000;
    /** Bytes of one string or member name as the text spells it out (UTF-8, escapes read). The
        longest text of a real reply, lyrics or notes, is a few kilobytes; a string of megabytes
        would cost the memory of several copies and every label that lays it out for drawing
        the time of all its characters. */
    int maxStringBytes = 1024 * 1024;
};

/** The bounds of a reply that lists what grows with the account (published entries, cloud
    projects, generated codes): a label's list is ten thousand entries, a long code list fifty
    thousand. Parsed whole, such a list holds at most two million values (about 160 MB at the
    worst); read by forEachArrayElement, one of its entries at most a hundred thousand. */
constexpr Bounds listBounds { maxNestingDepth, 1000, 10000, 100000, 2000000, 1024 * 1024 };
constexpr int maxValuesInListEntry = 100000;

/** Why a text was not taken. */
enum class Refusal
{
    none,
    notJson, // not one JSON object or array, as strict JSON (RFC 8259) writes it
    tooLarge, // past one of the bounds: more than this version reads
    stopped // the stop check (or the list's user) asked for the end
};

/** The outcome of a parse, read like a juce::Result. */
struct ParseResult
{
    Refusal refusal = Refusal::none;
    juce::String error; // why not, for the log; empty when the text was taken

    bool wasOk() const noexcept { return refusal == Refusal::none; }
    bool failed() const noexcept { return ! wasOk(); }
    explicit operator bool() const noexcept { return wasOk(); }
    const juce::String& getErrorMessage() const noexcept { return error; }
};

/** Asked now and then while a long text is parsed; true ends the parse (Refusal::stopped).
    Without one, the parse asks juce::Thread::currentThreadShouldExit(): a request thread's
    parse ends as soon as the thread is asked to stop, so that a stop never waits for a parse
    (on the message thread, or another thread not made by JUCE, nothing asks it to end). */
using StopCheck = std::function<bool()>;

/** Parses a text from outside the program (a reply, a file) into juce::var values, in one pass
    that does not recurse on the text and holds the bounds as it goes. The text is strict JSON:
    one object or one array (an empty or blank text gives a void value and is taken), double-
    quoted strings and names only, nothing after the value but white space, UTF-8 throughout;
    a UTF-8 byte order mark at the start is skipped. Numbers become int when they fit, else
    int64, else double (a number past double's range is refused). Escaped surrogate pairs
    become their character; an escaped half without its other half becomes U+FFFD. A name met
    twice in one object keeps its first place and takes the later value; an empty name is
    refused. On refusal the result is void. */
ParseResult
    parse (const juce::String& text, juce::var& result, const Bounds& bounds = {}, const StopCheck& shouldStop = {});

/** The same, giving a void value for text that is refused. */
juce::var parse (const juce::String& text, const Bounds& bounds = {}, const StopCheck& shouldStop = {});

/** Parses text that must be one JSON array, one element at a time, in the same one pass as
    parse(): each element is handed to use as soon as it is complete, and dropped afterwards,
    so that a long list (a label's published entries run to a hundred megabytes) never stands
    in memory as values all at once. bounds.maxElements bounds the list, maxValuesInElement
    each element. Fails, having stopped, when the text is not such an array (an element that
    is not JSON, a missing bracket, anything after the array), is past a bound, when use
    returns false (Refusal::stopped) or shouldStop answers true; the elements handed over
    until then were whole. */
ParseResult forEachArrayElement (const juce::String& text,
                                 const std::function<bool (const juce::var& element)>& use,
                                 const Bounds& bounds = listBounds,
                                 const StopCheck& shouldStop = {},
                                 int maxValuesInElement = maxValuesInListEntry);

/** A JSON value as text, the one rule every reader of a reply's member uses: a string as it
    is, a number in juce::var's text form ("42", "1.5"), a boolean as "1" or "0"; "" for an
    object, an array, null and a missing value, which are no text (juce::var would give an
    object's heap address or "[Array]"). */
juce::String textOf (const juce::var& value);

/** The named member's value as text by the same rule; "" when the value is no object (an
    array, a void value after an empty or unreadable body) or has no such member. */
juce::String textOf (const juce::var& object, const juce::String& name);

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

    /** Wraps what json::parse makes of a reply text: a void value when the text is not JSON
        or is refused. */
    static JsonObject fromJSONText (const juce::String& text);

    virtual ~JsonObject() = default;

    JsonObject (const JsonObject&) = default;
    JsonObject& operator= (const JsonObject&) = default;

    /** The member's value as text (json::textOf): "" when the member is missing, null, an
        object or an array, or the value is no object. */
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
