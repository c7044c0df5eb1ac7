#pragma once

/**
    Reading XML that came from outside the program (a file the user picked, a download).

    JUCE's own file parser follows external DTDs and entities relative to the file, and its text
    parser is lenient: it accepts mismatched end tags and trailing garbage, so a truncated or
    damaged file could still give a root element. Everything here works on the bytes, in one
    pass of libxml2's event parser over them (no tree of its own, nothing loaded):

    - the size is capped before anything is parsed;
    - UTF-16 input and input in the encoding its XML declaration names are converted to UTF-8
      by libxml2's converters, a UTF-8 mark is dropped, and the result must be valid UTF-8;
    - a document type declaration is refused (no entity of ours needs one), so no entity can be
      declared, expanded or loaded, and nothing is fetched;
    - the text must be well-formed XML 1.0 (one root, matching end tags, quoted and unique
      attributes, the five predefined entities only, character references only to characters
      XML allows), nested at most maxNestingDepth deep, without processing instructions inside
      elements and without control characters other than tab, line feed and carriage return.

    What the parse gives is a compact, read-only Document (parseDocument); parse builds a
    juce::XmlElement from it for the readers that want one.
*/
namespace brvn::safeXml
{
/** Generous for credits documents (a 2,000-participant file is a few MiB). */
constexpr size_t maxDocumentBytes = (size_t) 64 * 1024 * 1024;

/** Deeper nesting than any of our documents needs; bounds every walk over the elements. */
constexpr int maxNestingDepth = 200;

class Document;

/** One element of a Document, or none (default-constructed). A view: it is valid as long as its
    document, and copying it copies two words. Text blocks are not elements: they are read with
    getAllSubText. Tag names are compared ignoring case, attribute names exactly. */
class Element
{
public:
    Element() noexcept = default;

    bool isValid() const noexcept { return document != nullptr; }
    explicit operator bool() const noexcept { return isValid(); }

    /** The tag as written (with its prefix, if any). */
    juce::String getTagName() const;

    /** True when the tag equals the name ignoring case. */
    bool hasTagNameIgnoringCase (const char* tagName) const noexcept;

    Element getFirstChildElement() const noexcept;
    Element getNextElement() const noexcept;

    /** The first child / next sibling whose tag equals the name ignoring case, or none. */
    Element getChildIgnoringCase (const char* tagName) const noexcept;
    /** The same for the first `length` bytes of the text (a step of a path, say). */
    Element getChildIgnoringCase (const char* tagName, size_t length) const noexcept;
    Element getNextSiblingIgnoringCase (const char* tagName) const noexcept;
    /** The next sibling whose tag equals this element's ignoring case: the next one a
        getNextSiblingIgnoringCase with the name this element was found by gives, without
        looking that name up again. */
    Element getNextSiblingWithSameTag() const noexcept;

    int getNumChildElements() const noexcept;

    /** All text below the element, in document order; "" for none. Text is as JUCE's parser
        gives it: a run of text that is only whitespace is no text, a CDATA section always is. */
    juce::String getAllSubText() const;

    /** The usual single block of text, where it lies in the document (valid as long as the
        document): true and the bytes when getAllSubText is that one block, false otherwise
        (no text, text in several blocks or below child elements). */
    bool getSingleText (std::string_view& text) const noexcept;

    /** The value of the first attribute named exactly so, or "". */
    juce::String getAttributeValue (const char* attributeName) const;

    int getNumAttributes() const noexcept;
    juce::String getAttributeName (int index) const;
    juce::String getAttributeValue (int index) const;

private:
    friend class Document;
    Element (const Document* d, int i) noexcept : document (d), index (i) {}

    // The first element from this node on (along its siblings) whose tag has the folded name id.
    Element findFrom (int node, int folded) const noexcept;

    const Document* document = nullptr;
    int index = -1;
};

/** A parsed document: elements, their text blocks and attributes in a few flat arrays. The
    look-ups by name remember their last answers, so a document is read by one thread at a
    time. */
class Document
{
public:
    Document();
    ~Document();

    Element getRootElement() const noexcept;

    /** The number of elements (text blocks not counted). */
    int getNumElements() const noexcept { return numElements; }

    /** Turns the document into JUCE's tree, without recursion. */
    std::unique_ptr<juce::XmlElement> createXmlElement() const;

private:
    friend class Element;
    friend class DocumentBuilder;

    static constexpr int textBlock = -1;

    struct Node
    {
        int name = textBlock; // into names; textBlock for a block of text
        int firstChild = -1, nextSibling = -1;
        juce::uint32 begin = 0, length = 0; // text: bytes in `text`; element: entries in `attributes`
    };

    struct Attribute
    {
        int name;
        juce::uint32 begin, length;
    };

    // The ids last found for queried names, by the query's address and text.
    class QueryCache
    {
    public:
        static constexpr int unknown = -2;

        int find (const char* query, size_t length) const noexcept;
        /** The same for a NUL-terminated query, without measuring it first. */
        int find (const char* query) const noexcept;
        void remember (const char* query, size_t length, int id) const;

    private:
        struct Entry
        {
            const char* query = nullptr;
            std::string text;
            int id = unknown;
        };

