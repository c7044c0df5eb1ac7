#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace brvn::safeXml
{
//==============================================================================
juce::String Element::getTagName() const
{
    if (document == nullptr)
        return {};

    const auto& name = document->names[(size_t) document->nodes[(size_t) index].name].text;
    return juce::String::fromUTF8 (name.data(), (int) name.size());
}

bool Element::hasTagNameIgnoringCase (const char* tagName) const noexcept
{
    if (document == nullptr)
        return false;

    const auto folded = document->findFoldedName (tagName);
    return folded >= 0 && document->names[(size_t) document->nodes[(size_t) index].name].folded == folded;
}

Element Element::getFirstChildElement() const noexcept
{
    if (document == nullptr)
        return {};

    for (auto c = document->nodes[(size_t) index].firstChild; c >= 0; c = document->nodes[(size_t) c].nextSibling)
        if (document->nodes[(size_t) c].name != Document::textBlock)
            return { document, c };

    return {};
}

Element Element::getNextElement() const noexcept
{
    if (document == nullptr)
        return {};

    for (auto c = document->nodes[(size_t) index].nextSibling; c >= 0; c = document->nodes[(size_t) c].nextSibling)
        if (document->nodes[(size_t) c].name != Document::textBlock)
            return { document, c };

    return {};
}

Element Element::getChildIgnoringCase (const char* tagName) const noexcept
{
    if (document == nullptr)
        return {};

    const auto folded = document->findFoldedName (tagName);

    if (folded < 0)
        return {};

    for (auto c = document->nodes[(size_t) index].firstChild; c >= 0; c = document->nodes[(size_t) c].nextSibling)
    {
        const auto name = document->nodes[(size_t) c].name;

        if (name != Document::textBlock && document->names[(size_t) name].folded == folded)
            return { document, c };
    }

    return {};
}

Element Element::getNextSiblingIgnoringCase (const char* tagName) const noexcept
{
    if (document == nullptr)
        return {};

    const auto folded = document->findFoldedName (tagName);

    if (folded < 0)
        return {};

    for (auto c = document->nodes[(size_t) index].nextSibling; c >= 0; c = document->nodes[(size_t) c].nextSibling)
    {
        const auto name = document->nodes[(size_t) c].name;

        if (name != Document::textBlock && document->names[(size_t) name].folded == folded)
            return { document, c };
    }

    return {};
}

int Element::getNumChildElements() const noexcept
{
    int count = 0;

    for (auto child = getFirstChildElement(); child.isValid(); child = child.getNextElement())
        ++count;

    return count;
}

juce::String Element::getAllSubText() const
{
    if (document == nullptr)
        return {};

    const auto& node = document->nodes[(size_t) index];

    if (node.firstChild < 0)
        return {};

    // The usual case, an element holding one block of text, needs no joining.
    const auto& first = document->nodes[(size_t) node.firstChild];

    if (first.name == Document::textBlock && first.nextSibling < 0)
        return document->textAt (first.begin, first.length);

    std::string joined;
    document->appendSubText (index, joined);
    return juce::String::fromUTF8 (joined.data(), (int) joined.size());
}

juce::String Element::getAttributeValue (const char* attributeName) const
{
    if (document == nullptr)
        return {};

    const auto name = document->findName (attributeName);
    const auto& node = document->nodes[(size_t) index];

    if (name >= 0)
        for (auto i = node.begin; i < node.begin + node.length; ++i)
            if (document->attributes[i].name == name)
                return document->textAt (document->attributes[i].begin, document->attributes[i].length);

    return {};
}

int Element::getNumAttributes() const noexcept
{
    return document != nullptr ? (int) document->nodes[(size_t) index].length : 0;
}

juce::String Element::getAttributeName (int i) const
{
    if (! juce::isPositiveAndBelow (i, getNumAttributes()))
        return {};

    const auto& name =
        document->names[(size_t) document->attributes[document->nodes[(size_t) index].begin + (juce::uint32) i].name]
            .text;
    return juce::String::fromUTF8 (name.data(), (int) name.size());
}

juce::String Element::getAttributeValue (int i) const
{
    if (! juce::isPositiveAndBelow (i, getNumAttributes()))
        return {};

    const auto& attribute = document->attributes[document->nodes[(size_t) index].begin + (juce::uint32) i];
    return document->textAt (attribute.begin, attribute.length);
}

//==============================================================================
Document::Document() = default;
Document::~Document() = default;

Element Document::getRootElement() const noexcept { return nodes.empty() ? Element() : Element (this, 0); }

int Document::findFoldedName (const char* asciiName) const noexcept
{
    // Our queries are ASCII literals; a name longer than the buffer matches nothing we ask for.
    char buffer[96];
    size_t length = 0;

    for (; asciiName[length] != 0; ++length)
    {
        if (length == sizeof (buffer))
            return -1;

        const auto c = asciiName[length];
        buffer[length] = (c >= 'A' && c <= 'Z') ? (char) (c - 'A' + 'a') : c;
    }

    const auto found = foldedIds.find (std::string_view (buffer, length));
    return found != foldedIds.end() ? found->second : -1;
}

int Document::findName (const char* name) const noexcept
{
    const auto found = nameIds.find (std::string_view (name));
    return found != nameIds.end() ? found->second : -1;
}

juce::String Document::textAt (juce::uint32 begin, juce::uint32 length) const
{
    return length == 0 ? juce::String() : juce::String::fromUTF8 (text.data() + begin, (int) length);
}

void Document::appendSubText (int node, std::string& out) const
{
    // Recursion is bounded by maxNestingDepth.
    for (auto c = nodes[(size_t) node].firstChild; c >= 0; c = nodes[(size_t) c].nextSibling)
    {
        const auto& child = nodes[(size_t) c];

        if (child.name == textBlock)
            out.append (text.data() + child.begin, child.length);
        else
            appendSubText (c, out);
    }
}

std::unique_ptr<juce::XmlElement> Document::createXmlElement() const
{
    if (nodes.empty())
        return {};

    // Children are prepended in reverse (appending walks JUCE's list each time); the depth is
    // bounded by maxNestingDepth, so the recursion is too.
    std::function<juce::XmlElement*(int)> build = [&] (int index) -> juce::XmlElement*
    {
        const auto& node = nodes[(size_t) index];

        if (node.name == textBlock)
            return juce::XmlElement::createTextElement (textAt (node.begin, node.length));

        const auto& name = names[(size_t) node.name].text;
        auto* element = new juce::XmlElement (juce::String::fromUTF8 (name.data(), (int) name.size()));

        for (auto i = node.begin; i < node.begin + node.length; ++i)
        {
            const auto& attributeName = names[(size_t) attributes[i].name].text;
            element->setAttribute (
                juce::Identifier (juce::String::fromUTF8 (attributeName.data(), (int) attributeName.size())),
                textAt (attributes[i].begin, attributes[i].length));
        }

        std::vector<int> children;

        for (auto c = node.firstChild; c >= 0; c = nodes[(size_t) c].nextSibling)
            children.push_back (c);

        for (auto c = children.rbegin(); c != children.rend(); ++c)
            element->prependChildElement (build (*c));

        return element;
    };

    return std::unique_ptr<juce::XmlElement> (build (0));
}

//==============================================================================
class DocumentBuilder
{
public:
    explicit DocumentBuilder (Document* target) : document (target) {}

    juce::String run (const char* data, size_t numBytes)
    {
        // XML allows no control characters but tab, line feed and carriage return (as
        // characters or references); expat refuses them too, this names them.
        const auto* bytes = reinterpret_cast<const unsigned char*> (data);

        for (size_t i = 0; i < numBytes; ++i)
            if (bytes[i] < 0x20 && bytes[i] != '\t' && bytes[i] != '\n' && bytes[i] != '\r')
                return juce::String (bytes[i] == 0 ? "NUL character in the text" : "control character in the text")
                       + " (at byte " + juce::String ((juce::int64) i) + ")";

        if (document != nullptr)
        {
            // Each element and each block of text starts with a '<' or follows one, so this
            // many nodes is enough and the array never grows while the text is read.
            size_t markup = 1;

            for (const auto* p = data;
                 numBytes > 0
                 && (p = static_cast<const char*> (std::memchr (p, '<', (size_t) (data + numBytes - p)))) != nullptr;
                 ++p)
                ++markup;

            document->nodes.reserve (markup);
            document->text.reserve (numBytes / 2);
        }

        // The declared encoding is overridden: the bytes are UTF-8 by now.
        parser = XML_ParserCreate ("UTF-8");

        if (parser == nullptr)
            return "out of memory";

        XML_SetUserData (parser, this);
        XML_SetParamEntityParsing (parser, XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetElementHandler (parser, startElement, endElement);
        XML_SetCharacterDataHandler (parser, characterData);
        XML_SetCdataSectionHandler (parser, startCdata, endCdata);
        XML_SetProcessingInstructionHandler (parser, processingInstruction);
        XML_SetStartDoctypeDeclHandler (parser, startDoctype);
        XML_SetEntityDeclHandler (parser, entityDeclaration);
        XML_SetExternalEntityRefHandler (parser, externalEntity);

        // Fed in growing pieces: expat copies what it is given into its own buffer, so one
        // piece would double the memory, while small pieces make it scan a long token again
        // at every piece.
        size_t offset = 0, piece = (size_t) 256 * 1024;
        static const char nothing = 0;

        for (;;)
        {
            const auto length = juce::jmin (piece, numBytes - offset);
            const bool isFinal = offset + length == numBytes;

            if (XML_Parse (
                    parser, numBytes > 0 ? data + offset : &nothing, (int) length, isFinal ? XML_TRUE : XML_FALSE)
                != XML_STATUS_OK)
            {
                if (error.isEmpty())
                    error = describe (XML_GetErrorCode (parser)) + " (at byte "
                            + juce::String ((juce::int64) XML_GetCurrentByteIndex (parser)) + ")";

                break;
            }

            offset += length;

            if (isFinal)
                break;

            piece = juce::jmin (piece * 2, (size_t) 4 * 1024 * 1024);
        }

        XML_ParserFree (parser);
        parser = nullptr;
        return error;
    }

private:
    Document* const document;
    XML_Parser parser = nullptr;
    juce::String error;
    std::vector<int> open, lastChild;
    bool rootStarted = false, inCdata = false, pendingHasContent = false;
    size_t pendingStart = 0;
    int depth = 0;

    void fail (const char* why)
    {
        if (error.isEmpty())
            error =
                juce::String (why) + " (at byte " + juce::String ((juce::int64) XML_GetCurrentByteIndex (parser)) + ")";

        XML_StopParser (parser, XML_FALSE);
    }

    juce::String describe (XML_Error code) const
    {
        if (code == XML_ERROR_NO_ELEMENTS)
            return rootStarted ? "unexpected end of input: the document is incomplete" : "no root element";

        if (code == XML_ERROR_UNCLOSED_TOKEN || code == XML_ERROR_PARTIAL_CHAR
            || code == XML_ERROR_UNCLOSED_CDATA_SECTION)
            return "unexpected end of input: the document is incomplete";

        const std::pair<XML_Error, const char*> reasons[] = {
            { XML_ERROR_TAG_MISMATCH, "end tag does not match its start tag" },
            { XML_ERROR_UNDEFINED_ENTITY, "unknown entity" },
            { XML_ERROR_JUNK_AFTER_DOC_ELEMENT, "content after the root element" },
            { XML_ERROR_DUPLICATE_ATTRIBUTE, "repeated attribute" },
            { XML_ERROR_BAD_CHAR_REF, "character reference to a character XML does not allow" },
            { XML_ERROR_NO_MEMORY, "out of memory" },
        };

        for (const auto& [known, reason] : reasons)
            if (code == known)
                return reason;

        return juce::String ("not well-formed: ") + XML_ErrorString (code);
    }

    int internName (const char* name)
    {
        const std::string_view view (name);

        if (const auto found = document->nameIds.find (view); found != document->nameIds.end())
            return found->second;

        // Folded as juce::String::equalsIgnoreCase compares.
        std::string folded;
        folded.reserve (view.size());

        for (auto p = juce::CharPointer_UTF8 (name); ! p.isEmpty();)
        {
            const auto c = juce::CharacterFunctions::toLowerCase (p.getAndAdvance());
            char encoded[4];
            juce::CharPointer_UTF8 out (encoded);
            out.write (c);
            folded.append (encoded, juce::CharPointer_UTF8::getBytesRequiredFor (c));
        }

        int foldedId = 0;

        if (const auto found = document->foldedIds.find (folded); found != document->foldedIds.end())
        {
            foldedId = found->second;
        }
        else
        {
            foldedId = (int) document->foldedNames.size();
            document->foldedNames.push_back (std::move (folded));
            document->foldedIds.emplace (document->foldedNames.back(), foldedId);
        }

        const auto id = (int) document->names.size();
        document->names.push_back ({ std::string (view), foldedId });
        document->nameIds.emplace (document->names.back().text, id);
        return id;
    }

    void appendChild (int node)
    {
        auto& last = lastChild.back();

        if (last < 0)
            document->nodes[(size_t) open.back()].firstChild = node;
        else
            document->nodes[(size_t) last].nextSibling = node;

        last = node;
    }

    void addTextNode (size_t begin)
    {
        Document::Node node;
        node.begin = (juce::uint32) begin;
        node.length = (juce::uint32) (document->text.size() - begin);
        const auto index = (int) document->nodes.size();
        document->nodes.push_back (node);
        appendChild (index);
    }

    // A run of text ends at a tag, a CDATA section or a processing instruction; as in JUCE's
    // parser, a run that is only whitespace is no text (comments do not end a run).
    void flushText()
    {
        if (document == nullptr || inCdata || open.empty())
            return;

        if (pendingHasContent)
            addTextNode (pendingStart);
        else
            document->text.resize (pendingStart);

        pendingHasContent = false;
        pendingStart = document->text.size();
    }

    static DocumentBuilder& self (void* userData) { return *static_cast<DocumentBuilder*> (userData); }

    static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& b = self (userData);

        if (b.depth >= maxNestingDepth)
            return b.fail ("elements nested too deeply");

        ++b.depth;
        b.rootStarted = true;

        if (b.document == nullptr)
            return;

        b.flushText();
        auto& doc = *b.document;
        Document::Node node;
        node.name = b.internName (name);
        node.begin = (juce::uint32) doc.attributes.size();

        for (auto** a = attributes; a[0] != nullptr; a += 2)
        {
            const auto valueBegin = doc.text.size();
            doc.text.append (a[1]);
            doc.attributes.push_back (
                { b.internName (a[0]), (juce::uint32) valueBegin, (juce::uint32) (doc.text.size() - valueBegin) });
        }

        node.length = (juce::uint32) doc.attributes.size() - node.begin;
        const auto index = (int) doc.nodes.size();
        doc.nodes.push_back (node);
        ++doc.numElements;

        if (! b.open.empty())
            b.appendChild (index);

        b.open.push_back (index);
        b.lastChild.push_back (-1);
        b.pendingStart = doc.text.size();
        b.pendingHasContent = false;
    }

    static void XMLCALL endElement (void* userData, const XML_Char*)
    {
        auto& b = self (userData);
        --b.depth;

        if (b.document == nullptr)
            return;

        b.flushText();
        b.open.pop_back();
        b.lastChild.pop_back();
        b.pendingStart = b.document->text.size();
    }

    static void XMLCALL characterData (void* userData, const XML_Char* text, int length)
    {
        auto& b = self (userData);

        if (b.document == nullptr || b.open.empty())
            return;

        b.document->text.append (text, (size_t) length);

        if (! b.pendingHasContent && ! b.inCdata)
            for (int i = 0; i < length && ! b.pendingHasContent; ++i)
                b.pendingHasContent = ! (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r');
    }

    static void XMLCALL startCdata (void* userData)
    {
        auto& b = self (userData);

        if (b.document == nullptr)
            return;

        b.flushText();
        b.inCdata = true;
        b.pendingStart = b.document->text.size();
    }

    static void XMLCALL endCdata (void* userData)
    {
        auto& b = self (userData);

        if (b.document == nullptr)
            return;

        // A CDATA section is text of its own, even when it is only whitespace.
        b.inCdata = false;
        b.addTextNode (b.pendingStart);
        b.pendingStart = b.document->text.size();
        b.pendingHasContent = false;
    }

    static void XMLCALL processingInstruction (void* userData, const XML_Char*, const XML_Char*)
    {
        auto& b = self (userData);

        // No document of ours has one inside an element, and JUCE's parser loops for ever on
        // one followed by text.
        if (b.depth > 0)
            b.fail ("processing instructions inside elements are refused");
    }

    static void XMLCALL startDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        self (userData).fail ("document type declarations are refused");
    }

    static void XMLCALL entityDeclaration (void* userData,
                                           const XML_Char*,
                                           int,
                                           const XML_Char*,
                                           int,
                                           const XML_Char*,
                                           const XML_Char*,
                                           const XML_Char*,
                                           const XML_Char*)
    {
        self (userData).fail ("entity declarations are refused");
    }

    static int XMLCALL externalEntity (XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
    {
        return XML_STATUS_ERROR;
    }

    JUCE_DECLARE_NON_COPYABLE (DocumentBuilder)
};

bool readFile (const juce::File& file, juce::MemoryBlock& bytes, juce::String& whyNot)
{
    const auto tooLarge = [&whyNot]
    {
        whyNot = "the file is larger than " + juce::String ((juce::int64) (maxDocumentBytes / (1024 * 1024))) + " MiB";
        return false;
    };

    if (file.isDirectory())
    {
        whyNot = "it is a folder";
        return false;
    }

#if JUCE_WINDOWS
    if (! file.existsAsFile())
    {
        whyNot = "the file does not exist";
        return false;
    }

    const auto size = file.getSize();

    if (size < 0 || (juce::uint64) size > (juce::uint64) maxDocumentBytes)
        return tooLarge();

    juce::FileInputStream in (file);

    if (in.failedToOpen())
    {
        whyNot = "the file cannot be opened";
        return false;
    }

    bytes.reset();
    juce::MemoryOutputStream out (bytes, false);

    // Reads one byte past the cap, so a file that grew since getSize() is still refused.
    out.writeFromInputStream (in, (juce::int64) maxDocumentBytes + 1);
    out.flush();
#else
    // Opened without blocking and checked on the open descriptor: a named pipe would block
    // a plain open until a writer comes, and a device (/dev/zero, a terminal) is no document.
    // Checking the descriptor rather than the name leaves no gap for the name to be swapped.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (fd < 0)
    {
        whyNot = errno == ENOENT ? "the file does not exist" : "the file cannot be opened";
        return false;
    }

    struct stat info
    {
    };

    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (fd);
        whyNot = S_ISDIR (info.st_mode) ? "it is a folder" : "it is not a regular file (a pipe, device or socket)";
        return false;
    }

    if ((juce::uint64) info.st_size > (juce::uint64) maxDocumentBytes)
    {
        ::close (fd);
        return tooLarge();
    }

    bytes.setSize ((size_t) info.st_size, false);
    size_t filled = 0;
    bool failed = false;

    // Reads one byte past the cap, so a file that grew since fstat() is still refused.
    for (;;)
    {
        if (filled == bytes.getSize())
        {
            if (filled > maxDocumentBytes)
                break;

            bytes.setSize (juce::jmin (maxDocumentBytes + 1, juce::jmax ((size_t) 4096, filled * 2)), false);
        }

        const auto got = ::read (fd, static_cast<char*> (bytes.getData()) + filled, bytes.getSize() - filled);

        if (got == 0)
            break;

        if (got < 0)
        {
            if (errno == EINTR)
                continue;

            failed = true;
            break;
        }

        filled += (size_t) got;
    }

    ::close (fd);

    if (failed)
    {
        whyNot = "the file cannot be read";
        return false;
    }

    bytes.setSize (filled, false);
#endif

    if (bytes.getSize() > maxDocumentBytes)
        return tooLarge();

    return true;
}

bool isValidUtf8 (const void* data, size_t numBytes) noexcept
{
    // RFC 3629: shortest forms only, no surrogates, nothing above U+10FFFF. JUCE's own check
    // lets through sequences its string code then sizes and copies differently (a heap
    // overflow found by the RIN reader's fuzzer), so nothing else reaches juce::String.
    const auto* p = static_cast<const unsigned char*> (data);
    size_t i = 0;

    while (i < numBytes)
    {
        const auto c = p[i];

        if (c < 0x80)
        {
            ++i;
            continue;
        }

        size_t length = 0;
        juce::uint32 code = 0;

        if (c >= 0xc2 && c <= 0xdf)
        {
            length = 2;
            code = c & 0x1fu;
        }
        else if (c >= 0xe0 && c <= 0xef)
        {
            length = 3;
            code = c & 0x0fu;
        }
        else if (c >= 0xf0 && c <= 0xf4)
        {
            length = 4;
            code = c & 0x07u;
        }
        else
            return false;

        if (numBytes - i < length)
            return false;

        for (size_t k = 1; k < length; ++k)
        {
            const auto next = p[i + k];

            if ((next & 0xc0) != 0x80)
                return false;

            code = (code << 6) | (next & 0x3fu);
        }

        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10ffff))
            || (code >= 0xd800 && code <= 0xdfff))
            return false;

        i += length;
    }

    return true;
}

