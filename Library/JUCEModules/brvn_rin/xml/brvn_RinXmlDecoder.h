#pragma once

namespace brvn
{
/** The one way every part of either program opens a RIN file.

    The file's schema version is found in its first lines, the bytes are checked (size, encoding)
    and parsed in one pass that refuses anything not well-formed or holding a DOCTYPE, the root must be a RecordingInformationNotification
    (any namespace prefix), and the reader for the version builds the document. RIN 1.0 roles are
    moved to the current catalogue. Nothing throws; a refused input is logged with the reason
    and comes back not decoded with a default document.

    decodeData and decodeText do the same without touching the file system (for tests, fuzzing
    and documents that arrive over the network).
*/
class RinXmlDecoder
{
public:
    static RinDecodeResult decodeFile (const juce::File& file);
    static RinDecodeResult decodeData (const void* data, size_t numBytes);
    static RinDecodeResult decodeText (const juce::String& xmlText);

    /** A reader for the file's version ("1.0" or "1.1"), or nullptr for any other version.
        The reader holds no root when the file could not be read or parsed. */
    static std::unique_ptr<RinXmlDecoderBase> getDecoderForFileVersion (const juce::File& file,
                                                                        const juce::String& version);

    /** A reader over an already parsed document for the version, or nullptr. */
    static std::unique_ptr<RinXmlDecoderBase> getDecoderForVersion (std::unique_ptr<safeXml::Document> document,
                                                                    const juce::String& version);

    /** True for the root tags accepted: local name "RecordingInformationNotification", any prefix. */
    static bool isRinRootTag (const juce::String& tagName);

    /** Applies the role updates of RIN 1.0 documents (featured artists, removed roles) and
        returns the warning bits they give. mayHoldRemovedRoles false says the document holds
        no removed role (as its reader found), so that it is not searched for one. */
    static int applyRin1p0RoleUpdates (Rin& rin, bool mayHoldRemovedRoles = true);

private:
    static RinDecodeResult decodeNormalisedData (juce::MemoryBlock& bytes, const juce::String& sourceName);
    RinXmlDecoder() = delete;
};
} // namespace brvn
