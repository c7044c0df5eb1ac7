/*
 * Builds an XML document in one growing string and never goes back to change what is written.
 * open() pushes an entry on a stack of open elements, attribute() and text() act on the top entry,
 * and close() pops it. The start tag's '>' is held back until a child or text arrives, which lets
 * close() write "/>" for an element without content. Each entry also remembers whether text came
 * last, and this decides where line ends and indentation go. Names are written as given; only
 * attribute values and text are escaped.
 */
namespace brvn
{
namespace
{
// The characters JUCE's writer writes as they stand; everything else is escaped.
struct PlainCharacters
{
    bool table[128] = {};

    PlainCharacters()
    {
        for (int c = 'a'; c <= 'z'; ++c)
            table[c] = true;

        for (int c = 'A'; c <= 'Z'; ++c)
            table[c] = true;

        for (int c = '0'; c <= '9'; ++c)
            table[c] = true;

        for (auto c : std::string_view (" .,;:-()_+=?!$#@[]/|*%~{}'\\"))
            table[(unsigned char) c] = true;
    }
};

const PlainCharacters plainCharacters;
} // namespace

XmlTextWriter::XmlTextWriter (const char* newLineChars, int lineWrapLength)
    : newLine (newLineChars), wrapLength (lineWrapLength)
{
    out.reserve (64 * 1024);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    out += newLine;
    out += newLine;
}

bool XmlTextWriter::isXmlCharacter (juce::juce_wchar c) noexcept { return safeXml::isXmlCharacter (c); }

void XmlTextWriter::finishStartTag()
{
    if (! open_.empty() && open_.back().startTagOpen)
    {
        out += '>';
        open_.back().startTagOpen = false;
    }
}

XmlTextWriter& XmlTextWriter::open (const char* tagName)
{
    size_t indentation = 0;

    // The root has no parent and gets no line end here: the constructor has already written two
    // after the declaration.
    if (! open_.empty())
    {
        finishStartTag();
        auto& parent = open_.back();

        // A child that follows text stays on the text's line with indentation 0, since added white
        // space would become part of the content.
        if (! parent.lastWasText)
        {
            out += newLine;
            indentation = parent.indentation + 2;
        }

        parent.lastWasText = false;
    }

    appendSpaces (indentation);
    out += '<';
    out += tagName;
    // The tag name is kept as a pointer and read again by close(), so it must outlive the element.
    // For "Party" at indentation 2 the attribute column is 2 + 5 + 1 = 8; the space before each
    // attribute then puts a wrapped name exactly under the first one.
    open_.push_back ({ tagName, indentation, indentation + (size_t) juce::CharPointer_UTF8 (tagName).length() + 1 });
    return *this;
}

XmlTextWriter& XmlTextWriter::attribute (const char* name, const juce::String& value)
{
    jassert (! open_.empty() && open_.back().startTagOpen);
    auto& element = open_.back();

    // Tested before writing, so a line passes the limit first: after attributes of 30 and 31
    // characters (61 > 60) the third starts a new line, after exactly 60 it does not.
    if (element.attributesLength > wrapLength)
    {
        out += newLine;
        appendSpaces (element.attributeIndentation);
        element.attributesLength = 0;
    }

    const auto start = out.size();
    out += ' ';
    out += name;
    out += "=\"";
    appendEscaped (value, true);
    out += '"';
    element.attributesLength += (int) (out.size() - start);
    return *this;
}

XmlTextWriter& XmlTextWriter::attribute (const char* name, int value) { return attribute (name, juce::String (value)); }

XmlTextWriter& XmlTextWriter::text (const juce::String& textToWrite)
{
    jassert (! open_.empty());
    finishStartTag();
    appendEscaped (textToWrite, false);
    // Set for an empty text too, so that close() gives "<a></a>" on one line.
    open_.back().lastWasText = true;
    return *this;
}

XmlTextWriter& XmlTextWriter::close()
{
    jassert (! open_.empty());
    const auto element = open_.back();
    open_.pop_back();

    if (element.startTagOpen)
    {
        out += "/>";
        return *this;
    }

    if (! element.lastWasText)
    {
        out += newLine;
        appendSpaces (element.indentation);
    }

    out += "</";
    out += element.tagName;
    out += '>';
    return *this;
}

XmlTextWriter& XmlTextWriter::textElement (const char* tagName, const juce::String& textToWrite)
{
    return open (tagName).text (textToWrite).close();
}

const std::string& XmlTextWriter::finish()
{
    if (! finished)
    {
        while (! open_.empty())
            close();

        out += newLine;
        finished = true;
    }

    return out;
}

std::string XmlTextWriter::takeText()
{
    finish();
    return std::move (out);
}

void XmlTextWriter::appendEscaped (const juce::String& textToWrite, bool isAttribute)
{
    const auto* p = reinterpret_cast<const unsigned char*> (textToWrite.toRawUTF8());

    for (;;)
    {
        const auto byte = *p;

        if (byte == 0)
            break;

        if (byte < 0x80)
        {
            if (plainCharacters.table[byte])
            {
                // Most text is plain: its runs go in whole.
                const auto* run = p;

                // The terminating zero is not in the table, so it ends the run as well; the < 0x80
                // test keeps the index inside the 128 entries.
                while (*p < 0x80 && plainCharacters.table[*p])
                    ++p;

                out.append (reinterpret_cast<const char*> (run), (size_t) (p - run));
                continue;
            }

            ++p;

            switch (byte)
            {
                case '&':
                    out += "&amp;";
                    continue;
                case '"':
                    out += "&quot;";
                    continue;
                case '>':
                    out += "&gt;";
                    continue;
                case '<':
                    out += "&lt;";
                    continue;
                case '\n':
                    if (! isAttribute)
                    {
                        out += (char) byte;
                        continue;
                    }
                    // In an attribute a line feed goes on to become "&#10;", because a reader
                    // would turn a plain one into a space.
                    break;
                case '\r':
                    // A reader takes a carriage return written as it is for a line end, a line
                    // feed: only its reference keeps it, in text as in attributes.
                    break;
                default:
                    break;
            }

            if (isXmlCharacter (byte))
            {
                out += "&#";
                out += std::to_string ((int) byte);
                out += ';';
            }

            continue;
        }

        auto pointer = juce::CharPointer_UTF8 (reinterpret_cast<const char*> (p));
        const auto c = pointer.getAndAdvance();
        p = reinterpret_cast<const unsigned char*> (pointer.getAddress());

        if (isXmlCharacter (c))
        {
            out += "&#";
            out += std::to_string ((juce::int64) c);
            out += ';';
        }
    }
}
} // namespace brvn
