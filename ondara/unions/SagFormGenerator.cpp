#include "SagFormGenerator.h"

namespace
{
const juce::Colour notificationDotColour { juce::Colours::red };

bool anyParticipantHasRole (const juce::Array<SagFormGenerator::RinWithSagRecording>& files,
                            const juce::String& category)
{
    for (const auto& file : files)
        for (const auto& participant : file.rin.participantList.getObjects())
            if (unionFormLoading::hasRoleOfCategory (participant, category))
                return true;

    return false;
}
} // namespace

//==============================================================================
SagFormOperationsMenu::SagFormOperationsMenu()
{
    addAndMakeVisible (loadButton);
    addAndMakeVisible (exportButton);
}

void SagFormOperationsMenu::resized() { stackButtons (*this, { &loadButton, &exportButton }, buttonHeight); }

//==============================================================================
SagFormGenerator::SagFormGenerator (const juce::Array<juce::File>& files) : brvn::ViewportChild ("SagFormGenerator")
{
    navigationMenu = std::make_unique<SagFormNavigationMenu>();
    operationsMenu = std::make_unique<SagFormOperationsMenu>();
    loadedRinsComponent = std::make_unique<SagFormLoadedRinsComponent> (state.rinFileList.tree);
    sessionEditor = std::make_unique<SagSessionEditorContainer> (state);
    participantEditor = std::make_unique<SagParticipantEditor> (state);
    contentComponent = std::make_unique<ContentComponent> (state);

    addAndMakeVisible (*navigationMenu);
    addAndMakeVisible (*operationsMenu);
    addAndMakeVisible (*loadedRinsComponent);

    for (auto* button : std::initializer_list<brvn::LightMenuToggleButton*> {
             &navigationMenu->sessionDetailsButton, &navigationMenu->participantsButton, &operationsMenu->loadButton })
        button->setNotificationDotColour (notificationDotColour);

    addAndMakeVisible (viewport);
    viewport.setViewedComponent (contentComponent.get(), false);

    sessionEditor->onLayoutChanged = [this]
    {
        resized();
        sessionEditor->resized();
    };
    navigationMenu->sessionDetailsButton.onClick = [this]
    { contentComponent->setActiveComponent (sessionEditor.get()); };
    navigationMenu->participantsButton.onClick = [this]
    { contentComponent->setActiveComponent (participantEditor.get()); };
    operationsMenu->loadButton.onClick = [this] { loadFromDialog(); };
    operationsMenu->exportButton.onClick = [this] { exportReport(); };
    loadedRinsComponent->onCloseAll = [this] { clear(); };

    state.tree.addListener (this);
    navigationMenu->sessionDetailsButton.triggerClick();

    if (! files.isEmpty())
        loadFiles (files);
}

SagFormGenerator::~SagFormGenerator()
{
    state.tree.removeListener (this);
    viewport.setViewedComponent (nullptr, false);
}

void SagFormGenerator::alert (const brvn::AlertWindow::AlertTextInfo& text)
{
    brvn::AlertWindow::alert (text, this, this);
}

bool SagFormGenerator::loadFiles (const juce::Array<juce::File>& files)
{
    if (files.isEmpty())
        return false;

    // Everything is read and checked before the form is touched: a refused selection keeps
    // what was loaded before.
    const auto selection = unionFormLoading::readSelection (
        files, maximumFiles, [this] (const brvn::AlertWindow::AlertTextInfo& text) { alert (text); });

    if (! selection.has_value())
        return false;

    juce::Array<RinWithSagRecording> decoded;

    for (const auto& file : selection->files)
    {
        SagRecording recording (nullptr);
        recording.title = file.rin.recording.title.get();
        recording.track_number = file.rin.recording.albumRef.track_number.get();
        recording.num_minutes = unionFormLoading::minutesOf (file.rin.recording.duration.get());
        recording.recording_reference = file.reference;
        decoded.add ({ file.rin, recording });
    }

    if (auto problem = unionFormLoading::findCommonProblem (selection->files))
    {
        alert (*problem);
        return false;
    }

    if (! anyParticipantHasRole (decoded, "Voice"))
    {
        alert (
            { "No vocalists found",
              "The selected file(s) do not contain any vocalists.\nReturn to Prepare Credits and enter any vocalists "
              "before generating a report",
              {},
              {},
              {} });
        return false;
    }

    if (! anyParticipantHasRole (decoded, "Production"))
    {
        alert (
            { "No producers found",
              "The selected file(s) do not contain any producers.\nReturn to Prepare Credits and enter a producer before "
              "generating a report",
              {},
              {},
              {} });
        return false;
    }

    clear();

    for (const auto& entry : decoded)
    {
        state.recordingList.addObject (entry.recording);
        loadedRecordings.add (entry);
    }

    for (const auto& entry : unionFormLoading::sortedFileEntries (selection->files))
        state.rinFileList.addObject (entry);

    const auto& first = loadedRecordings.getReference (0).rin.recording;
    state.artist_name = first.artist_name.get();
    state.release_name = first.albumRef.album.album_title.get();
    state.record_co = first.record_label.get();

    sessionEditor->studioEditor.showStudios (unionFormLoading::gatherStudioNames (selection->files));
    sessionEditor->sessionTimeEditor.setSessionTracks (sessionTracksOf (state.recordingList.getObjects()));
    return true;
}

