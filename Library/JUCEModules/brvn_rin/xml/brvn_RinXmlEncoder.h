#pragma once

namespace brvn
{
namespace rin1p1
{
/** Writes a document as RIN 1.1 text, in one pass over the document, list by list. It holds a
        copy of the caller's document, which shares its nodes: writing stores every non-studio
        participant's party reference (P-00003 ...) in its reference_id, through the document's
        undo manager when it has one. */
class XmlEncoder
{
public:
    explicit XmlEncoder (const Rin& documentToWrite);

    /** Writes the whole text, then replaces the file with it in one step, so the old file
            stays as it was unless everything was written; the failure says why for the user. */
    juce::Result writeToFile (const juce::File& file);

    /** The whole document as text, as the file would hold it; the name goes into the header. */
    std::string createDocumentText (const juce::String& fileName);

private:
    // One step per list of the file, in the file's order.
    void writeFileHeader (XmlTextWriter&, const juce::String& fileName) const;
    void writeMusicalWorkList (XmlTextWriter&, const helpers::DocumentToWrite&) const;
    void writeProjectList (XmlTextWriter&) const;
    void writeEquipmentList (XmlTextWriter&) const;
    void writeFileList (XmlTextWriter&) const;

    Rin rin;
};

namespace fileListHelpers
{
/** The FileType for a format ("WavFile", "DsdFile", "AnaFile"), or "" for none of them. */
juce::String getFileType (const juce::String& format);

/** Writes a "File" for the format, bit depth and sample rate, unless all three are empty
            or the format is none of the known ones (the schema requires a FileType). */
bool writeFileElement (XmlTextWriter& xml,
                       const juce::String& reference,
                       const juce::String& format,
                       const juce::String& bitDepth,
                       const juce::String& samplingRate,
                       const juce::String& comment);
} // namespace fileListHelpers
} // namespace rin1p1

/** The one way every part of either program saves credits: as a RIN 1.1 file. */
class RinXmlEncoder
{
public:
    /** Writes the document; false (and the old file untouched) when the file could not be
        written whole. Renumbers the participants' reference_id values (see rin1p1::XmlEncoder). */
    static bool writeToFile (const Rin& rin, const juce::File& file);

    /** writeToFile, with the reason a save failed in the user's terms (a read-only file, a full
        disk, a link that names no file). */
    static juce::Result saveToFile (const Rin& rin, const juce::File& file);

    /** The document as the file would hold it, without touching the file system. The name
        goes into the header's FileName. Renumbers reference_id values as writeToFile does. */
    static juce::String createDocumentText (const Rin& rin, const juce::String& fileName);

private:
    RinXmlEncoder() = delete;
};
} // namespace brvn
