#pragma once

namespace brvn
{
/**
    Writes an XML document as text in one pass, element by element, laid out as
    juce::XmlElement::writeTo lays it out: the declaration and an empty line, two spaces of
    indentation per level, an element's attributes continued on a new line once 60 characters
    of them are written, "<a/>" for an element without content, and a line end after the root.

    Characters XML 1.0 cannot carry (control characters other than tab, line feed and carriage
    return, U+FFFE, U+FFFF) are left out. Like JUCE's writer, every character outside ASCII
    letters, digits and plain punctuation is written as a character reference, so the file is
    ASCII whatever its text.
*/
class XmlTextWriter
{
public:
    explicit XmlTextWriter (const char* newLineChars = "\r\n", int lineWrapLength = 60);

    /** Opens an element inside the current one; attributes may follow until the first child. */
    XmlTextWriter& open (const char* tagName);

    XmlTextWriter& attribute (const char* name, const juce::String& value);
    XmlTextWriter& attribute (const char* name, int value);

    /** Text inside the current element. */
    XmlTextWriter& text (const juce::String& text);

    /** Closes the current element. */
    XmlTextWriter& close();

    /** An element holding only the text, "<tag>text</tag>" (also for an empty text). */
    XmlTextWriter& textElement (const char* tagName, const juce::String& text);

    /** Closes every open element and gives the document's text (UTF-8, ASCII in practice). */
    const std::string& finish();

    /** As finish, handing the text over instead of a copy; the writer holds none afterwards. */
    std::string takeText();

    /** Room for a text of about this many bytes, so a large document is not copied as it grows. */
    void reserve (size_t numBytes) { out.reserve (numBytes); }

    /** True for the characters XML 1.0 allows in a document. */
    static bool isXmlCharacter (juce::juce_wchar c) noexcept;

private:
    struct OpenElement
    {
        const char* tagName;
        size_t indentation, attributeIndentation;
        int attributesLength = 0;
        bool startTagOpen = true, lastWasText = false;
    };

    void finishStartTag();
    void appendEscaped (const juce::String& text, bool isAttribute);
    void appendSpaces (size_t count) { out.append (count, ' '); }

    std::string out;
    std::vector<OpenElement> open_;
    const char* const newLine;
    const int wrapLength;
    bool finished = false;

    JUCE_DECLARE_NON_COPYABLE (XmlTextWriter)
};
} // namespace brvn
