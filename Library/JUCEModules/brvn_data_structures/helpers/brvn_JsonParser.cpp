// The one parser of JSON from outside the program. nlohmann's SAX parser reads the text: it
// keeps its nesting in a list of its own instead of recursing, checks the grammar strictly
// (UTF-8 included) and reports each value as it is read, so the bounds hold from the first
// byte and a parse past them stops where it passes them. (The module's .cpp includes
// <nlohmann/json.hpp>.)

namespace brvn::json
{
namespace
{
using Sax = nlohmann::json_sax<nlohmann::json>;

bool isHex (char c) noexcept { return juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) c) >= 0; }

// The UTF-16 unit of the escape "\uXXXX" at p (p at the backslash), or -1.
int escapedUnit (const char* p, const char* end) noexcept
{
    if (end - p < 6 || p[0] != '\\' || p[1] != 'u')
        return -1;

    int unit = 0;

    for (int i = 2; i < 6; ++i)
    {
        if (! isHex (p[i]))
            return -1;

        unit = unit * 16 + juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) p[i]);
    }

    return unit;
}

/** The text with every escaped surrogate half that lacks its other half written "\ufffd" (the
    same length), or nothing when it has none. nlohmann's parser refuses such a half; readers
    of ours have always taken it as the replacement character. In strict JSON a string starts
    at every double quote outside a string and a backslash escapes the next character, so
    this finds exactly the escapes the parser reads; in other text the parser fails anyway. */
std::optional<std::string> withLoneSurrogatesReplaced (const char* text, const char* end)
{
    std::optional<std::string> mended;

    // Most texts have no "\u" escape at all, which a search finds far faster than the walk.
    if (std::string_view (text, (size_t) (end - text)).find ("\\u") == std::string_view::npos)
        return mended;

    bool inString = false;

    for (auto* p = text; p < end; ++p)
    {
        if (! inString)
        {
            inString = *p == '"';
            continue;
        }

        if (*p == '"')
        {
            inString = false;
            continue;
        }

        if (*p != '\\' || p + 1 >= end)
            continue;

        const auto unit = escapedUnit (p, end);

        if (unit < 0xd800 || unit > 0xdfff)
        {
            ++p; // the escaped character
            continue;
        }

        if (unit < 0xdc00)
        {
            const auto low = escapedUnit (p + 6, end);

            if (low >= 0xdc00 && low <= 0xdfff)
            {
                p += 11;
                continue;
            }
        }

        if (! mended)
            mended.emplace (text, end);

        mended->replace ((size_t) (p - text), 6, "\\ufffd");
        p += 5;
    }

    return mended;
}

/** Builds juce::var values from the parser's reports, within the bounds. Containers under
    construction stand in a list of their own, so nothing here recurses either. */
class ValueBuilder final : public Sax
{
public:
    using ElementUse = std::function<bool (const juce::var&)>;

    /** With an elementUse, the list is the text itself, or (a listMember given) the array that
        is that member of the text's object. */
    ValueBuilder (const Bounds& boundsToHold,
                  const StopCheck& stopCheck,
                  const ElementUse* elementUse,
                  int elementValues,
                  const juce::Identifier& listMember = {})
        : bounds (boundsToHold), shouldStop (stopCheck), use (elementUse),
          maxValues (elementUse != nullptr ? elementValues : boundsToHold.maxValues), member (listMember)
    {
    }

    juce::var result;
    MemberList memberList = MemberList::absent;
    bool arrayForObject = false; // the text is an array where an object with the list was asked for
    Refusal refusal = Refusal::none;
    juce::String error;

    bool null() override { return addScalar (juce::var()); }
    bool boolean (bool value) override { return addScalar (value); }

    bool number_integer (number_integer_t value) override
    {
        // As JUCE's own parser: int up to 31 bits of magnitude, int64 past them.
        const auto magnitude = value < 0 ? -(juce::uint64) value : (juce::uint64) value;
        return addScalar (magnitude < ((juce::uint64) 1 << 31) ? juce::var ((int) value)
                                                               : juce::var ((juce::int64) value));
    }

    bool number_unsigned (number_unsigned_t value) override
    {
        if (value < ((juce::uint64) 1 << 31))
            return addScalar ((int) value);

        if (value <= (juce::uint64) std::numeric_limits<juce::int64>::max())
            return addScalar ((juce::int64) value);

        return addScalar ((double) value);
    }

    bool number_float (number_float_t value, const string_t&) override { return addScalar (value); }

    bool string (string_t& value) override
    {
        if (! withinStringBound (value))
            return false;

        return addScalar (juce::String::fromUTF8 (value.data(), (int) value.size()));
    }

    bool binary (binary_t&) override { return refuse (Refusal::notJson, "binary data in JSON text"); }

