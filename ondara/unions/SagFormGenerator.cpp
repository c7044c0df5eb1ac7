/*
 * Drives the SAG session report page: it turns decoded files into form records, refills the
 * studio, producer and vocalist data when a studio is chosen, and passes the export on to the base
 * class. The editors work on the one shared `state`. Beside it, `loadedRecordings` keeps each
 * file's full RIN data, because the form records hold no participants and every change of studio
 * has to search them again. Both are filled in takeFiles and emptied in resetState, and they must
 * stay in step.
 */
#include "SagFormGenerator.h"

//==============================================================================
SagFormOperationsMenu::SagFormOperationsMenu() { addAndMakeVisible (exportButton); }

//==============================================================================
SagFormGenerator::SagFormGenerator (const juce::Array<juce::File>& files)
    : FormGeneratorBase ("SagFormGenerator", maximumFiles)
{
    // The form reports which recordings were made in which block.
    sessionTracksRequired = true;
    // The editors must exist before setUpPage gets the files, since takeFiles and resetWidgets use
    // them without a null check.
    operationsMenu = std::make_unique<SagFormOperationsMenu>();
    sessionEditor = std::make_unique<SagSessionEditorContainer> (state);
    participantEditor = std::make_unique<SagParticipantEditor> (state);
    contentComponent = std::make_unique<ContentComponent> (state);

    sessionEditor->onLayoutChanged = [this] { sessionLayoutChanged(); };
    operationsMenu->exportButton.onClick = [this] { exportReport(); };

    setUpPage (partsOf (*this, SagFormGeneratorIds::recording_studio), files);
}

// The teardown is called here and not left to the base destructor, because `state` and the editors
// are already destroyed by the time that one runs.
SagFormGenerator::~SagFormGenerator() { tearDownPage(); }

// The first problem found is the one reported, so a selection with neither vocalists nor producers
// gets the vocalist alert. An empty optional means there is nothing to object to.
std::optional<brvn::AlertWindow::AlertTextInfo>
    SagFormGenerator::findFormProblem (const juce::Array<unionFormLoading::DecodedFile>& files)
{
    if (! unionFormLoading::anyParticipantHasRole (files, "Voice"))
        return brvn::AlertWindow::AlertTextInfo (
            "No vocalists found",
            "The selected file(s) do not contain any vocalists.\nReturn to Prepare Credits and enter any vocalists "
            "before generating a report",
            {},
            {},
            {});

    if (! unionFormLoading::anyParticipantHasRole (files, "Production"))
        return unionFormLoading::noProducersAlert ("No producers found");

    return std::nullopt;
}

// Needs at least one file, because entry 0 is read after the loop. It appends to what is already
// held, so a fresh load relies on resetState having run.
void SagFormGenerator::takeFiles (const juce::Array<unionFormLoading::DecodedFile>& files)
{
    for (const auto& file : files)
    {
        SagRecording recording (nullptr);
        recording.title = file.rin.recording.title.get();
        recording.track_number = file.rin.recording.albumRef.track_number.get();
        recording.num_minutes = unionFormLoading::minutesOf (file.rin.recording.duration.get());
        recording.recording_reference = file.reference;
        state.recordingList.addObject (recording);
        loadedRecordings.add ({ file.rin, recording });
    }

    // The release details come from the first recording alone; with three files, the artist and
    // album of the second and third are not used here.
    const auto& first = loadedRecordings.getReference (0).rin.recording;
    state.artist_name = first.artist_name.get();
    state.release_name = first.albumRef.album.album_title.get();
    state.record_co = first.record_label.get();

    // Comes after the loop because the tracks are made from the recording list filled there.
    sessionEditor->sessionTimeEditor.setSessionTracks (sessionTracksOf (state.recordingList.getObjects()));
}

void SagFormGenerator::resetState()
{
    state.resetToDefaults();
    // Old entries left here would let addParticipantsForStudio find people from the previous
    // files. clearQuick keeps the allocated memory, and the next call gives it back.
    loadedRecordings.clearQuick();
    loadedRecordings.minimiseStorageOverheads();
}

void SagFormGenerator::resetWidgets()
{
    // Id 0 stands for no selection and equals the default of recording_type in the state.
    sessionEditor->typeEditor.typeBox.component.setSelectedId (0, juce::sendNotificationAsync);
    contentComponent->progressComponent.resetProgressBar (state);
}

