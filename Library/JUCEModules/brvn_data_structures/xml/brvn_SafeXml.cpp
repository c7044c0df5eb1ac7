#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
#endif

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

    const auto& name = document->names[(size_t) document->nodes[(size_t) index].name];
    return juce::String::fromUTF8 (name.data(), (int) name.size());
}

bool Element::hasTagNameIgnoringCase (const char* tagName) const noexcept
{
    if (document == nullptr)
        return false;

    const auto folded = document->findFoldedName (tagName);
    return folded >= 0 && document->foldedOfName[(size_t) document->nodes[(size_t) index].name] == folded;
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
    return document != nullptr
               ? findFrom (document->nodes[(size_t) index].firstChild, document->findFoldedName (tagName))
               : Element();
}

Element Element::getChildIgnoringCase (const char* tagName, size_t length) const noexcept
{
    return document != nullptr
               ? findFrom (document->nodes[(size_t) index].firstChild, document->findFoldedName (tagName, length))
               : Element();
}

Element Element::getNextSiblingIgnoringCase (const char* tagName) const noexcept
{
    return document != nullptr
               ? findFrom (document->nodes[(size_t) index].nextSibling, document->findFoldedName (tagName))
               : Element();
}

Element Element::getNextSiblingWithSameTag() const noexcept
{
    return document != nullptr ? findFrom (document->nodes[(size_t) index].nextSibling,
                                           document->foldedOfName[(size_t) document->nodes[(size_t) index].name])
                               : Element();
}