bool normaliseEncoding (juce::MemoryBlock& bytes, juce::String& whyNot)
{
    if (bytes.getSize() > maxDocumentBytes)
    {
        whyNot =
            "the document is larger than " + juce::String ((juce::int64) (maxDocumentBytes / (1024 * 1024))) + " MiB";
        return false;
    }

    const auto* data = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();

    if (size >= 2
        && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)
            || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data)))
    {
        const auto text = juce::String::createStringFromData (data, (int) size);
        const auto utf8 = text.toUTF8();
        bytes = juce::MemoryBlock (utf8.getAddress(), utf8.sizeInBytes() - 1);
    }
    else if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
    {
        bytes.removeSection (0, 3);
    }

    // Also after a UTF-16 conversion: an unpaired surrogate comes out as an invalid sequence.
    if (! isValidUtf8 (bytes.getData(), bytes.getSize()))
    {
        whyNot = "the text is not valid UTF-8";
        return false;
    }

    return true;
}

juce::String checkWellFormed (const char* utf8, size_t numBytes)
{
    return DocumentBuilder (nullptr).run (utf8, numBytes);
}

std::unique_ptr<Document> parseDocument (const void* utf8, size_t numBytes, juce::String& whyNot)
{
    auto document = std::make_unique<Document>();
    whyNot = DocumentBuilder (document.get()).run (static_cast<const char*> (utf8), numBytes);

    if (whyNot.isNotEmpty())
        return {};

    // Only the array of nodes may have room to spare; the text has its final size.
    return document;
}