// The participant editor is not among these; detectEmptyParticipantFields covers it.
juce::Array<SessionEditorComponentBase*> SagFormGenerator::getCheckedSections()
{
    return { &sessionEditor->studioEditor,
             &sessionEditor->producerEditor,
             &sessionEditor->sessionTimeEditor,
             &sessionEditor->typeEditor };
}

bool SagFormGenerator::detectEmptyParticipantFields (bool keepHighlights)
{
    return participantEditor->detectEmptyRequiredFields (keepHighlights);
}

// One pass over all participants of all loaded files collects the studio's address, a recording
// date, the connected vocalists and the producers. The form's lists are replaced only after at
// least one vocalist has been found.
void SagFormGenerator::addParticipantsForStudio (const juce::String& studioName)
{
    if (studioName.isEmpty())
    {
        sessionEditor->setSessionProducers ({});

        // Counting down keeps the remaining indexes valid, as each removal shifts the children
        // behind it.
        for (int i = state.professionalList.size(); --i >= 0;)
            state.professionalList.tree.removeChild (i, state.professionalList.undoManager);

        return;
    }

    juce::Array<SagProfessional> professionals;
    juce::Array<brvn::Participant> producers;

    // This runs inside the form tree's own notifications, where the state's cached values can
    // lag behind the tree: the properties are read and written on the tree itself.
    auto& form = state.tree;
    auto set = [&form] (const juce::Identifier& property, const juce::String& value)
    { form.setProperty (property, value, nullptr); };

    // The first date found wins and a date already in the form is kept: with "", "2021-03-04" and
    // "2021-03-05" in turn, the second is stored and the third ignored.
    auto takeDate = [&form, &set] (const brvn::Participant& p)
    {
        if (p.participation_date.get().isNotEmpty() && form[SagFormGeneratorIds::recording_date].toString().isEmpty())
            set (SagFormGeneratorIds::recording_date, p.participation_date.get());
    };

    for (const auto& file : loadedRecordings)
    {
        for (const auto& p : file.rin.participantList.getObjects())
        {
            // The address is overwritten at each match, so the last matching studio entry decides
            // it, unlike the date.
            if (unionFormLoading::hasRoleOfCategory (p, "Studio") && p.name.get() == studioName)
            {
                set (SagFormGeneratorIds::record_co_address, p.address1.get());
                set (SagFormGeneratorIds::record_co_city, p.city.get());
                set (SagFormGeneratorIds::record_co_state, p.state.get());
                set (SagFormGeneratorIds::record_co_post_code, p.post_code.get());
                takeDate (p);
            }
            else if (unionFormLoading::isConnectedToStudio (p, studioName))
            {
                takeDate (p);

                if (unionFormLoading::hasRoleOfCategory (p, "Voice"))
                {
                    SagProfessional prof (p);
                    // Starts with this file's number only, for example "2". A singer credited on
                    // several files arrives here once per file, and addOrMerge deals with the
                    // repeats.
                    prof.recording_ids = juce::String (file.recording.recording_reference.get());

                    unionFormLoading::addOrMerge (professionals,
                                                  prof,
                                                  &SagProfessional::name,
                                                  &SagProfessional::address,
                                                  &SagProfessional::ssn,
                                                  &SagProfessional::recording_ids);
                }
            }

            // Stands outside the studio test, so producers of all loaded files are collected,
            // whether or not they are connected to the chosen studio.
            if (unionFormLoading::hasRoleOfCategory (p, "Production"))
                producers.add (p);
        }
    }

    if (professionals.isEmpty())
    {
        alert (
            { "No vocalists found for studio:  " + studioName,
              "Select another studio, or return to 'Prepare Credits' and connect at least one vocalist to the selected "
              "studio, and re-load the file.",
              {},
              {},
              {} });
        set (SagFormGeneratorIds::recording_studio, {});
        return;
    }

    sessionEditor->setSessionProducers (producers);

    // Without this, choosing a second studio would add its vocalists to those of the first.
    for (int i = state.professionalList.size(); --i >= 0;)
        state.professionalList.tree.removeChild (i, state.professionalList.undoManager);

    for (const auto& professional : professionals)
        state.professionalList.addObject (professional);
}

void SagFormGenerator::exportReport() { submitIfComplete(); }

void SagFormGenerator::refreshHelpText() { participantEditor->setHelpText (SagParticipantHelpRow::textFor (state)); }