    bool start_object (std::size_t) override { return open (true); }
    bool start_array (std::size_t) override { return open (false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key (string_t& name) override
    {
        if (! stillGoing())
            return false;

        auto& frame = frames.back();

        if (++frame.count > bounds.maxMembers)
            return refuse (Refusal::tooLarge,
                           "an object with more than " + juce::String (bounds.maxMembers) + " members");

        if (name.empty())
            return refuse (Refusal::notJson, "an empty member name");

        if (! withinStringBound (name))
            return false;

        auto known = names.find (name);

        if (known == names.end())
        {
            if ((int) names.size() >= bounds.maxNames)
                return refuse (Refusal::tooLarge,
                               "more than " + juce::String (bounds.maxNames) + " different member names");

            known =
                names.emplace (name, juce::Identifier (juce::String::fromUTF8 (name.data(), (int) name.size()))).first;
        }

        frame.name = known->second;

        // Each member of the object a list is read from is bounded on its own, as it is dropped.
        if (! member.isNull() && frames.size() == 1)
            values = 0;

        return true;
    }

    bool parse_error (std::size_t, const std::string&, const nlohmann::detail::exception& why) override
    {
        // A bound or the stop ended the parse first: that is the reason, not what follows.
        if (refusal == Refusal::none)
            refuse (Refusal::notJson, why.what());

        return false;
    }

private:
    struct Frame
    {
        juce::var value;
        juce::Array<juce::var>* array = nullptr; // an array's elements, or
        juce::NamedValueSet* members = nullptr; // an object's members
        juce::Identifier name; // of the member whose value comes next
        int count = 0; // elements or members so far
        bool isList = false; // a list read one element at a time: its elements are not kept
        bool feedsUse = false; // a list whose elements go to use
    };

    bool withinStringBound (const string_t& text)
    {
        if ((juce::int64) text.size() <= (juce::int64) bounds.maxStringBytes)
            return true;

        return refuse (Refusal::tooLarge, "a string of more than " + juce::String (bounds.maxStringBytes) + " bytes");
    }

    bool refuse (Refusal why, const juce::String& text)
    {
        refusal = why;
        error = text;
        return false;
    }

    /** Counts a value about to be added, and asks the stop check now and then. */
    bool stillGoing()
    {
        if ((++eventsSinceCheck & 4095) == 0 && stopAsked())
            return false;

        return true;
    }

public:
    /** Asks the stop check; true (the parse refused as stopped) when it asks for the end. */
    bool stopAsked()
    {
        if (! (shouldStop ? shouldStop() : juce::Thread::currentThreadShouldExit()))
            return false;

        refuse (Refusal::stopped, "the parse was stopped");
        return true;
    }

private:
    bool countValue()
    {
        if (! stillGoing())
            return false;

        if (++values > maxValues)
            return refuse (Refusal::tooLarge, "more than " + juce::String (maxValues) + " values");

        if (frames.empty())
            return true;

        auto& parent = frames.back();

        if (parent.array != nullptr || parent.isList)
            if (++parent.count > bounds.maxElements)
                return refuse (Refusal::tooLarge,
                               "an array of more than " + juce::String (bounds.maxElements) + " elements");

        return true;
    }

    bool addScalar (juce::var value)
    {
        if (frames.empty())
            return refuse (Refusal::notJson, "the text is not an object or an array");

        return countValue() && add (std::move (value));
    }

    bool open (bool isObject)
    {
        if (frames.empty() && use != nullptr && isObject && member.isNull())
            return refuse (Refusal::notJson, "the text is not an array");

        // An array where the object should be is read as a list whose elements are dropped,
        // within the same bounds, and refused at its end: what passes a bound is said so.
        if (frames.empty() && use != nullptr && ! isObject)
            arrayForObject = ! member.isNull();

        // The text's array is the list of forEachArrayElement; in the object a list is read
        // from, every array member is read one element at a time, and only the first of the
        // member's name hands its elements to use: none of them stands in memory whole.
        const bool opensList =
            use != nullptr && ! isObject && (frames.empty() || (! member.isNull() && frames.size() == 1));
        const bool feedsUse = opensList && ! arrayForObject
                              && (frames.empty() || (frames[0].name == member && memberList == MemberList::absent));

        if (feedsUse && ! frames.empty())
            memberList = MemberList::array;

        if (! countValue())
            return false;

        if ((int) frames.size() >= bounds.maxDepth)
            return refuse (Refusal::tooLarge, "JSON nested deeper than " + juce::String (bounds.maxDepth) + " levels");

        Frame frame;

        // A list itself holds nothing and costs nothing: its elements go to use, or nowhere.
        if (opensList)
        {
            values = 0;
            frame.isList = true;
            frame.feedsUse = feedsUse;
        }
        else
        {
            if (isObject)
            {
                auto* object = new juce::DynamicObject();
                frame.value = object;
                frame.members = &object->getProperties();
            }
            else
            {
                frame.value = juce::Array<juce::var>();
                frame.array = frame.value.getArray();
            }
        }

        frames.push_back (std::move (frame));
        return true;
    }

    bool close()
    {
        auto value = std::move (frames.back().value);
        frames.pop_back();

        if (frames.empty())
        {
            result = std::move (value);
            return true;
        }

        return add (std::move (value));
    }

    bool add (juce::var value)
    {
        auto& parent = frames.back();

        if (parent.isList)
        {
            // Each element of the list is bounded on its own, as it is dropped once used.
            values = 0;

            if (parent.feedsUse && ! (*use) (value))
                return refuse (Refusal::stopped, "the list's reader stopped");

            return true;
        }

        // The other members of the object a list is read from are read, within the bounds, and
        // dropped.
        if (! member.isNull() && frames.size() == 1)
        {
            if (parent.name == member && memberList == MemberList::absent)
                memberList = MemberList::other;

            return true;
        }

        if (parent.array != nullptr)
            parent.array->add (std::move (value));
        else
            parent.members->set (parent.name, std::move (value));

        return true;
    }

    const Bounds& bounds;
    const StopCheck& shouldStop;
    const ElementUse* use;
    const int maxValues;
    const juce::Identifier member;
    std::vector<Frame> frames;
    std::unordered_map<std::string, juce::Identifier> names;
    int values = 0;
    juce::uint32 eventsSinceCheck = 0;
};

/** The text as the parser reads it, character by character: every 64 KiB it asks the stop
    check, and a stop ends the text there. A value of megabytes (one long string, a number of
    a million digits) is read whole before the builder hears of it, and must not hold up a
    stop for the seconds that takes. */
class StoppableText
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    StoppableText (const char* position, const char* textEnd, ValueBuilder* builderToAsk)
        : p (position), end (textEnd), builder (builderToAsk)
    {
    }

    reference operator*() const noexcept { return *p; }

    StoppableText& operator++()
    {
        ++p;

        if (--untilCheck == 0)
        {
            untilCheck = checkInterval;

            if (builder != nullptr && builder->stopAsked())
                p = end;
        }

        return *this;
    }

    StoppableText operator++ (int)
    {
        auto before = *this;
        ++*this;
        return before;
    }

    bool operator== (const StoppableText& other) const noexcept { return p == other.p; }
    bool operator!= (const StoppableText& other) const noexcept { return p != other.p; }

private:
    static constexpr int checkInterval = 65536;

    const char* p;
    const char* end;
    ValueBuilder* builder;
    int untilCheck = checkInterval;
};

bool isBlank (const char* text, const char* end) noexcept
{
    for (; text < end; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;

    return true;
}

ParseResult run (const juce::String& text,
                 juce::var& result,
                 const Bounds& bounds,
                 const StopCheck& shouldStop,
                 const ValueBuilder::ElementUse* use,
                 int maxValuesInElement,
                 const juce::Identifier& listMember = {},
                 MemberList* memberList = nullptr)
{
    result = juce::var();
    const auto* start = text.toRawUTF8();
    const auto* end = start + text.getNumBytesAsUTF8();

    if (use == nullptr && isBlank (start, end))
        return {};

    ValueBuilder builder (bounds, shouldStop, use, maxValuesInElement, listMember);
    const auto mended = withLoneSurrogatesReplaced (start, end);

    if (mended)
    {
        start = mended->data();
        end = start + mended->size();
    }

    if (! nlohmann::json::sax_parse (StoppableText (start, end, &builder),
                                     StoppableText (end, end, nullptr),
                                     &builder,
                                     nlohmann::json::input_format_t::json,
                                     true,
                                     false))
        return { builder.refusal == Refusal::none ? Refusal::notJson : builder.refusal, builder.error };

    result = std::move (builder.result);

    if (builder.arrayForObject)
        return { Refusal::notJson, "the text is not an object" };

    if (memberList != nullptr)
        *memberList = builder.memberList;

    return {};
}
} // namespace

ParseResult parse (const juce::String& text, juce::var& result, const Bounds& bounds, const StopCheck& shouldStop)
{
    return run (text, result, bounds, shouldStop, nullptr, 0);
}

juce::var parse (const juce::String& text, const Bounds& bounds, const StopCheck& shouldStop)
{
    juce::var result;
    parse (text, result, bounds, shouldStop);
    return result;
}

ParseResult forEachArrayElement (const juce::String& text,
                                 const std::function<bool (const juce::var&)>& use,
                                 const Bounds& bounds,
                                 const StopCheck& shouldStop,
                                 int maxValuesInElement)
{
    juce::var unused;
    return run (text, unused, bounds, shouldStop, &use, maxValuesInElement);
}

ParseResult forEachMemberElement (const juce::String& text,
                                  const juce::String& memberName,
                                  const std::function<bool (const juce::var&)>& use,
                                  MemberList& found,
                                  const Bounds& bounds,
                                  const StopCheck& shouldStop,
                                  int maxValuesInElement)
{
    found = MemberList::absent;
    juce::var unused;

    if (memberName.isEmpty())
        return { Refusal::notJson, "no member named" };

    return run (text, unused, bounds, shouldStop, &use, maxValuesInElement, juce::Identifier (memberName), &found);
}
} // namespace brvn::json