        template <typename SameText>
        int findWhere (const char* query, SameText&& sameText) const noexcept;

        static constexpr size_t numSlots = 256, maxProbes = 4;
        mutable std::array<Entry, numSlots> entries;
    };

    int findFoldedName (const char* asciiName, size_t length) const noexcept;
    int findFoldedName (const char* asciiName) const noexcept;
    int findName (const char* name) const noexcept;
    juce::String textAt (juce::uint32 begin, juce::uint32 length) const;
    void appendSubText (int node, std::string& out) const;

    std::vector<Node> nodes;
    std::vector<Attribute> attributes;
    std::deque<std::string> names;
    std::vector<int> foldedOfName; // per name, into foldedNames: one id for names equal ignoring case
    std::deque<std::string> foldedNames;
    std::unordered_map<std::string_view, int> nameIds, foldedIds;
    QueryCache foldedQueries, nameQueries;
    std::string text;
    int numElements = 0;

    JUCE_DECLARE_NON_COPYABLE (Document)
};

/** Lets a long read on this thread be broken off. While one exists, the parse and the RIN
    readers running on the thread that made it ask its function now and then (every few
    kilobytes of text, every party) whether to stop; a read that stops gives nothing, as a
    refused input does, with the reason "the read was stopped". Instances nest: the newest on
    the thread is asked. */
class ScopedReadStop
{
public:
    explicit ScopedReadStop (std::function<bool()> shouldStop);
    ~ScopedReadStop();

    /** True when the newest stop of this thread asks for a stop; false without one. */
    static bool isRequested();

private:
    std::function<bool()> shouldStop;
    ScopedReadStop* const outer;

    JUCE_DECLARE_NON_COPYABLE (ScopedReadStop)
};

/** The reason a stopped read gives. */
inline const char* const readStoppedReason = "the read was stopped";

/** Reads the file whole into `bytes`. False, with the reason, when the file is missing, is a
    folder or any other non-regular file (a named pipe, a device, a socket: refused without
    blocking, before anything is read), cannot be read or is larger than maxDocumentBytes. */
bool readFile (const juce::File& file, juce::MemoryBlock& bytes, juce::String& whyNot);

/** True for well-formed UTF-8 (RFC 3629: shortest forms, no surrogates, at most U+10FFFF). */
bool isValidUtf8 (const void* data, size_t numBytes) noexcept;

/** Brings the bytes into plain UTF-8: UTF-16 (with a byte-order mark or, told by its first
    characters, without one) and text in the encoding its XML declaration names (ISO-8859-1,
    windows-1252, Shift_JIS ... whatever libxml2 and the system's iconv read) converted, a
    byte-order mark removed. False, with the reason, when they are too large, in an encoding
    that cannot be read, or not valid text of their encoding. */
bool normaliseEncoding (juce::MemoryBlock& bytes, juce::String& whyNot);

/** "" when the UTF-8 text is a well-formed XML document without DOCTYPE, else the reason. */
juce::String checkWellFormed (const char* utf8, size_t numBytes);

/** What a parse reads past besides elements, text, comments and instructions outside the root:
    in the program's own files nothing else (ownFiles); in documents other programs write
    (otherPrograms), also instructions inside elements (an XML editor's review marks, read as
    if absent) and a document type declaration without an internal subset (nothing is loaded).
    An internal subset, an entity declaration and a reference to an undeclared entity are
    refused in either. */
enum class Markup
{
    ownFiles,
    otherPrograms
};

/** The document of normalised UTF-8 bytes, or nullptr with the reason. */
std::unique_ptr<Document> parseDocument (const void* utf8, size_t numBytes, juce::String& whyNot);

/** The same, with the line (from 1) at which a refused text went wrong in failedAtLine; 0 when
    it was read, or when the read was stopped. */
std::unique_ptr<Document> parseDocument (const void* utf8,
                                         size_t numBytes,
                                         juce::String& whyNot,
                                         int& failedAtLine,
                                         Markup markup = Markup::ownFiles);

/** The line (from 1) of the byte at the offset; a line ends at LF, CR or CR LF. */
int lineOfByte (const char* text, size_t numBytes, size_t offset) noexcept;

/** The root element of normalised UTF-8 bytes, or nullptr with the reason. */
std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& utf8Bytes, juce::String& whyNot);

/** The root element of a file (readFile, normaliseEncoding and parse in one), or nullptr with
    the reason. */
std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file, juce::String& whyNot);

/** True for the characters XML 1.0 allows in a document (its Char production). */
bool isXmlCharacter (juce::juce_wchar c) noexcept;

/** The text without the characters XML 1.0 cannot carry (control characters other than tab,
    line feed and carriage return, U+FFFE, U+FFFF): the filter for every XML the programs write.
    juce::XmlElement would write them as character references, which every reader refuses. */
juce::String withoutNonXmlCharacters (const juce::String& text);

/** Applies withoutNonXmlCharacters to every attribute value and text below the element, in
    place and without recursion: for a tree about to be written with juce::XmlElement. */
void removeNonXmlCharacters (juce::XmlElement& root);
} // namespace brvn::safeXml
