#pragma once

namespace brvn
{
/** What decoding one RIN file gives: whether a document could be read, warning bits, and the
    document itself (a fresh default document when nothing was decoded, never with an undo
    manager). */
struct RinDecodeResult
{
    /** Warning bits, OR-ed into warningFlags. */
    enum WarningFlag : int
    {
        unknownOrigin = 1, ///< not written by this program
        rolesRenamed = 2, ///< RIN 1.0 role names were moved to their current names
        rolesRemoved = 4 ///< roles that are no longer supported (RIN 1.0: emptied; RIN 1.1: kept as read)
    };

    bool decoded = false;
    int warningFlags = 0;
    Rin rin { nullptr };

    /** Why nothing was decoded, in words for the user, to follow "could not be read" ("it is
        not well-formed XML at line 12 (...)", "the text is in an encoding this program does not
        read: ..."); "" when decoded. */
    juce::String refusal;

    /** What the file holds that the document does not, and so a save of it will not write back,
        in words for the user ("2 more recordings (\"Low Water\", \"Dusk\") and 1 more musical
        work"); "" when the document holds all of it. */
    juce::String notKept;
};

/** The schema versions the decoder tells apart. */
class RinVersionDetector
{
public:
    /** "1.0", "1.1" or "" for the file, from the SchemaVersionId found in its first eight lines,
        else from the one its document element carries. */
    static juce::String getRinXmlVersion (const juce::File& file);

    /** The same for a document's bytes (UTF-8 expected; a byte-order mark is harmless). */
    static juce::String getRinXmlVersion (const void* data, size_t numBytes);

    /** The quick look alone: the version a SchemaVersionId="..." in the first eight lines names,
        or "" (the text is not parsed). */
    static juce::String getVersionInFirstLines (const void* data, size_t numBytes);

    /** The version for a schema identifier ("rin/11", "f-rin/11", ...), or "". */
    static juce::String getVersionForSchemaIdentifier (const juce::String& identifier);
};

/** The base of the version readers: owns the parsed document (or none). */
class RinXmlDecoderBase
{
public:
    explicit RinXmlDecoderBase (std::unique_ptr<safeXml::Document> parsedDocument);
    virtual ~RinXmlDecoderBase() = default;

    /** True when the first party's PartyId holds an identifier in our own namespace. */
    virtual bool hasKnownOrigin() const;

    /** A new document built from the root; never fails. */
    virtual Rin getRin() const = 0;

    /** Warning bits the reader itself found while building the document (RIN 1.0 role repair). */
    virtual int getReaderWarningFlags() const { return 0; }

    /** Whether a role of the document getRin built last has a detail the catalogue no longer
        offers (roleConverter::hasBeenRemoved). */
    bool holdsRemovedRoles() const noexcept { return removedRolesRead; }

    safeXml::Element getRootElement() const noexcept { return root; }

protected:
    std::unique_ptr<safeXml::Document> document;
    safeXml::Element root;
    mutable bool removedRolesRead = false;

private:
    JUCE_DECLARE_NON_COPYABLE (RinXmlDecoderBase)
};
} // namespace brvn
