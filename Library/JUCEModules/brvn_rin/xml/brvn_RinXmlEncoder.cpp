/*
 * Turns a Rin document into RIN 1.1 XML text and puts it into a file. The static functions of
 * RinXmlEncoder make a short-lived XmlEncoder for one call. Its createDocumentText prepares one
 * DocumentToWrite, then lets the list writers append to a single XmlTextWriter in the order the
 * file needs, and writeToFile passes the finished text to atomicFile::replace. The writers share
 * the writer's stack of open elements, so one that returns early must do so before it opens
 * anything or after it has closed what it opened.
 */
namespace brvn
{
namespace rin1p1
{
namespace fileListHelpers
{
// The empty result doubles as "write no File": writeFileList and writeFileElement both decide by
// it, so a new format needs its line here only.
juce::String getFileType (const juce::String& format)
{
    // FileType is required and has no value for "unknown"; "AnaFile" is the standard's
    // analogue source.
    if (format == rin::AudioFileFormats::pcmWav)
        return "WavFile";

    if (format == rin::AudioFileFormats::dsd)
        return "DsdFile";

    if (format == rin::AudioFileFormats::analog)
        return "AnaFile";

    return {};
}

bool writeFileElement (XmlTextWriter& xml,
                       const juce::String& reference,
                       const juce::String& format,
                       const juce::String& bitDepth,
                       const juce::String& samplingRate,
                       const juce::String& comment)
{
    const auto fileType = getFileType (format);

    // The test comes before the first open(), so a refused file leaves nothing half-written.
    if ((format.isEmpty() && bitDepth.isEmpty() && samplingRate.isEmpty()) || fileType.isEmpty())
        return false;

    xml.open ("File");
    xml.textElement ("FileReference", reference);
    xml.textElement ("FileType", fileType);

    // "24-bit" gives "24", and a text without a dash is taken whole. What is then no integer costs
    // the file its BitDepth, not the whole File.
    const auto depth = bitDepth.upToFirstOccurrenceOf ("-", false, false);

    if (rinXml::isXsInteger (depth))
        xml.textElement ("BitDepth", depth);

    // "44.1kHz" gives "44.1" and "96000" stays as it is. The search is case-sensitive, so a
    // capital K does not end the number.
    const auto rate = samplingRate.upToFirstOccurrenceOf ("k", false, false);

    if (rinXml::isXsDecimal (rate))
        xml.textElement ("SamplingRate", rate);

    xml.textElement ("Comment", comment);
    xml.close();
    return true;
}
} // namespace fileListHelpers

XmlEncoder::XmlEncoder (const Rin& documentToWrite) : rin (documentToWrite) {}

void XmlEncoder::writeFileHeader (XmlTextWriter& xml, const juce::String& fileName) const
{
    xml.open ("FileHeader");
    // The new id and the current time make two texts of the same document differ, so comparisons
    // have to leave them out.
    xml.textElement ("FileId", juce::Uuid().toDashedString());
    xml.textElement ("FileName", fileName);
    xml.textElement ("FileCreatedDateTime", juce::Time::getCurrentTime().toISO8601 (true));
    xml.textElement ("SystemType", platformInfo::getSystemType());
    xml.textElement ("Version", platformInfo::getVersionText());
    xml.open ("FileCreator").open ("PartyName").textElement ("FullName", rinXml::fileCreatorName).close().close();
    xml.close();
}

void XmlEncoder::writeMusicalWorkList (XmlTextWriter& xml, const helpers::DocumentToWrite& document) const
{
    const auto& recording = rin.recording;
    const auto& album = recording.albumRef.album;

    xml.open ("MusicalWorkList").open ("MusicalWork");

    // The id element is opened only when one of the two numbers exists, which avoids an empty
    // MusicalWorkId.
    if (recording.iswc.get().isNotEmpty() || album.catalog_id.get().isNotEmpty())
    {
        xml.open ("MusicalWorkId");

        if (recording.iswc.get().isNotEmpty())
            xml.textElement ("ISWC", rinXml::iswcForFile (recording.iswc.get()));

        if (album.catalog_id.get().isNotEmpty())
            xml.textElement ("ComposerCatalogNumber", album.catalog_id.get());

        xml.close();
    }

    xml.textElement ("MusicalWorkReference", "W1");
    xml.textElement ("Lyrics", recording.lyrics.get());
    // Counts the contributors written, not the participants, so skipped participants leave no gap
    // in the numbers.
    int sequence = 1;

    for (const auto& participant : document.participants)
    {
        if (participant.isStudio)
            continue;

        // The Contributor is opened at the first role that belongs to the musical work. A
        // participant whose roles are all of another kind therefore leaves no empty element and
        // uses up no number.
        bool open = false;

        for (const auto& fileRole : participant.fileRoles)
        {
            if (fileRole.kind != helpers::FileRole::Kind::musicalWork)
                continue;

            if (! open)
            {
                xml.open ("Contributor").attribute ("SequenceNumber", sequence++);
                xml.textElement ("MusicalWorkContributorReference", participant[ParticipantIds::reference_id]);
                open = true;
            }

            helpers::writeRoleElement (xml, "Role", fileRole);
        }

        if (open)
            xml.close();
    }

    xml.close().close();
}

void XmlEncoder::writeProjectList (XmlTextWriter& xml) const
{
    const auto& recording = rin.recording;
    const auto& album = recording.albumRef.album;

    xml.open ("ProjectList").open ("Project");

    if (album.project_id.get().isNotEmpty())
    {
        xml.open ("ProjectId").open ("ProprietaryId").attribute ("Namespace", rinXml::projectIdNamespace());
        xml.text (album.project_id.get()).close().close();
    }

    xml.textElement ("ProjectReference", "J1");
    xml.textElement ("ProjectArtist",
                     album.artist_name.get().isNotEmpty() ? album.artist_name.get() : recording.artist_name.get());
    xml.textElement ("ProjectName", album.album_title.get());
    xml.open ("Genre").textElement ("GenreText", album.genre.get()).close();
    xml.textElement ("ProjectLabelReference", rinXml::recordLabelReference);

    // The var takes shared ownership of the object, so the raw pointer is good for as long as
    // projectJson lives and must not be deleted.
    auto* projectComment = new juce::DynamicObject();
    juce::var projectJson (projectComment);
    projectComment->setProperty ("upc", album.upc_ean.get());
    projectComment->setProperty ("grid", album.grid.get());
    projectComment->setProperty ("release_version", album.version.get());
    projectComment->setProperty ("release_date", rinXml::commentDate (album.release_date.get()));
    xml.textElement ("Comment", brvn::json::toString (projectJson, true));
    xml.close().close();
}

void XmlEncoder::writeEquipmentList (XmlTextWriter& xml) const
{
    const auto& list = rin.equipmentList.tree;

    if (list.getNumChildren() == 0)
        return;

    xml.open ("EquipmentList");

    for (int i = 0; i < list.getNumChildren(); ++i)
    {
        xml.open ("Equipment");
        // References count from zero: I0, I1 and so on.
        xml.textElement ("EquipmentReference", "I" + juce::String (i));
        xml.textElement ("EquipmentType", "Software");
        xml.textElement ("EquipmentName", list.getChild (i)[EquipmentIds::name].toString());
        xml.close();
    }

    xml.close();
}

void XmlEncoder::writeFileList (XmlTextWriter& xml) const
{
    const auto& r = rin.recording;
    // Both formats are judged before FileList is opened, so two unknown ones leave no empty list.
    // When just one is known, the other call below writes nothing and the file keeps its own
    // reference: a mix alone is still F2.
    const bool hasSource = fileListHelpers::getFileType (r.source_format.get()).isNotEmpty();
    const bool hasMix = fileListHelpers::getFileType (r.mix_format.get()).isNotEmpty();

    if (! hasSource && ! hasMix)
        return;

    xml.open ("FileList");
    fileListHelpers::writeFileElement (
        xml, "F1", r.source_format.get(), r.source_bitdepth.get(), r.source_samplerate.get(), "OriginalSourceFormat");
    fileListHelpers::writeFileElement (
        xml, "F2", r.mix_format.get(), r.mix_bitdepth.get(), r.mix_samplerate.get(), "FinalMixFormat");
    xml.close();
}

std::string XmlEncoder::createDocumentText (const juce::String& fileName)
{
    using namespace rinXml;
    // Made once, ahead of the lists, so that they all work from the same participants and
    // references.
    const helpers::DocumentToWrite document (rin);
    const auto& recording = rin.recording;
    XmlTextWriter xml;

    // Typical parties take one to one and a half kilobytes each.
    xml.reserve ((size_t) rin.participantList.tree.getNumChildren() * 1536 + 16384);
    xml.open ("rin:RecordingInformationNotification");
    xml.attribute ("xmlns:rin", rin11Namespace);
    xml.attribute ("xmlns:xsi", xmlSchemaInstanceNamespace);
    xml.attribute ("xsi:schemaLocation", rin11Namespace + " " + rin11SchemaUrl);
    xml.attribute ("SchemaVersionId", schemaVersionIdWritten);
    xml.attribute ("LanguageAndScriptCode", "en");

    writeFileHeader (xml, fileName);

    if (recording.notification_type.get().isNotEmpty())
    {
        auto* object = new juce::DynamicObject();
        juce::var json (object);
        object->setProperty ("notification_type", recording.notification_type.get());
        xml.textElement ("Comment", brvn::json::toString (json, true));
    }

    partyListHelpers::writePartyList (xml, recording, document);
    writeMusicalWorkList (xml, document);
    resourceListHelpers::writeResourceList (xml, recording, document);
    writeProjectList (xml);
    sessionListHelpers::writeSessionList (xml, document);
    writeEquipmentList (xml);
    writeFileList (xml);
    // The root element is still open at this point and has no close() of its own here; takeText
    // ends the document.
    return xml.takeText();
}

juce::Result XmlEncoder::writeToFile (const juce::File& file)
{
    // Refused before any text is made, so a save to a folder does not renumber the participants
    // either.
    if (file.isDirectory())
        return juce::Result::fail ("\"" + file.getFileName() + "\" is a folder.");

    const auto text = createDocumentText (file.getFileName());

    // The old file is replaced only by a complete new one, and a save killed half-way
    // leaves no partial file beside it.
    return atomicFile::replace (file, text.data(), text.size());
}
} // namespace rin1p1

bool RinXmlEncoder::writeToFile (const Rin& rin, const juce::File& file) { return saveToFile (rin, file).wasOk(); }

juce::Result RinXmlEncoder::saveToFile (const Rin& rin, const juce::File& file)
{
    return rin1p1::XmlEncoder (rin).writeToFile (file);
}

juce::String RinXmlEncoder::createDocumentText (const Rin& rin, const juce::String& fileName)
{
    // The length is passed along because the bytes come from a std::string, and fromUTF8 takes it
    // as an int.
    const auto text = rin1p1::XmlEncoder (rin).createDocumentText (fileName);
    return juce::String::fromUTF8 (text.data(), (int) text.size());
}
} // namespace brvn