Element Element::findFrom (int node, int folded) const noexcept
{
    if (folded < 0)
        return {};

    for (auto c = node; c >= 0; c = document->nodes[(size_t) c].nextSibling)
    {
        const auto name = document->nodes[(size_t) c].name;

        if (name != Document::textBlock && document->foldedOfName[(size_t) name] == folded)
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

bool Element::getSingleText (std::string_view& text) const noexcept
{
    if (document == nullptr)
        return false;

    const auto& node = document->nodes[(size_t) index];

    if (node.firstChild < 0)
        return false;

    const auto& first = document->nodes[(size_t) node.firstChild];

    if (first.name != Document::textBlock || first.nextSibling >= 0)
        return false;

    text = std::string_view (document->text.data() + first.begin, first.length);
    return true;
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
        document->names[(size_t) document->attributes[document->nodes[(size_t) index].begin + (juce::uint32) i].name];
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

namespace
{
// How many of the bytes are the character: sixteen at a time where the processor compares
// that many in one step, as a large document is counted before it is read.
size_t countOf (char character, const char* data, size_t numBytes) noexcept
{
    size_t count = 0, i = 0;

#if defined(__SSE2__) || defined(_M_X64)
    const auto wanted = _mm_set1_epi8 (character);

    while (numBytes - i >= 16)
    {
        // Each lane counts to at most 255 before the lanes are added up.
        auto lanes = _mm_setzero_si128();

        for (int round = 0; round < 255 && numBytes - i >= 16; ++round, i += 16)
        {
            const auto bytes = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (data + i));
            lanes = _mm_sub_epi8 (lanes, _mm_cmpeq_epi8 (bytes, wanted));
        }

        const auto sums = _mm_sad_epu8 (lanes, _mm_setzero_si128());
        count += (size_t) _mm_cvtsi128_si32 (sums) + (size_t) _mm_cvtsi128_si32 (_mm_srli_si128 (sums, 8));
    }
#endif

    for (; i < numBytes; ++i)
        count += data[i] == character ? 1 : 0;

    return count;
}

size_t slotOf (const void* pointer, size_t numSlots) noexcept
{
    return (size_t) (((juce::uint64) reinterpret_cast<std::uintptr_t> (pointer) * 0x9e3779b97f4a7c15ull) >> 40)
           & (numSlots - 1);
}

} // namespace

template <typename SameText>
int Document::QueryCache::findWhere (const char* query, SameText&& sameText) const noexcept
{
    // A readers' query is nearly always a literal, so its address picks the slot; the text is
    // compared too, as the same address can hold another name (a buffer, say).
    for (size_t probe = 0, slot = slotOf (query, numSlots); probe < maxProbes;
         ++probe, slot = (slot + 1) & (numSlots - 1))
    {
        const auto& entry = entries[slot];

        if (entry.query == nullptr)
            break;

        if (entry.query == query && sameText (entry.text))
            return entry.id;
    }

    return unknown;
}

int Document::QueryCache::find (const char* query, size_t length) const noexcept
{
    return findWhere (query,
                      [&] (const std::string& text)
                      { return text.size() == length && std::memcmp (text.data(), query, length) == 0; });
}

int Document::QueryCache::find (const char* query) const noexcept
{
    // Compared to its end without measuring it first: most queries are found.
    return findWhere (query, [&] (const std::string& text) { return std::strcmp (text.c_str(), query) == 0; });
}

void Document::QueryCache::remember (const char* query, size_t length, int id) const
{
    auto slot = slotOf (query, numSlots);

    // The first free slot or one of this address; the home slot when all are taken.
    for (size_t probe = 0, s = slot; probe < maxProbes; ++probe, s = (s + 1) & (numSlots - 1))
    {
        if (entries[s].query == nullptr || entries[s].query == query)
        {
            slot = s;
            break;
        }
    }

    auto& entry = entries[slot];
    entry.query = query;
    entry.text.assign (query, length);
    entry.id = id;
}

int Document::findFoldedName (const char* asciiName) const noexcept
{
    if (const auto cached = foldedQueries.find (asciiName); cached != QueryCache::unknown)
        return cached;

    return findFoldedName (asciiName, std::strlen (asciiName));
}

int Document::findFoldedName (const char* asciiName, size_t length) const noexcept
{
    if (const auto cached = foldedQueries.find (asciiName, length); cached != QueryCache::unknown)
        return cached;

    // Our queries are ASCII literals; a name longer than the buffer matches nothing we ask for.
    char buffer[96];

    if (length > sizeof (buffer))
        return -1;

    for (size_t i = 0; i < length; ++i)
    {
        const auto c = asciiName[i];
        buffer[i] = (c >= 'A' && c <= 'Z') ? (char) (c - 'A' + 'a') : c;
    }

    const auto found = foldedIds.find (std::string_view (buffer, length));
    const auto id = found != foldedIds.end() ? found->second : -1;
    foldedQueries.remember (asciiName, length, id);
    return id;
}

int Document::findName (const char* name) const noexcept
{
    if (const auto cached = nameQueries.find (name); cached != QueryCache::unknown)
        return cached;

    const auto length = std::strlen (name);

    const auto found = nameIds.find (std::string_view (name, length));
    const auto id = found != nameIds.end() ? found->second : -1;
    nameQueries.remember (name, length, id);
    return id;
}

juce::String Document::textAt (juce::uint32 begin, juce::uint32 length) const
{
    // The bytes are checked UTF-8 without NUL, so they are copied as they are (fromUTF8 would
    // step through them character by character).
    const auto* start = text.data() + begin;
    return length == 0 ? juce::String()
                       : juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (start + length));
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

        const auto& name = names[(size_t) node.name];
        auto* element = new juce::XmlElement (juce::String::fromUTF8 (name.data(), (int) name.size()));

        for (auto i = node.begin; i < node.begin + node.length; ++i)
        {
            const auto& attributeName = names[(size_t) attributes[i].name];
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
    explicit DocumentBuilder (Document* target, Markup accepted = Markup::ownFiles)
        : document (target), readsOtherPrograms (target != nullptr && accepted == Markup::otherPrograms)
    {
    }

    juce::String run (const char* data, size_t numBytes)
    {
        // A NUL would let the parser take the text for another encoding (UTF-16, UCS-4); XML
        // allows no other control character but tab, line feed and carriage return either,
        // which the parser refuses itself: the reason then names the first of them.
        if (numBytes > 0)
            if (const auto* nul = static_cast<const char*> (std::memchr (data, 0, numBytes)))
            {
                failedAt = (size_t) (nul - data);
                return describeControlCharacter (0, failedAt);
            }

        if (document != nullptr)
        {
            // Each element and each block of text starts with a '<' or follows one, so this
            // many nodes is enough and the array never grows while the text is read.
            const auto markup = countOf ('<', data, numBytes) + 1;

            // Not offered huge pages: where the kernel compacts memory to find them, one large
            // file's read in four waited a third of a second longer for it.
            document->nodes.reserve (markup);
            document->text.reserve (numBytes / 2);
        }

        totalBytes = numBytes;
        static std::once_flag initialised;
        std::call_once (initialised, [] { xmlInitParser(); });

        // Only the callbacks below: nothing builds a tree of libxml2's, loads a DTD or an
        // entity, or fetches anything. Handlers of the older kind give names as written and
        // the namespace declarations as attributes, in document order.
        xmlSAXHandler handler;
        std::memset (&handler, 0, sizeof (handler));
        handler.initialized = 1;
        handler.startElement = startElement;
        handler.endElement = endElement;
        handler.characters = characterData;
        handler.ignorableWhitespace = characterData;
        handler.cdataBlock = cdataBlock;
        handler.processingInstruction = processingInstruction;
        handler.internalSubset = documentType;
        handler.externalSubset = externalSubset;
        handler.entityDecl = entityDeclaration;
        handler.elementDecl = elementDeclaration;
        handler.attributeDecl = attributeDeclaration;
        handler.notationDecl = notationDeclaration;
        handler.unparsedEntityDecl = unparsedEntityDeclaration;
        handler.reference = entityReference;
        handler.getEntity = noEntity;
        handler.getParameterEntity = noEntity;
        handler.warning = ignoreMessage;
        handler.error = errorMessage;
        handler.fatalError = errorMessage;

        // The parser pulls the text in small pieces through readInput: it keeps only what it has
        // not read yet, so the document is never held twice.
        input = { data, numBytes };
        parser = xmlCreateIOParserCtxt (&handler, this, readInput, closeInput, &input, XML_CHAR_ENCODING_UTF8);

        if (parser == nullptr)
            return "out of memory";

        // The declared encoding is overridden: the bytes are UTF-8 by now. References are
        // replaced by what they stand for: without it an "&" in an attribute value would come
        // as "&#38;" for a tree builder to read again. Only character references and the five
        // predefined entities can be replaced: no entity can be declared (a DOCTYPE stops the
        // parse) and the look-up of any other name finds nothing.
        xmlCtxtUseOptions (parser, XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOENT);
        xmlParseDocument (parser);

        if (input.stopped)
            error = readStoppedReason;
        else if (error.isEmpty() && ! parser->wellFormed)
        {
            const auto control = findControlCharacter (data, numBytes);
            failedAt = control < numBytes ? control : (size_t) juce::jmax (0L, errorByte);
            error = control < numBytes
                        ? describeControlCharacter ((unsigned char) data[control], control)
                        : describe (parser->errNo) + " (at byte " + juce::String ((juce::int64) errorByte) + ")";
        }
        else if (error.isEmpty() && ! rootStarted)
        {
            failedAt = numBytes;
            error = "no root element (at byte " + juce::String ((juce::int64) numBytes) + ")";
        }

        // An entity declaration makes libxml2 start a document of its own for the declarations,
        // even for a parse that builds none; the context does not free it.
        if (parser->myDoc != nullptr)
            xmlFreeDoc (parser->myDoc);

        xmlFreeParserCtxt (parser);
        parser = nullptr;
        return error;
    }

    /** Where the text went wrong, as a byte offset, once run has refused it. */
    size_t failedAt = 0;

private:
    Document* const document;
    const bool readsOtherPrograms;
    xmlParserCtxtPtr parser = nullptr;
    size_t totalBytes = 0;
    juce::String error, lastMessage;
    // The elements open at the moment, each with the last child it has so far; the depth is
    // capped, so this never grows.
    struct OpenElement
    {
        int node, lastChild;
    };

    std::array<OpenElement, (size_t) maxNestingDepth + 1> open;
    size_t numOpen = 0;
    bool rootStarted = false, pendingHasContent = false, errorSeen = false;
    size_t pendingStart = 0;
    long errorByte = 0;
    int depth = 0;

    long bytePosition() const { return parser != nullptr ? xmlByteConsumed (parser) : 0; }

    void fail (const char* why)
    {
        if (error.isEmpty())
        {
            failedAt = (size_t) juce::jmax (0L, bytePosition());
            error = juce::String (why) + " (at byte " + juce::String ((juce::int64) failedAt) + ")";
        }

        xmlStopParser (parser);
    }

    juce::String describe (int code) const
    {
        if (code == XML_ERR_DOCUMENT_EMPTY)
            return rootStarted ? "unexpected end of input: the document is incomplete" : "no root element";

        // What the parser reports when the input stops inside markup or before the root's end.
        const int incomplete[] = {
            XML_ERR_TAG_NOT_FINISHED,       XML_ERR_LTSLASH_REQUIRED,     XML_ERR_GT_REQUIRED,
            XML_ERR_CDATA_NOT_FINISHED,     XML_ERR_COMMENT_NOT_FINISHED, XML_ERR_PI_NOT_FINISHED,
            XML_ERR_ATTRIBUTE_NOT_FINISHED, XML_ERR_LITERAL_NOT_FINISHED, XML_ERR_ENTITYREF_SEMICOL_MISSING
        };

        if (std::find (std::begin (incomplete), std::end (incomplete), code) != std::end (incomplete)
            && errorByte >= (long) totalBytes)
            return "unexpected end of input: the document is incomplete";

        const std::pair<int, const char*> reasons[] = {
            { XML_ERR_TAG_NAME_MISMATCH, "end tag does not match its start tag" },
            { XML_ERR_UNDECLARED_ENTITY, "unknown entity" },
            { XML_WAR_UNDECLARED_ENTITY, "unknown entity" },
            { XML_ERR_DOCUMENT_END, "content after the root element" },
            { XML_ERR_ATTRIBUTE_REDEFINED, "repeated attribute" },
            { XML_ERR_INVALID_CHARREF, "character reference to a character XML does not allow" },
            { XML_ERR_INVALID_DEC_CHARREF, "character reference to a character XML does not allow" },
            { XML_ERR_INVALID_HEX_CHARREF, "character reference to a character XML does not allow" },
            { XML_ERR_NO_MEMORY, "out of memory" },
        };

        for (const auto& [known, reason] : reasons)
            if (code == known)
                return reason;

        if (code == XML_ERR_INVALID_CHAR && lastMessage.startsWith ("xmlParseCharRef"))
            return "character reference to a character XML does not allow";

        return "not well-formed: "
               + (lastMessage.isNotEmpty() ? lastMessage : juce::String ("error ") + juce::String (code));
    }

    static juce::String describeControlCharacter (unsigned char c, size_t position)
    {
        return juce::String (c == 0 ? "NUL character in the text" : "control character in the text") + " (at byte "
               + juce::String ((juce::int64) position) + ")";
    }

    // The first control character other than tab, line feed and carriage return, or numBytes.
    static size_t findControlCharacter (const char* data, size_t numBytes) noexcept
    {
        const auto* bytes = reinterpret_cast<const unsigned char*> (data);

        for (size_t i = 0; i < numBytes; ++i)
            if (bytes[i] < 0x20 && bytes[i] != '\t' && bytes[i] != '\n' && bytes[i] != '\r')
                return i;

        return numBytes;
    }

    struct Input
    {
        const char* next = nullptr;
        size_t left = 0;
        bool stopped = false;
    };

    static int readInput (void* context, char* buffer, int length)
    {
        auto& in = *static_cast<Input*> (context);
        const auto n = juce::jmin ((size_t) juce::jmax (0, length), in.left);

        // An empty input has no bytes to point at (an empty block's data is null).
        if (n == 0)
            return 0;

        // A stop asked for breaks the parse off as a failed read does.
        if (ScopedReadStop::isRequested())
        {
            in.stopped = true;
            return -1;
        }

        std::memcpy (buffer, in.next, n);
        in.next += n;
        in.left -= n;
        return (int) n;
    }

    static int closeInput (void*) { return 0; }

    Input input;

    // The parser hands every name out of its dictionary, so a name seen before usually comes
    // at the same address: that finds its id without hashing it (the text is compared still).
    struct NameAtAddress
    {
        const char* address = nullptr;
        int id = -1;
    };

    std::array<NameAtAddress, 256> namesByAddress {};

    int internName (const char* name)
    {
        auto& known = namesByAddress[slotOf (name, namesByAddress.size())];

        if (known.address == name)
        {
            const auto& text = document->names[(size_t) known.id];

            if (std::strncmp (text.c_str(), name, text.size() + 1) == 0)
                return known.id;
        }

        known.address = name;
        known.id = findOrAddName (name);
        return known.id;
    }

    int findOrAddName (const char* name)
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
        document->names.emplace_back (view);
        document->foldedOfName.push_back (foldedId);
        document->nameIds.emplace (document->names.back(), id);
        return id;
    }

    void appendChild (int node)
    {
        auto& parent = open[numOpen - 1];

        if (parent.lastChild < 0)
            document->nodes[(size_t) parent.node].firstChild = node;
        else
            document->nodes[(size_t) parent.lastChild].nextSibling = node;

        parent.lastChild = node;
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
        if (document == nullptr || numOpen == 0)
            return;

        if (pendingHasContent)
            addTextNode (pendingStart);
        else
            document->text.resize (pendingStart);

        pendingHasContent = false;
        pendingStart = document->text.size();
    }

    static DocumentBuilder& self (void* userData) { return *static_cast<DocumentBuilder*> (userData); }

    static void startElement (void* userData, const xmlChar* name, const xmlChar** attributes)
    {
        auto& b = self (userData);

        if (! b.error.isEmpty())
            return;

        if (b.depth >= maxNestingDepth)
            return b.fail ("elements nested too deeply");

        ++b.depth;
        b.rootStarted = true;

        if (b.document == nullptr)
            return;

        b.flushText();
        auto& doc = *b.document;
        Document::Node node;
        node.name = b.internName (reinterpret_cast<const char*> (name));
        node.begin = (juce::uint32) doc.attributes.size();

        if (attributes != nullptr)
        {
            for (auto** a = attributes; a[0] != nullptr; a += 2)
            {
                const auto valueBegin = doc.text.size();

                if (a[1] != nullptr)
                    doc.text.append (reinterpret_cast<const char*> (a[1]));

                doc.attributes.push_back ({ b.internName (reinterpret_cast<const char*> (a[0])),
                                            (juce::uint32) valueBegin,
                                            (juce::uint32) (doc.text.size() - valueBegin) });
            }
        }

        node.length = (juce::uint32) doc.attributes.size() - node.begin;
        const auto index = (int) doc.nodes.size();
        doc.nodes.push_back (node);
        ++doc.numElements;

        if (b.numOpen > 0)
            b.appendChild (index);

        b.open[b.numOpen++] = { index, -1 };
        b.pendingStart = doc.text.size();
        b.pendingHasContent = false;
    }

    static void endElement (void* userData, const xmlChar*)
    {
        auto& b = self (userData);

        if (! b.error.isEmpty())
            return;

        --b.depth;

        if (b.document == nullptr)
            return;

        b.flushText();
        --b.numOpen;
        b.pendingStart = b.document->text.size();
    }

    static void characterData (void* userData, const xmlChar* utf8, int length)
    {
        auto& b = self (userData);

        if (b.document == nullptr || b.numOpen == 0 || ! b.error.isEmpty())
            return;

        const auto* text = reinterpret_cast<const char*> (utf8);
        b.document->text.append (text, (size_t) length);

        if (! b.pendingHasContent)
        {
            int i = 0;

            while (i < length && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
                ++i;

            b.pendingHasContent = i < length;
        }
    }

    static void cdataBlock (void* userData, const xmlChar* utf8, int length)
    {
        auto& b = self (userData);

        if (b.document == nullptr || b.numOpen == 0 || ! b.error.isEmpty())
            return;

        // A CDATA section is text of its own, even when it is only whitespace.
        b.flushText();
        b.document->text.append (reinterpret_cast<const char*> (utf8), (size_t) length);
        b.addTextNode (b.pendingStart);
        b.pendingStart = b.document->text.size();
        b.pendingHasContent = false;
    }

    static void processingInstruction (void* userData, const xmlChar*, const xmlChar*)
    {
        auto& b = self (userData);

        // An instruction is for the program it names (an XML editor's review marks): another
        // program's document reads without it, and the text around it stays one text. None of
        // our files has one inside an element, and JUCE's parser loops for ever on one
        // followed by text.
        if (b.depth > 0 && ! b.readsOtherPrograms)
            b.fail ("processing instructions inside elements are refused");
    }

    // In another program's document, a document type declaration only names the document's
    // type and where its DTD is: nothing is loaded.
    static void documentType (void* userData, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        auto& b = self (userData);

        if (! b.readsOtherPrograms)
            b.fail ("document type declarations are refused");
    }

    static void externalSubset (void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

    // Declarations only an internal subset holds: it could give attributes defaults or declare
    // entities, so a document with one is refused.
    static void elementDeclaration (void* userData, const xmlChar*, int, xmlElementContentPtr)
    {
        self (userData).fail ("document type declarations with an internal subset are refused");
    }

    static void attributeDeclaration (void* userData,
                                      const xmlChar*,
                                      const xmlChar*,
                                      int,
                                      int,
                                      const xmlChar*,
                                      xmlEnumerationPtr tree)
    {
        xmlFreeEnumeration (tree);
        self (userData).fail ("document type declarations with an internal subset are refused");
    }

    static void notationDeclaration (void* userData, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        self (userData).fail ("document type declarations with an internal subset are refused");
    }

    static void
        unparsedEntityDeclaration (void* userData, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        self (userData).fail ("entity declarations in a document type declaration are refused");
    }

    static void entityDeclaration (void* userData, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*)
    {
        self (userData).fail ("entity declarations in a document type declaration are refused");
    }

    static xmlEntityPtr noEntity (void*, const xmlChar*) { return nullptr; }

    // A reference to an entity no one declared, which a document that names a DTD may hold:
    // its text is not known, and is not dropped in silence.
    static void entityReference (void* userData, const xmlChar*)
    {
        self (userData).fail ("references to entities other than XML's own are refused");
    }

    static void ignoreMessage (void*, const char*, ...) {}

    // The parser's own words for what it refused, kept for the reason; nothing is printed.
    static void errorMessage (void* userData, const char* format, ...)
    {
        auto& b = self (userData);

        if (b.errorSeen)
            return;

        b.errorSeen = true;
        b.errorByte = b.bytePosition();
        char buffer[256];
        va_list arguments;
        va_start (arguments, format);
        std::vsnprintf (buffer, sizeof (buffer), format, arguments);
        va_end (arguments);

        // The message may quote the input, cut anywhere: only printable ASCII is kept.
        for (auto& c : buffer)
            if (c != 0 && (c < 0x20 || c > 0x7e))
                c = '?';

        b.lastMessage = juce::String (buffer).trim();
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

    // One byte more than the file has, so the read that finds its end needs no larger block
    // (growing one moves it: a copy of the whole file).
    bytes.setSize ((size_t) info.st_size + 1, false);
    size_t filled = 0;
    bool failed = false;

    // Reads one byte past the cap, so a file that grew since fstat() is still refused.
    for (;;)
    {
        if (filled == bytes.getSize())
        {
            if (filled > maxDocumentBytes)
                break;

            // Room for a little more to find the end (doubling here would double the memory of
            // every read); only a file that keeps growing grows the block by halves.
            const auto extra = filled <= (size_t) info.st_size ? (size_t) 4096 : filled / 2;
            bytes.setSize (juce::jmin (maxDocumentBytes + 1, filled + extra), false);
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

    constexpr auto highBits = 0x8080808080808080ull;

    while (i < numBytes)
    {
        // Plain ASCII, most of a document, 32 bytes at a time, then eight.
        while (numBytes - i >= 32)
        {
            juce::uint64 words[4];
            std::memcpy (words, p + i, sizeof (words));

            if (((words[0] | words[1] | words[2] | words[3]) & highBits) != 0)
                break;

            i += 32;
        }

        if (i == numBytes)
            break;

        if (numBytes - i >= 8)
        {
            juce::uint64 word;
            std::memcpy (&word, p + i, 8);

            if ((word & highBits) == 0)
            {
                i += 8;
                continue;
            }
        }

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

namespace
{
// The encoding an XML declaration at the start of 8-bit text names ("" for none): the value
// of its encoding pseudo-attribute, in either kind of quotes.
std::string declaredEncoding (const char* data, size_t size)
{
    static constexpr char start[] = "<?xml";
    const auto lookAt = std::string_view (data, juce::jmin (size, (size_t) 512));

    if (lookAt.compare (0, sizeof (start) - 1, start) != 0 || lookAt.size() <= sizeof (start) - 1
        || std::string_view (" \t\r\n").find (lookAt[sizeof (start) - 1]) == std::string_view::npos)
        return {};

    const auto declaration = lookAt.substr (0, lookAt.find ("?>"));
    const auto isBlank = [] (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };

    for (auto at = declaration.find ("encoding"); at != std::string_view::npos;
         at = declaration.find ("encoding", at + 1))
    {
        if (! isBlank (declaration[at - 1]))
            continue;

        auto p = at + 8;

        while (p < declaration.size() && isBlank (declaration[p]))
            ++p;

        if (p >= declaration.size() || declaration[p] != '=')
            continue;

        ++p;

        while (p < declaration.size() && isBlank (declaration[p]))
            ++p;

        if (p >= declaration.size() || (declaration[p] != '"' && declaration[p] != '\''))
            return {};

        const auto close = declaration.find (declaration[p], p + 1);
        return close == std::string_view::npos ? std::string()
                                               : std::string (declaration.substr (p + 1, close - p - 1));
    }

    return {};
}

// XML's own encoding names (EncName: a letter, then letters, digits, '.', '_' and '-').
bool isEncodingName (const std::string& name)
{
    if (name.empty() || name.size() > 40 || ! std::isalpha ((unsigned char) name[0]))
        return false;

    return std::all_of (name.begin(),
                        name.end(),
                        [] (char c) { return std::isalnum ((unsigned char) c) || c == '.' || c == '_' || c == '-'; });
}

bool nameStartsWith (const std::string& name, const char* prefix)
{
    return juce::String (name).startsWithIgnoreCase (prefix);
}

// Text the declaration says is UTF-8 or ASCII needs no conversion; a declaration of a
// encoding of 16 or 32 bits read in 8-bit text is wrong about the text (it could not have
// been read so), which is then taken for UTF-8, as libxml2 takes it.
bool readsAsUtf8 (const std::string& name)
{
    for (const auto* same : { "UTF-8", "UTF8", "US-ASCII", "ASCII" })
        if (juce::String (name).equalsIgnoreCase (same))
            return true;

    for (const auto* wide : { "UTF-16", "UTF16", "UTF-32", "UTF32", "UCS-2", "UCS2", "UCS-4", "UCS4", "ISO-10646-UCS" })
        if (nameStartsWith (name, wide))
            return true;

    return false;
}

void quietChannel (void*, const char*, ...) {}

// Converts the bytes from the encoding to UTF-8 with libxml2's own converters (its built-in
// ones and those of the system's iconv). False, with the reason, for an encoding libxml2 cannot
// read and for bytes that are not text of that encoding.
bool convertToUtf8 (juce::MemoryBlock& bytes, const std::string& encoding, juce::String& whyNot)
{
    auto* handler = isEncodingName (encoding) ? xmlFindCharEncodingHandler (encoding.c_str()) : nullptr;
    const auto shownName = isEncodingName (encoding) ? juce::String (encoding) : juce::String ("(no valid name)");

    if (handler == nullptr)
    {
        whyNot = "the text is in an encoding this program does not read: " + shownName;
        return false;
    }

    // The converters report bad input on libxml2's generic channel, which would print it: the
    // reason given here says it instead.
    const auto previousChannel = xmlGenericError;
    const auto previousContext = xmlGenericErrorContext;
    xmlSetGenericErrorFunc (nullptr, quietChannel);

    auto* in = xmlBufferCreateSize (bytes.getSize() + 1);
    auto* out = xmlBufferCreateSize (bytes.getSize() + bytes.getSize() / 2 + 16);
    bool converted = in != nullptr && out != nullptr
                     && xmlBufferAdd (in, static_cast<const xmlChar*> (bytes.getData()), (int) bytes.getSize()) == 0;

    // A converter does what fits into the output, leaves what it has not read in the input, and
    // stops at a byte that is no text of the encoding (or at a character cut off at the end).
    while (converted && xmlBufferLength (in) > 0)
    {
        const auto before = xmlBufferLength (in);
        const auto result = xmlCharEncInFunc (handler, out, in);
        converted = (result >= 0 || result == -1) && xmlBufferLength (in) < before;
    }

    if (converted)
        bytes = juce::MemoryBlock (xmlBufferContent (out), (size_t) xmlBufferLength (out));

    if (in != nullptr)
        xmlBufferFree (in);

    if (out != nullptr)
        xmlBufferFree (out);

    xmlCharEncCloseFunc (handler);
    xmlSetGenericErrorFunc (previousContext, previousChannel);

    if (! converted)
        whyNot = "the text is not valid " + shownName;

    return converted;
}
} // namespace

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
        // Converted as a whole, so that a character beyond U+FFFF (a surrogate pair) stays one.
        const auto bigEndian = juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data);
        bytes.removeSection (0, 2);

        if (! convertToUtf8 (bytes, bigEndian ? "UTF-16BE" : "UTF-16LE", whyNot))
            return false;
    }
    else if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
    {
        bytes.removeSection (0, 3);
    }
    else if (size >= 4 && (std::memcmp (data, "<\0?\0", 4) == 0 || std::memcmp (data, "\0<\0?", 4) == 0))
    {
        // UTF-16 without a byte-order mark, told by its declaration's first two characters.
        if (! convertToUtf8 (bytes, data[0] == '<' ? "UTF-16LE" : "UTF-16BE", whyNot))
            return false;
    }
    else if (const auto encoding = declaredEncoding (data, size); ! encoding.empty() && ! readsAsUtf8 (encoding))
    {
        // The text of the encoding the declaration names; the declaration stays and is
        // ignored by the parse, which takes the bytes for UTF-8.
        if (! convertToUtf8 (bytes, encoding, whyNot))
            return false;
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

static thread_local ScopedReadStop* newestReadStop = nullptr;

ScopedReadStop::ScopedReadStop (std::function<bool()> check) : shouldStop (std::move (check)), outer (newestReadStop)
{
    newestReadStop = this;
}

ScopedReadStop::~ScopedReadStop() { newestReadStop = outer; }

bool ScopedReadStop::isRequested()
{
    const auto* newest = newestReadStop;
    return newest != nullptr && newest->shouldStop != nullptr && newest->shouldStop();
}

std::unique_ptr<Document> parseDocument (const void* utf8, size_t numBytes, juce::String& whyNot)
{
    int line = 0;
    return parseDocument (utf8, numBytes, whyNot, line);
}

std::unique_ptr<Document>
    parseDocument (const void* utf8, size_t numBytes, juce::String& whyNot, int& failedAtLine, Markup markup)
{
    auto document = std::make_unique<Document>();
    DocumentBuilder builder (document.get(), markup);
    const auto* text = static_cast<const char*> (utf8);
    whyNot = builder.run (text, numBytes);
    failedAtLine = 0;

    if (whyNot.isNotEmpty())
    {
        // A stopped read went wrong nowhere in the text.
        if (whyNot != readStoppedReason)
            failedAtLine = lineOfByte (text, numBytes, builder.failedAt);

        return {};
    }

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

int lineOfByte (const char* text, size_t numBytes, size_t offset) noexcept
{
    // A line ends at LF, CR or CR LF, as XML reads them.
    int line = 1;
    const auto end = juce::jmin (offset, numBytes);

    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= numBytes || text[i + 1] != '\n')))
            ++line;

    return line;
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

    TextBuilder kept (text.getNumBytesAsUTF8());
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); isXmlCharacter (c))
            kept << c;
    return kept.toString();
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