void SagFormGenerator::clear()
{
    state.resetToDefaults();
    loadedRecordings.clearQuick();
    loadedRecordings.minimiseStorageOverheads();

    auto& studio = sessionEditor->studioEditor;
    studio.reset();

    sessionEditor->sessionTimeEditor.setSessionTracks ({});
    sessionEditor->typeEditor.typeBox.component.setSelectedId (0, juce::sendNotificationAsync);

    contentComponent->progressComponent.resetProgressBar (state);
    contentComponent->resized();
    resized();
}

void SagFormGenerator::addParticipantsForStudio (const juce::String& studioName)
{
    if (studioName.isEmpty())
    {
        sessionEditor->setSessionProducers ({});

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

    auto takeDate = [&form, &set] (const brvn::Participant& p)
    {
        if (p.participation_date.get().isNotEmpty() && form[SagFormGeneratorIds::recording_date].toString().isEmpty())
            set (SagFormGeneratorIds::recording_date, p.participation_date.get());
    };

    for (const auto& file : loadedRecordings)
    {
        for (const auto& p : file.rin.participantList.getObjects())
        {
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
                    prof.recording_ids = juce::String (file.recording.recording_reference.get());

                    unionFormLoading::addOrMerge (professionals,
                                                  prof,
                                                  &SagProfessional::name,
                                                  &SagProfessional::address,
                                                  &SagProfessional::ssn,
                                                  &SagProfessional::recording_ids);
                }
            }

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

    for (int i = state.professionalList.size(); --i >= 0;)
        state.professionalList.tree.removeChild (i, state.professionalList.undoManager);

    for (const auto& professional : professionals)
        state.professionalList.addObject (professional);
}

void SagFormGenerator::updateHighlightedFields()
{
    auto* manager = getProgressManager();

    if (manager == nullptr || ! manager->getCurrentStep().isInitialStep())
        setNotificationDot (operationsMenu->loadButton, false);

    auto sessionMissing = false;

    for (auto* section : std::initializer_list<SessionEditorComponentBase*> { &sessionEditor->studioEditor,
                                                                              &sessionEditor->producerEditor,
                                                                              &sessionEditor->sessionTimeEditor,
                                                                              &sessionEditor->typeEditor })
        sessionMissing = section->detectEmptyRequiredFields (true) || sessionMissing;

    if (! sessionMissing)
        setNotificationDot (navigationMenu->sessionDetailsButton, false);

    if (! participantEditor->detectEmptyRequiredFields (true))
        setNotificationDot (navigationMenu->participantsButton, false);
}

void SagFormGenerator::loadFromDialog()
{
    loadChosenFiles ([this] (const juce::Array<juce::File>& files) { return loadFiles (files); }, onFilesChanged);
}

void SagFormGenerator::exportReport()
{
    auto* manager = getProgressManager();

    if (evaluateNow (manager))
    {
        if (auto callback = onSubmitCallback)
            callback();

        return;
    }

    if (manager != nullptr && manager->getCurrentStep().isInitialStep())
        setNotificationDot (operationsMenu->loadButton, true);

    auto sessionMissing = false;

    for (auto* section : std::initializer_list<SessionEditorComponentBase*> { &sessionEditor->studioEditor,
                                                                              &sessionEditor->producerEditor,
                                                                              &sessionEditor->sessionTimeEditor,
                                                                              &sessionEditor->typeEditor })
        sessionMissing = section->detectEmptyRequiredFields (false) || sessionMissing;

    if (sessionMissing)
        setNotificationDot (navigationMenu->sessionDetailsButton, true);

    if (participantEditor->detectEmptyRequiredFields (false))
        setNotificationDot (navigationMenu->participantsButton, true);

    alert (missingInformationAlert());
}

void SagFormGenerator::refreshHelpText() { participantEditor->setHelpText (SagParticipantHelpRow::textFor (state)); }

void SagFormGenerator::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    updateHighlightedFields();

    if (property == SagFormGeneratorIds::recording_studio)
        addParticipantsForStudio (tree[property].toString());
}

void SagFormGenerator::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&)
{
    updateHighlightedFields();
    refreshHelpText();
}

void SagFormGenerator::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int)
{
    updateHighlightedFields();
    refreshHelpText();
}

void SagFormGenerator::paint (juce::Graphics& g)
{
    paintFormPageMenus (g, 4 * navigationMenu->buttonHeight, 2 * operationsMenu->buttonHeight);
}

void SagFormGenerator::resized()
{
    layOutFormPage (*this,
                    *navigationMenu,
                    4 * navigationMenu->buttonHeight,
                    *operationsMenu,
                    2 * operationsMenu->buttonHeight,
                    *loadedRinsComponent,
                    viewport,
                    *contentComponent,
                    menuWidth);
}
