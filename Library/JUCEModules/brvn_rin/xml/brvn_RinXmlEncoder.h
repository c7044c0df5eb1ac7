#pragma once

namespace brvn
{
/** The base of RIN writers: owns the document's root element. */
class RinXmlEncoderBase
{
public:
    explicit RinXmlEncoderBase (std::unique_ptr<juce::XmlElement> rootElement);
    virtual ~RinXmlEncoderBase() = default;

    virtual bool writeToFile (const juce::File& file) = 0;

protected:
    std::unique_ptr<juce::XmlElement> root;

private:
    JUCE_DECLARE_NON_COPYABLE (RinXmlEncoderBase)
};

namespace rin1p1
{
/** Writes a document as RIN 1.1. It holds a copy of the caller's document, which shares
        its nodes: writing stores every non-studio participant's party reference (P-00003 ...)
        in its reference_id, through the document's undo manager when it has one. */
class XmlEncoder final : public RinXmlEncoderBase
{
public:
    XmlEncoder (std::unique_ptr<juce::XmlElement> rootElement, const Rin& documentToWrite);
    ~XmlEncoder() override = default;

    /** Builds the children and writes the file through a temporary file beside it, which
            replaces the target only when everything was written. */
    bool writeToFile (const juce::File& file) override;

    /** Appends the top-level children to the root; the file name goes into the header. */
    void createChildXmlElements (const juce::String& fileName) const;

    /** Builds the children and gives the whole document as text, as the file would hold it. */
    juce::String createDocumentText (const juce::String& fileName);

    /** The writer's text layout: declaration and an empty line, two-space indentation,
            attributes wrapped at 60, CR LF line ends, UTF-8. */
    static juce::XmlElement::TextFormat getTextFormat();

private:
    Rin rin;
};

namespace fileListHelpers
{
/** A "File" for the format, bit depth and sample rate, or nullptr when all three are
            empty or the format is none of the known ones (the schema requires a FileType). */
std::unique_ptr<juce::XmlElement> createFileElement (const juce::String& reference,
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

    /** The document as the file would hold it, without touching the file system. The name
        goes into the header's FileName. Renumbers reference_id values as writeToFile does. */
    static juce::String createDocumentText (const Rin& rin, const juce::String& fileName);

    /** The root element with its namespace and schema attributes, and no children. */
    static std::unique_ptr<juce::XmlElement> createRootElement();

private:
    RinXmlEncoder() = delete;
};
} // namespace brvn