std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& utf8Bytes, juce::String& whyNot)
{
    const auto document = parseDocument (utf8Bytes.getData(), utf8Bytes.getSize(), whyNot);
    return document != nullptr ? document->createXmlElement() : nullptr;
}

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file, juce::String& whyNot)
{
    juce::MemoryBlock bytes;

    if (! readFile (file, bytes, whyNot) || ! normaliseEncoding (bytes, whyNot))
        return nullptr;

    return parse (bytes, whyNot);
}

bool isXmlCharacter (juce::juce_wchar c) noexcept
{
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd)
           || (c >= 0x10000 && c <= 0x10ffff);
}

juce::String withoutNonXmlCharacters (const juce::String& text)
{
    bool allAllowed = true;
    for (auto p = text.getCharPointer(); ! p.isEmpty() && allAllowed;)
        allAllowed = isXmlCharacter (p.getAndAdvance());

    if (allAllowed)
        return text;

    juce::String kept;
    kept.preallocateBytes (text.getNumBytesAsUTF8());
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); isXmlCharacter (c))
            kept += juce::String::charToString (c);
    return kept;
}

void removeNonXmlCharacters (juce::XmlElement& root)
{
    std::vector<juce::XmlElement*> pending { &root };

    while (! pending.empty())
    {
        auto* element = pending.back();
        pending.pop_back();

        for (int i = 0; i < element->getNumAttributes(); ++i)
        {
            const auto& value = element->getAttributeValue (i);
            auto kept = withoutNonXmlCharacters (value);

            if (kept.length() != value.length())
                element->setAttribute (element->getAttributeName (i), kept);
        }

        for (auto* child : element->getChildIterator())
            pending.push_back (child);
    }
}
} // namespace brvn::safeXml
