namespace brvn
{
RinXmlEncoderBase::RinXmlEncoderBase (std::unique_ptr<juce::XmlElement> rootElement) : root (std::move (rootElement)) {}

namespace rin1p1
{
namespace fileListHelpers
{
std::unique_ptr<juce::XmlElement> createFileElement (const juce::String& reference,
                                                     const juce::String& format,
                                                     const juce::String& bitDepth,
                                                     const juce::String& samplingRate,
                                                     const juce::String& comment)
{
    if (format.isEmpty() && bitDepth.isEmpty() && samplingRate.isEmpty())
        return {};

    // FileType is required and has no value for "unknown"; "AnaFile" is the standard's
    // analogue source.
    juce::String fileType;

    if (format == rin::AudioFileFormats::pcmWav)
        fileType = "WavFile";
    else if (format == rin::AudioFileFormats::dsd)
        fileType = "DsdFile";
    else if (format == rin::AudioFileFormats::analog)
        fileType = "AnaFile";
    else
        return {};

    auto file = std::make_unique<juce::XmlElement> ("File");
    rinXml::addTextElement (*file, "FileReference", reference);
    rinXml::addTextElement (*file, "FileType", fileType);

    const auto depth = bitDepth.upToFirstOccurrenceOf ("-", false, false);

    if (rinXml::isXsInteger (depth))
        rinXml::addTextElement (*file, "BitDepth", depth);

    const auto rate = samplingRate.upToFirstOccurrenceOf ("k", false, false);

    if (rinXml::isXsDecimal (rate))
        rinXml::addTextElement (*file, "SamplingRate", rate);

    rinXml::addTextElement (*file, "Comment", comment);
    return file;
}
} // namespace fileListHelpers

XmlEncoder::XmlEncoder (std::unique_ptr<juce::XmlElement> rootElement, const Rin& documentToWrite)
    : RinXmlEncoderBase (std::move (rootElement)), rin (documentToWrite)
{
}

juce::XmlElement::TextFormat XmlEncoder::getTextFormat()
{
    juce::XmlElement::TextFormat format;
    format.addDefaultHeader = true;
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";
    return format;
}

void XmlEncoder::createChildXmlElements (const juce::String& fileName) const
{
    using namespace rinXml;

    if (root == nullptr)
        return;

    const auto& recording = rin.recording;
    const auto& album = recording.albumRef.album;
    const auto participants = helpers::getSortedParticipants (rin);

    auto* header = root->createNewChildElement ("FileHeader");
    addTextElement (*header, "FileId", juce::Uuid().toDashedString());
    addTextElement (*header, "FileName", fileName);
    addTextElement (*header, "FileCreatedDateTime", juce::Time::getCurrentTime().toISO8601 (true));
    addTextElement (*header, "SystemType", platformInfo::getSystemType());
    addTextElement (*header, "Version", platformInfo::getVersionText());
    xmlHelpers::createChildFromPath (*header, "FileCreator/PartyName/FullName")->addTextElement (fileCreatorName);

    if (recording.notification_type.get().isNotEmpty())
    {
        auto* object = new juce::DynamicObject();
        juce::var json (object);
        object->setProperty ("notification_type", recording.notification_type.get());
        addTextElement (*root, "Comment", juce::JSON::toString (json, true));
    }

    root->addChildElement (partyListHelpers::createPartyList (recording, participants).release());

    auto* musicalWork = root->createNewChildElement ("MusicalWorkList")->createNewChildElement ("MusicalWork");

    if (recording.iswc.get().isNotEmpty())
        xmlHelpers::createChildFromPath (*musicalWork, "MusicalWorkId/ISWC")->addTextElement (recording.iswc.get());

    if (album.catalog_id.get().isNotEmpty())
        xmlHelpers::createChildFromPath (*musicalWork, "MusicalWorkId/ComposerCatalogNumber")
            ->addTextElement (album.catalog_id.get());

    addTextElement (*musicalWork, "MusicalWorkReference", "W1");
    addTextElement (*musicalWork, "Lyrics", recording.lyrics.get());
    int sequence = 1;

    for (const auto& participant : participants)
    {
        if (participant.isStudio())
            continue;

        std::unique_ptr<juce::XmlElement> contributor;

        for (const auto& fileRole : helpers::getRolesInFileOrder (participant))
        {
            if (fileRole.kind != helpers::FileRole::Kind::musicalWork)
                continue;

            if (contributor == nullptr)
            {
                contributor = std::make_unique<juce::XmlElement> ("Contributor");
                contributor->setAttribute ("SequenceNumber", sequence);
                addTextElement (*contributor, "MusicalWorkContributorReference", participant.reference_id.get());
            }

            addTextElement (*contributor, "Role", fileRole.entry.rinFacingValue);
        }

        if (contributor != nullptr)
        {
            musicalWork->addChildElement (contributor.release());
            ++sequence;
        }
    }

    root->addChildElement (resourceListHelpers::createResourceList (recording, participants).release());

    auto* project = root->createNewChildElement ("ProjectList")->createNewChildElement ("Project");

    if (album.project_id.get().isNotEmpty())
    {
        auto* projectId = xmlHelpers::createChildFromPath (*project, "ProjectId/ProprietaryId");
        projectId->setAttribute ("Namespace", projectIdNamespace());
        projectId->addTextElement (album.project_id.get());
    }

    addTextElement (*project, "ProjectReference", "J1");
    addTextElement (*project,
                    "ProjectArtist",
                    album.artist_name.get().isNotEmpty() ? album.artist_name.get() : recording.artist_name.get());
    addTextElement (*project, "ProjectName", album.album_title.get());
    xmlHelpers::createChildFromPath (*project, "Genre/GenreText")->addTextElement (album.genre.get());
    addTextElement (*project, "ProjectLabelReference", recordLabelReference);

    auto* projectComment = new juce::DynamicObject();
    juce::var projectJson (projectComment);
    projectComment->setProperty ("upc", album.upc_ean.get());
    projectComment->setProperty ("grid", album.grid.get());
    projectComment->setProperty ("release_version", album.version.get());
    projectComment->setProperty ("release_date", isoHelpers::getISO8601FormatDate (album.release_date.get()));
    addTextElement (*project, "Comment", juce::JSON::toString (projectJson, true));

    if (auto sessionList = sessionListHelpers::createSessionList (participants))
        root->addChildElement (sessionList.release());

    const auto equipment = rin.equipmentList.getObjects();

    if (! equipment.isEmpty())
    {
        auto* equipmentList = root->createNewChildElement ("EquipmentList");

        for (int i = 0; i < equipment.size(); ++i)
        {
            auto* item = equipmentList->createNewChildElement ("Equipment");
            addTextElement (*item, "EquipmentReference", "I" + juce::String (i));
            addTextElement (*item, "EquipmentType", "Software");
            addTextElement (*item, "EquipmentName", equipment.getReference (i).name.get());
        }
    }

    auto source = fileListHelpers::createFileElement ("F1",
                                                      recording.source_format.get(),
                                                      recording.source_bitdepth.get(),
                                                      recording.source_samplerate.get(),
                                                      "OriginalSourceFormat");
    auto mix = fileListHelpers::createFileElement ("F2",
                                                   recording.mix_format.get(),
                                                   recording.mix_bitdepth.get(),
                                                   recording.mix_samplerate.get(),
                                                   "FinalMixFormat");

    if (source != nullptr || mix != nullptr)
    {
        auto* fileList = root->createNewChildElement ("FileList");

        if (source != nullptr)
            fileList->addChildElement (source.release());

        if (mix != nullptr)
            fileList->addChildElement (mix.release());
    }
}

juce::String XmlEncoder::createDocumentText (const juce::String& fileName)
{
    if (root == nullptr)
        return {};

    createChildXmlElements (fileName);
    return root->toString (getTextFormat());
}

bool XmlEncoder::writeToFile (const juce::File& file)
{
    if (root == nullptr || file.isDirectory())
        return false;

    createChildXmlElements (file.getFileName());

    juce::MemoryOutputStream text;
    root->writeTo (text, getTextFormat());

    // The old file is replaced only by a complete new one, and a save killed half-way
    // leaves no partial file beside it.
    return atomicFile::replaceWithData (file, text.getData(), text.getDataSize());
}
} // namespace rin1p1

std::unique_ptr<juce::XmlElement> RinXmlEncoder::createRootElement()
{
    auto root = std::make_unique<juce::XmlElement> (rinXml::rootTagName);
    root->setAttribute ("xmlns:rin", rinXml::rin11Namespace);
    root->setAttribute ("xmlns:xsi", rinXml::xmlSchemaInstanceNamespace);
    root->setAttribute ("xsi:schemaLocation", rinXml::rin11Namespace + " " + rinXml::rin11SchemaUrl);
    root->setAttribute ("SchemaVersionId", rinXml::schemaVersionIdWritten);
    root->setAttribute ("LanguageAndScriptCode", "en");
    return root;
}

bool RinXmlEncoder::writeToFile (const Rin& rin, const juce::File& file)
{
    rin1p1::XmlEncoder encoder (createRootElement(), rin);
    return encoder.writeToFile (file);
}

juce::String RinXmlEncoder::createDocumentText (const Rin& rin, const juce::String& fileName)
{
    rin1p1::XmlEncoder encoder (createRootElement(), rin);
    return encoder.createDocumentText (fileName);
}
} // namespace brvn
