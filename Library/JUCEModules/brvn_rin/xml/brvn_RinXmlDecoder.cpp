namespace brvn
{
namespace
{
void logRefusal (const juce::String& sourceName, const juce::String& reason)
{
    juce::Logger::writeToLog ("RinXmlDecoder - not decoded: " + makeLogSafe (sourceName, 200) + ": " + reason);
}

// Schema identifier -> version name. Our own files carry "rin/1x"; the standard's own
// identifiers ("f-rin/1x") are what other RIN tools write.
const juce::StringPairArray& getVersionTable()
{
    static const juce::StringPairArray table = []
    {
        juce::StringPairArray t (false);
        t.set ("rin/10", RinVersions::rin1p0);
        t.set ("rin/11", RinVersions::rin1p1);
        t.set ("f-rin/10", RinVersions::rin1p0);
        t.set ("f-rin/11", RinVersions::rin1p1);
        return t;
    }();

    return table;
}

juce::String versionFromLine (const juce::String& line)
{
    static const juce::String marker ("SchemaVersionId=");
    const auto markerIndex = line.indexOf (marker);

    if (markerIndex < 0)
        return {};

    const auto afterMarker = line.substring (markerIndex + marker.length());
    const auto openQuote = afterMarker.indexOfChar ('"');

    if (openQuote < 0)
        return {};

    const auto value = afterMarker.substring (openQuote + 1).upToFirstOccurrenceOf ("\"", false, false);
    return RinVersionDetector::getVersionForSchemaIdentifier (value);
}
} // namespace

//==============================================================================
juce::String RinVersionDetector::getVersionForSchemaIdentifier (const juce::String& identifier)
{
    const auto& table = getVersionTable();
    const auto& keys = table.getAllKeys();

    for (int i = 0; i < keys.size(); ++i)
        if (keys[i] == identifier)
            return table.getAllValues()[i];

    return {};
}

juce::String RinVersionDetector::getRinXmlVersion (const void* data, size_t numBytes)
{
    constexpr int maxLines = 8;
    const auto* bytes = static_cast<const char*> (data);
    size_t lineStart = 0;

    for (int line = 0; line < maxLines && lineStart < numBytes; ++line)
    {
        auto lineEnd = lineStart;

        while (lineEnd < numBytes && bytes[lineEnd] != '\n' && bytes[lineEnd] != '\r')
            ++lineEnd;

        // Only valid UTF-8 becomes a juce::String (the bytes may not have been normalised).
        if (safeXml::isValidUtf8 (bytes + lineStart, lineEnd - lineStart))
        {
            const auto version =
                versionFromLine (juce::String::fromUTF8 (bytes + lineStart, (int) (lineEnd - lineStart)));

            if (version.isNotEmpty())
                return version;
        }

        // A line ends at LF, CR or CR LF.
        lineStart = lineEnd;

        if (lineStart < numBytes && bytes[lineStart] == '\r')
        {
            ++lineStart;

            if (lineStart < numBytes && bytes[lineStart] == '\n')
                ++lineStart;
        }
        else if (lineStart < numBytes && bytes[lineStart] == '\n')
        {
            ++lineStart;
        }
    }

    return {};
}

juce::String RinVersionDetector::getRinXmlVersion (const juce::File& file)
{
    juce::MemoryBlock bytes;
    juce::String whyNot;

    if (! safeXml::readFile (file, bytes, whyNot) || ! safeXml::normaliseEncoding (bytes, whyNot))
        return {};

    return getRinXmlVersion (bytes.getData(), bytes.getSize());
}

//==============================================================================
RinXmlDecoderBase::RinXmlDecoderBase (std::unique_ptr<safeXml::Document> parsedDocument)
    : document (std::move (parsedDocument)),
      root (document != nullptr ? document->getRootElement() : safeXml::Element())
{
}

bool RinXmlDecoderBase::hasKnownOrigin() const
{
    for (auto child = rinXml::atPath (root, "PartyList/Party/PartyId").getFirstChildElement(); child.isValid();
         child = child.getNextElement())
        if (rinXml::attributeValue (child, "Namespace") == programPartyId)
            return true;

    return false;
}

//==============================================================================
bool RinXmlDecoder::isRinRootTag (const juce::String& tagName)
{
    return tagName.fromLastOccurrenceOf (":", false, false) == rinXml::rootLocalName;
}

std::unique_ptr<RinXmlDecoderBase> RinXmlDecoder::getDecoderForVersion (std::unique_ptr<safeXml::Document> document,
                                                                        const juce::String& version)
{
    if (version == RinVersions::rin1p0)
        return std::make_unique<rin1p0::XmlDecoder> (std::move (document));

    if (version == RinVersions::rin1p1)
        return std::make_unique<rin1p1::XmlDecoder> (std::move (document));

    return {};
}

std::unique_ptr<RinXmlDecoderBase> RinXmlDecoder::getDecoderForFileVersion (const juce::File& file,
                                                                            const juce::String& version)
{
    if (version != RinVersions::rin1p0 && version != RinVersions::rin1p1)
        return {};

    juce::MemoryBlock bytes;
    juce::String whyNot;
    std::unique_ptr<safeXml::Document> document;

    if (safeXml::readFile (file, bytes, whyNot) && safeXml::normaliseEncoding (bytes, whyNot))
        document = safeXml::parseDocument (bytes.getData(), bytes.getSize(), whyNot);

    return getDecoderForVersion (std::move (document), version);
}

int RinXmlDecoder::applyRin1p0RoleUpdates (Rin& rin)
{
    // On the nodes: a record view per participant and role costs more than the check itself.
    int flags = 0;

    for (auto participant : rin.participantList.tree)
    {
        const auto roles = participant.getChildWithName (ParticipantIds::ROLE_LIST);

        if (roles.getChildWithProperty (RoleIds::detail, "Featuring").isValid())
            participant.setProperty (ParticipantIds::is_featured, "Yes", nullptr);
    }

    if (rin1p1::roleConverter::hasRemovedRoles (rin.participantList))
    {
        for (const auto& participant : rin.participantList.tree)
            for (auto role : participant.getChildWithName (ParticipantIds::ROLE_LIST))
                if (rin1p1::roleConverter::hasBeenRemoved (role[RoleIds::detail].toString()))
                    role.setProperty (RoleIds::detail, juce::String(), nullptr);

        flags |= RinDecodeResult::rolesRemoved;
    }

    return flags;
}

namespace
{
// The document is built in its place (a default one assigned over, or one moved out of a
// function with several returns, costs more than the records of a small file: every record
// view binds its values again), so the result is made here and returned from one place.
RinDecodeResult decodeWith (const RinXmlDecoderBase& reader, const juce::String& version)
{
    RinDecodeResult result { true, 0, reader.getRin() };

    if (version == RinVersions::rin1p0)
        result.warningFlags |= reader.getReaderWarningFlags() | RinXmlDecoder::applyRin1p0RoleUpdates (result.rin);

    if (! reader.hasKnownOrigin())
        result.warningFlags |= RinDecodeResult::unknownOrigin;

    if (rin1p1::roleConverter::hasRemovedRoles (result.rin.participantList))
        result.warningFlags |= RinDecodeResult::rolesRemoved;

    return result;
}
} // namespace

RinDecodeResult RinXmlDecoder::decodeNormalisedData (juce::MemoryBlock& bytes, const juce::String& sourceName)
{
    juce::String whyNot;

    if (! safeXml::normaliseEncoding (bytes, whyNot))
    {
        logRefusal (sourceName, whyNot);
        return {};
    }

    const auto version = RinVersionDetector::getRinXmlVersion (bytes.getData(), bytes.getSize());

    if (version.isEmpty())
    {
        logRefusal (sourceName, "no known SchemaVersionId in its first eight lines");
        return {};
    }

    auto document = safeXml::parseDocument (bytes.getData(), bytes.getSize(), whyNot);

    // The document holds all it needs; the bytes can go before the records are built.
    bytes.reset();

    if (document == nullptr)
    {
        logRefusal (sourceName, whyNot);
        return {};
    }

    const auto rootTag = document->getRootElement().getTagName();

    if (! isRinRootTag (rootTag))
    {
        logRefusal (sourceName, "the root element is " + makeLogSafe (rootTag));
        return {};
    }

    auto reader = getDecoderForVersion (std::move (document), version);

    if (reader == nullptr)
        return {};

    // The readers leave their loops when a stop is asked for: what they built so far is no
    // document.
    if (! safeXml::ScopedReadStop::isRequested())
        if (auto result = decodeWith (*reader, version); ! safeXml::ScopedReadStop::isRequested())
            return result;

    logRefusal (sourceName, safeXml::readStoppedReason);
    return {};
}

RinDecodeResult RinXmlDecoder::decodeFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    juce::String whyNot;

    if (! safeXml::readFile (file, bytes, whyNot))
    {
        logRefusal (file.getFullPathName(), whyNot);
        return {};
    }

    return decodeNormalisedData (bytes, file.getFullPathName());
}

RinDecodeResult RinXmlDecoder::decodeData (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes > safeXml::maxDocumentBytes)
    {
        logRefusal ("data", data == nullptr ? "no data" : "the document is too large");
        return {};
    }

    juce::MemoryBlock bytes (data, numBytes);
    return decodeNormalisedData (bytes, "data");
}

RinDecodeResult RinXmlDecoder::decodeText (const juce::String& xmlText)
{
    return decodeData (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
}
} // namespace brvn
