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

RinDecodeResult refused (const juce::String& sourceName, const juce::String& logReason, const juce::String& refusal)
{
    logRefusal (sourceName, logReason);
    RinDecodeResult result;
    result.refusal = refusal;
    return result;
}

// The version the document element's SchemaVersionId names, wherever its attributes stand.
juce::String versionOnRoot (safeXml::Element root)
{
    return RinVersionDetector::getVersionForSchemaIdentifier (root.getAttributeValue ("SchemaVersionId").trim());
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
    if (auto version = getVersionInFirstLines (data, numBytes); version.isNotEmpty())
        return version;

    // Past the first lines (a stylesheet instruction, a banner comment, a root written one
    // attribute a line), the document element says it.
    juce::String whyNot;
    int failedAtLine = 0;

    if (const auto document =
            safeXml::parseDocument (data, numBytes, whyNot, failedAtLine, safeXml::Markup::otherPrograms))
        return versionOnRoot (document->getRootElement());

    return {};
}

juce::String RinVersionDetector::getVersionInFirstLines (const void* data, size_t numBytes)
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

    int failedAtLine = 0;

    if (safeXml::readFile (file, bytes, whyNot) && safeXml::normaliseEncoding (bytes, whyNot))
        document = safeXml::parseDocument (
            bytes.getData(), bytes.getSize(), whyNot, failedAtLine, safeXml::Markup::otherPrograms);

    return getDecoderForVersion (std::move (document), version);
}

int RinXmlDecoder::applyRin1p0RoleUpdates (Rin& rin, bool mayHoldRemovedRoles)
{
    // On the nodes: a record view per participant and role costs more than the check itself.
    int flags = 0;

    for (auto participant : rin.participantList.tree)
    {
        const auto roles = participant.getChildWithName (ParticipantIds::ROLE_LIST);

        if (roles.getChildWithProperty (RoleIds::detail, "Featuring").isValid())
            participant.setProperty (ParticipantIds::is_featured, "Yes", nullptr);
    }

    if (mayHoldRemovedRoles && rin1p1::roleConverter::hasRemovedRoles (rin.participantList))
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
// "1 more musical work", "2 more recordings (\"A\", \"B\")": the elements of a list after the
// one a document holds.
juce::String describeNotKept (safeXml::Element root)
{
    using namespace rinXml;
    juce::StringArray parts;

    const auto recordings = childrenNamed (firstChild (root, "ResourceList"), "SoundRecording");

    if (recordings.size() > 1)
    {
        juce::StringArray titles;

        for (size_t i = 1; i < recordings.size() && i <= 5; ++i)
            if (const auto title = pathText (recordings[i], "Title/TitleText").trim(); title.isNotEmpty())
                titles.add (makeLogSafe (title, 60).quoted());

        if (recordings.size() > 6)
            titles.add ("...");

        const auto count = (int) recordings.size() - 1;
        parts.add (juce::String (count) + (count == 1 ? " more recording" : " more recordings")
                   + (titles.isEmpty() ? juce::String() : " (" + titles.joinIntoString (", ") + ")"));
    }

    for (const auto& [list, tag, one, many] :
         { std::tuple<const char*, const char*, const char*, const char*> {
               "MusicalWorkList", "MusicalWork", " more musical work", " more musical works" },
           { "ProjectList", "Project", " more project", " more projects" } })
        if (const auto count = (int) childrenNamed (firstChild (root, list), tag).size() - 1; count > 0)
            parts.add (juce::String (count) + (count == 1 ? one : many));

    if (parts.size() > 1)
        return parts.joinIntoString (", ", 0, parts.size() - 1) + " and " + parts[parts.size() - 1];

    return parts.joinIntoString ({});
}

RinDecodeResult decodeWith (const RinXmlDecoderBase& reader, const juce::String& version)
{
    RinDecodeResult result { true, 0, reader.getRin(), {}, describeNotKept (reader.getRootElement()) };

    // RIN 1.0's removed roles are emptied; RIN 1.1's are kept as read.
    if (version == RinVersions::rin1p0)
        result.warningFlags |= reader.getReaderWarningFlags()
                               | RinXmlDecoder::applyRin1p0RoleUpdates (result.rin, reader.holdsRemovedRoles());
    else if (reader.holdsRemovedRoles())
        result.warningFlags |= RinDecodeResult::rolesRemoved;

    if (! reader.hasKnownOrigin())
        result.warningFlags |= RinDecodeResult::unknownOrigin;

    return result;
}
} // namespace

