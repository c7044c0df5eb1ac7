namespace brvn::rinXml
{
static bool isAsciiDigit (juce::juce_wchar c) noexcept { return c >= '0' && c <= '9'; }

Element firstChild (Element parent, const char* tagName) { return parent.getChildIgnoringCase (tagName); }

Element nextSibling (Element element, const char* tagName) { return element.getNextSiblingIgnoringCase (tagName); }

Element nextOfSameTag (Element element) { return element.getNextSiblingWithSameTag(); }

std::vector<Element> childrenNamed (Element parent, const char* tagName)
{
    std::vector<Element> result;

    for (auto child = firstChild (parent, tagName); child.isValid(); child = nextOfSameTag (child))
        result.push_back (child);

    return result;
}

Element atPath (Element parent, const char* path)
{
    auto current = parent;

    // Each step is looked up where it stands in the path, so that the document's look-ups
    // remember it like any other name.
    for (const char* p = path; current.isValid();)
    {
        const auto* end = std::strchr (p, '/');
        const auto length = end != nullptr ? (size_t) (end - p) : std::strlen (p);
        current = current.getChildIgnoringCase (p, length);

        if (end == nullptr)
            return current;

        p = end + 1;
    }

    return {};
}

juce::String textOf (Element element) { return element.getAllSubText(); }

Element referencedChild (Element list,
                         const char* tagName,
                         const char* referenceTag,
                         Element recording,
                         const char* linkTag)
{
    const auto first = firstChild (list, tagName);
    juce::StringArray named;

    for (auto link = firstChild (recording, linkTag); link.isValid(); link = nextOfSameTag (link))
        if (const auto token = tokenOf (link); token.isNotEmpty())
            named.add (token);

    if (named.isEmpty())
        return first;

    // The recording's first link that names an element of the list wins.
    for (const auto& reference : named)
        for (auto child = first; child.isValid(); child = nextSibling (child, tagName))
            if (childToken (child, referenceTag) == reference)
                return child;

    return nextSibling (first, tagName).isValid() ? Element() : first;
}

std::vector<Element> sessionsOf (Element sessionList, Element recording, int numRecordings)
{
    std::set<juce::String> named;

    for (auto link = firstChild (recording, "SoundRecordingSessionReference"); link.isValid();
         link = nextOfSameTag (link))
        named.insert (tokenOf (link));

    const auto sessions = childrenNamed (sessionList, "Session");
    bool anyLinked = ! named.empty();

    for (auto session : sessions)
        anyLinked = anyLinked || firstChild (session, "SessionSoundRecordingReference").isValid();

    // A session no link claims is the recording's where it can be no other's.
    const bool takeUnlinked = numRecordings <= 1 || ! anyLinked;
    const auto resource = childToken (recording, "ResourceReference");
    std::vector<Element> result;

    for (auto session : sessions)
    {
        bool namesRecording = false, namesAny = false;

        for (auto link = firstChild (session, "SessionSoundRecordingReference"); link.isValid();
             link = nextOfSameTag (link))
        {
            namesAny = true;
            namesRecording = namesRecording || (resource.isNotEmpty() && tokenOf (link) == resource);
        }

        if (namesRecording || named.count (childToken (session, "SessionReference")) > 0
            || (takeUnlinked && ! namesAny))
            result.push_back (session);
    }

    return result;
}

EquipmentOfRecording::EquipmentOfRecording (Element sessionList, const std::vector<Element>& recordingSessions)
{
    auto addLinks = [] (Element session, std::set<juce::String>& references)
    {
        for (auto link = firstChild (session, "SessionEquipmentReference"); link.isValid(); link = nextOfSameTag (link))
            references.insert (tokenOf (link));
    };

    for (auto session = firstChild (sessionList, "Session"); session.isValid(); session = nextOfSameTag (session))
        addLinks (session, named);

    for (auto session : recordingSessions)
        addLinks (session, namedByRecording);
}

bool EquipmentOfRecording::includes (Element equipment) const
{
    const auto reference = childToken (equipment, "EquipmentReference");
    return named.count (reference) == 0 || namedByRecording.count (reference) > 0;
}

std::vector<Element> identifiersOf (Element parent, const char* idTag)
{
    std::vector<Element> current, replaced;

    for (auto id = firstChild (parent, idTag); id.isValid(); id = nextOfSameTag (id))
        (xsBoolean (attributeValue (id, "IsReplaced")).value_or (false) ? replaced : current).push_back (id);

    current.insert (current.end(), replaced.begin(), replaced.end());
    return current;
}

juce::String identifierText (const std::vector<Element>& identifiers, const char* tagName)
{
    for (auto id : identifiers)
        for (auto child = firstChild (id, tagName); child.isValid(); child = nextOfSameTag (child))
            if (const auto text = textOf (child); text.isNotEmpty())
                return text;

    return {};
}

juce::String identifierText (Element parent, const char* idTag, const char* tagName)
{
    return identifierText (identifiersOf (parent, idTag), tagName);
}

juce::String childText (Element parent, const char* tagName) { return textOf (firstChild (parent, tagName)); }

juce::String pathText (Element parent, const char* path) { return textOf (atPath (parent, path)); }

static bool isXmlSpace (juce::juce_wchar c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

static std::string_view withoutSpaceAround (std::string_view text) noexcept
{
    while (! text.empty() && isXmlSpace ((juce::juce_wchar) text.front()))
        text.remove_prefix (1);

    while (! text.empty() && isXmlSpace ((juce::juce_wchar) text.back()))
        text.remove_suffix (1);

    return text;
}

static bool isCollapsed (const juce::String& text) noexcept
{
    // White space is ASCII, and no byte of a longer UTF-8 sequence is: the bytes are read as
    // they are, without decoding the characters.
    char previous = ' '; // so that a space first is one too many

    for (const auto* p = text.toRawUTF8(); *p != 0; ++p)
    {
        const auto c = *p;

        if (c <= ' ' && (c == ' ' ? previous == ' ' : isXmlSpace ((juce::juce_wchar) c)))
            return false;

        previous = c;
    }

    return previous != ' ' || text.isEmpty();
}

juce::String collapsed (const juce::String& text)
{
    // Most values hold no white space to drop: those are returned as they are.
    if (isCollapsed (text))
        return text;

    brvn::TextBuilder result (text.getNumBytesAsUTF8());
    bool pendingSpace = false;

    for (auto q = text.getCharPointer(); ! q.isEmpty();)
    {
        const auto c = q.getAndAdvance();

        if (isXmlSpace (c))
        {
            pendingSpace = ! result.isEmpty();
            continue;
        }

        if (pendingSpace)
            result << ' ';

        pendingSpace = false;
        result << c;
    }

    return result.toString();
}

juce::String tokenOf (Element element) { return collapsed (textOf (element)); }

bool hasToken (Element element, const char* token)
{
    // The usual single block of text is compared where it lies: a token without spaces is the
    // collapsed text exactly when it is the text with the white space around it dropped.
    if (std::string_view text; element.getSingleText (text))
        return withoutSpaceAround (text) == token;

    return tokenOf (element) == token;
}

juce::String childToken (Element parent, const char* tagName) { return tokenOf (firstChild (parent, tagName)); }

juce::String pathToken (Element parent, const char* path) { return tokenOf (atPath (parent, path)); }

juce::String attributeValue (Element element, const char* attributeName)
{
    return element.getAttributeValue (attributeName);
}

juce::var parseJson (const juce::String& text)
{
    juce::var result;
    // A file keeps what its writer put there: notes of any length read as before.
    brvn::json::Bounds bounds;
    bounds.maxStringBytes = std::numeric_limits<int>::max();

    if (text.isEmpty() || brvn::json::parse (text, result, bounds).failed())
        return {};

    return result;
}

juce::String memberText (const juce::var& json, const juce::String& name)
{
    if (auto* object = json.getDynamicObject())
    {
        const auto& value = object->getProperty (name);

        if (value.isVoid() || value.isUndefined())
            return {};

        return value.toString();
    }

    return {};
}

juce::XmlElement* addTextElement (juce::XmlElement& parent, const juce::String& tagName, const juce::String& text)
{
    auto* element = parent.createNewChildElement (tagName);
    element->addTextElement (text);
    return element;
}

bool isXsInteger (const juce::String& text)
{
    auto p = text.getCharPointer();

    if (*p == '+' || *p == '-')
        ++p;

    if (p.isEmpty())
        return false;

    for (; ! p.isEmpty(); ++p)
        if (! isAsciiDigit (*p))
            return false;

    return true;
}

bool isXsDecimal (const juce::String& text)
{
    auto p = text.getCharPointer();

    if (*p == '+' || *p == '-')
        ++p;

    int digits = 0, points = 0;

    for (; ! p.isEmpty(); ++p)
    {
        if (isAsciiDigit (*p))
            ++digits;
        else if (*p == '.' && points == 0)
            ++points;
        else
            return false;
    }

    return digits > 0;
}

namespace
{
std::optional<bool> booleanOfCollapsed (std::string_view text) noexcept
{
    if (text == "true" || text == "1")
        return true;

    if (text == "false" || text == "0")
        return false;

    return std::nullopt;
}
} // namespace

std::optional<bool> xsBoolean (const juce::String& text)
{
    // Most attributes asked for are not there at all.
    if (text.isEmpty())
        return std::nullopt;

    return booleanOfCollapsed (collapsed (text).toRawUTF8());
}

std::optional<bool> xsBoolean (Element element)
{
    if (! element.isValid())
        return std::nullopt;

    // The usual single block of text is read where it lies: each boolean form holds no space,
    // so its collapsed text is the text with the white space around it dropped.
    if (std::string_view text; element.getSingleText (text))
        return booleanOfCollapsed (withoutSpaceAround (text));

    return xsBoolean (textOf (element));
}

const juce::var& yesOrNo (bool yes)
{
    // Shared texts: each flag stored holds a reference instead of a text of its own.
    static const juce::var yesText ("Yes"), noText ("No");
    return yes ? yesText : noText;
}

bool isRinDate (const juce::String& text)
{
    const auto length = text.length();

    if (length != 4 && length != 7 && length != 10)
        return false;

    for (int i = 0; i < length; ++i)
        if ((i == 4 || i == 7) ? text[i] != '-' : ! isAsciiDigit (text[i]))
            return false;

    return true;
}

juce::String dateForFile (const juce::String& date) { return isoHelpers::rinDate (date); }

juce::String commentDate (const juce::String& date)
{
    if (const auto rinForm = isoHelpers::rinDate (date); rinForm.isNotEmpty())
        return rinForm;

    // A part left empty before a given one is no date ("1990--07" would read "1990-00-07").
    return isoHelpers::getISO8601FormatDate (isoHelpers::dateOrEmpty (date));
}

bool isIsoDigitsDate (const juce::String& text)
{
    if (text.length() != 10 || text[4] != '-' || text[7] != '-')
        return false;

    for (int i = 0; i < 10; ++i)
        if (i != 4 && i != 7 && ! isAsciiDigit (text[i]))
            return false;

    return true;
}
} // namespace brvn::rinXml
