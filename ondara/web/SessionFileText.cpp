/*
 * Turns raw bytes into an XML tree, and reads or changes single named children of such a tree. The
 * file reader fetches the bytes and hands them on to the byte parser, which settles their encoding
 * before it builds the tree; a failure at any of these steps comes back as nullptr.
 */
#include "SessionFileText.h"

namespace ondara::sessionFile
{
std::unique_ptr<juce::XmlElement> parse (juce::MemoryBlock bytes)
{
    juce::String whyNot;

    if (! brvn::safeXml::normaliseEncoding (bytes, whyNot))
        return {};

    return brvn::safeXml::parse (bytes, whyNot);
}

std::unique_ptr<juce::XmlElement> read (const juce::File& file)
{
    juce::MemoryBlock bytes;
    juce::String whyNot;

    if (! brvn::safeXml::readFile (file, bytes, whyNot))
        return {};

    return parse (std::move (bytes));
}

juce::XmlElement* findChild (const juce::XmlElement& parent, juce::StringRef name)
{
    for (auto* child : parent.getChildIterator())
        if (! child->isTextElement() && child->getTagName().equalsIgnoreCase (name))
            return child;

    return nullptr;
}

juce::String getChildText (const juce::XmlElement& parent, juce::StringRef name)
{
    if (auto* child = findChild (parent, name))
        return child->getAllSubText();

    return {};
}

void setChildText (juce::XmlElement& parent, juce::StringRef name, const juce::String& text)
{
    auto* child = findChild (parent, name);

    if (child == nullptr)
        child = parent.createNewChildElement (name);

    // Old text goes first, because addTextElement only appends; child elements stay.
    child->deleteAllTextElements();
    child->addTextElement (text);
}
} // namespace ondara::sessionFile
