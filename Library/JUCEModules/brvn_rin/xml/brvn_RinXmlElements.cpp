namespace brvn::rinXml
{
static bool isAsciiDigit (juce::juce_wchar c) noexcept { return c >= '0' && c <= '9'; }

juce::XmlElement* firstChild (const juce::XmlElement* parent, const juce::String& tagName)
{
    if (parent == nullptr)
        return nullptr;

    for (auto* child = parent->getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (! child->isTextElement() && child->getTagName().equalsIgnoreCase (tagName))
            return child;

    return nullptr;
}

juce::XmlElement* nextSibling (const juce::XmlElement* element, const juce::String& tagName)
{
    if (element == nullptr)
        return nullptr;

    for (auto* next = element->getNextElement(); next != nullptr; next = next->getNextElement())
        if (! next->isTextElement() && next->getTagName().equalsIgnoreCase (tagName))
            return next;

    return nullptr;
}

juce::Array<juce::XmlElement*> childrenNamed (const juce::XmlElement* parent, const juce::String& tagName)
{
    juce::Array<juce::XmlElement*> result;

    for (auto* child = firstChild (parent, tagName); child != nullptr; child = nextSibling (child, tagName))
        result.add (child);

    return result;
}

juce::String textOf (const juce::XmlElement* element)
{
    return element != nullptr ? element->getAllSubText() : juce::String();
}

juce::String childText (const juce::XmlElement* parent, const juce::String& tagName)
{
    return textOf (firstChild (parent, tagName));
}

juce::String pathText (const juce::XmlElement* parent, const juce::String& path)
{
    return parent != nullptr ? textOf (xmlHelpers::getChildFromPath (*parent, path)) : juce::String();
}

juce::String attributeValue (const juce::XmlElement* element, const juce::String& attributeName)
{
    if (element == nullptr)
        return {};

    for (int i = 0; i < element->getNumAttributes(); ++i)
        if (element->getAttributeName (i) == attributeName)
            return element->getAttributeValue (i);

    return {};
}

juce::var parseJson (const juce::String& text)
{
    juce::var result;

    if (text.isEmpty() || brvn::json::parse (text, result).failed())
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