RinDecodeResult RinXmlDecoder::decodeNormalisedData (juce::MemoryBlock& bytes, const juce::String& sourceName)
{
    juce::String whyNot;

    if (! safeXml::normaliseEncoding (bytes, whyNot))
        return refused (sourceName, whyNot, whyNot);

    if (bytes.isEmpty())
        return refused (sourceName, "the file is empty", "the file is empty");

    // Our files, and most others, name the version in their first lines; the document element
    // says it wherever its attributes stand, and is the one asked once the text is parsed.
    const auto versionInFirstLines = RinVersionDetector::getVersionInFirstLines (bytes.getData(), bytes.getSize());
    int failedAtLine = 0;
    auto document =
        safeXml::parseDocument (bytes.getData(), bytes.getSize(), whyNot, failedAtLine, safeXml::Markup::otherPrograms);

    // The document holds all it needs; the bytes can go before the records are built.
    bytes.reset();

    if (document == nullptr)
    {
        if (whyNot == safeXml::readStoppedReason)
            return refused (sourceName, whyNot, whyNot);

        // What the reader refuses of a well-formed text is said as such, not as broken XML.
        const auto reason = whyNot.upToLastOccurrenceOf (" (at byte", false, false);

        if (reason.endsWith (" are refused"))
            return refused (sourceName,
                            whyNot,
                            "it holds what this program does not read at line " + juce::String (failedAtLine) + " ("
                                + reason + ")");

        return refused (sourceName,
                        whyNot,
                        "it is not well-formed XML at line " + juce::String (failedAtLine) + " (" + reason + ")");
    }

    const auto root = document->getRootElement();
    const auto rootTag = root.getTagName();

    if (! isRinRootTag (rootTag))
        return refused (sourceName,
                        "the root element is " + makeLogSafe (rootTag),
                        "its root element is " + makeLogSafe (rootTag, 80)
                            + ", not a RecordingInformationNotification");

    auto version = versionOnRoot (root);

    if (version.isEmpty())
        version = versionInFirstLines;

    if (version.isEmpty())
    {
        const auto stated = root.getAttributeValue ("SchemaVersionId");

        if (stated.isEmpty())
            return refused (sourceName,
                            "no SchemaVersionId on its root element",
                            "its root element names no RIN version (SchemaVersionId)");

        return refused (sourceName,
                        "no known SchemaVersionId on its root element: " + makeLogSafe (stated, 80),
                        "its root element names a RIN version this program does not read (" + makeLogSafe (stated, 80)
                            + ")");
    }

    auto reader = getDecoderForVersion (std::move (document), version);

    if (reader == nullptr)
        return {};

    // The readers leave their loops when a stop is asked for: what they built so far is no
    // document.
    if (! safeXml::ScopedReadStop::isRequested())
        if (auto result = decodeWith (*reader, version); ! safeXml::ScopedReadStop::isRequested())
            return result;

    return refused (sourceName, safeXml::readStoppedReason, safeXml::readStoppedReason);
}

RinDecodeResult RinXmlDecoder::decodeFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    juce::String whyNot;

    if (! safeXml::readFile (file, bytes, whyNot))
        return refused (file.getFullPathName(), whyNot, whyNot);

    return decodeNormalisedData (bytes, file.getFullPathName());
}

RinDecodeResult RinXmlDecoder::decodeData (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes > safeXml::maxDocumentBytes)
    {
        const juce::String reason (data == nullptr ? "no data" : "the document is too large");
        return refused ("data", reason, reason);
    }

    juce::MemoryBlock bytes (data, numBytes);
    return decodeNormalisedData (bytes, "data");
}

RinDecodeResult RinXmlDecoder::decodeText (const juce::String& xmlText)
{
    return decodeData (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
}
} // namespace brvn
