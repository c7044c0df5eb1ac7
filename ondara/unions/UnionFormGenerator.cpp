/*
 * Runs the AFM B4 or B9 report page: loaded files become recordings and form texts in the shared
 * state, and the chosen studio decides which participants become employee rows. The constructor
 * hands that state to the editors and wires their callbacks, while the overrides give the base
 * class its loading and resetting steps. loadedRecordings keeps each file's contents beside its
 * recording, so a studio change can rebuild the rows without reading the files again.
 * Representative profiles take a separate path, from the popover or the list through the profile
 * manager to the label fields.
 */
#include "UnionFormGenerator.h"

namespace
{
juce::String kindOf (int reportTypeId) { return reportTypeId == afmB4ReportTypeId ? "B4" : "B9"; }

/** An employee row from a participant of a loaded file. */
UnionProfessional professionalFrom (const brvn::Participant& p, int recordingReference)
{
    UnionProfessional professional (nullptr);
    const auto legalName = p.legal_name.get();
    // The legal name goes on the form when there is one; a blank legal name falls back to the
    // participant's name.
    professional.employees_name = ! brvn::isBlank (legalName) ? legalName : p.name.get();
    professional.is_featured = p.is_featured.get() == "Yes";
    professional.is_producer = unionFormLoading::hasRoleOfCategory (p, "Production");
    professional.is_performer = p.isPerformer();

    // Joins both address parts on a copy of the text: "12 Main St" and "Suite 4" give "12 Main St,
    // Suite 4", and an empty second part adds no comma.
    auto line = p.address1.get();

    if (p.address2.get().isNotEmpty())
        line << ", " << p.address2.get();

    professional.home_address = line;
    professional.city = p.city.get();
    professional.state = p.state.get();
    professional.post_code = p.post_code.get();
    professional.social_security_number = p.ssn.get();
    professional.id_of_tunes = juce::String (recordingReference);

    // Each role is built anew from its category and detail: a tree node can have only one parent,
    // and the participant's own roles must stay in the loaded file.
    for (const auto& role : p.roleList.getObjects())
        professional.roleList.addObject (brvn::ParticipantRole (role.category.get(), role.detail.get()));

    return professional;
}
} // namespace

//==============================================================================
UnionFormOperationsMenu::UnionFormOperationsMenu (int reportTypeId)
    : exportButton ("Export AFM " + kindOf (reportTypeId)),
      exportProducersButton ("Export AFM Producers " + kindOf (reportTypeId))
{
    addAndMakeVisible (exportButton);
    addAndMakeVisible (exportProducersButton);
}

//==============================================================================
UnionFormGenerator::UnionFormGenerator (int typeId,
                                        const juce::Array<juce::File>& files,
                                        const juce::File& profilesFile)
    : FormGeneratorBase ("UnionFormGenerator", maximumFiles), reportTypeId (typeId), repProfileManager (profilesFile)
{
    operationsMenu = std::make_unique<UnionFormOperationsMenu> (reportTypeId);
    sessionEditor = std::make_unique<SessionEditorContainer> (reportTypeId, state);
    participantEditor = std::make_unique<UnionFormParticipantsContainer> (state);
    contentComponent = std::make_unique<ContentComponent> (state);
    state.reportTypeId = reportTypeId;
    sessionEditor->setRepProfileNames (repProfileManager.getProfileNames());

    operationsMenu->exportButton.onClick = [this] { invokeOnSubmitCallback ("regular"); };
    operationsMenu->exportProducersButton.onClick = [this] { invokeOnSubmitCallback ("producer"); };

    sessionEditor->onLayoutChanged = [this] { sessionLayoutChanged(); };
    sessionEditor->onRepProfileSaveRequested = [this]
    {
        // The popover has to be visible before resized() runs, since resized() gives it bounds
        // only then.
        profilePopover.setVisible (true);
        resized();
    };
    sessionEditor->onRepProfileRemoved = [this] (const juce::String& name)
    {
        repProfileManager.removeProfile (name);

        // The list offers only what can still be chosen.
        sessionEditor->setRepProfileNames (repProfileManager.getProfileNames());
    };
    sessionEditor->onRepProfileSelected = [this] (const juce::String& name) { applyProfile (name); };

    // The manager is this page's member: a write still queued when the page goes is dropped.
    repProfileManager.onProfileSaved = [this] (bool succeeded) { showProfileUpdateResult (succeeded); };
    repProfileManager.onProfileRemoved = [this] (bool succeeded) { showProfileUpdateResult (succeeded); };

    setUpPage (partsOf (*this, UnionFormGeneratorIds::recording_studio), {});

    // addChildComponent leaves the popover hidden until a profile save is requested; toFront puts
    // it above the page's other children without taking the keyboard focus.
    addChildComponent (profilePopover);
    profilePopover.toFront (false);
    profilePopover.okButton->onClick = [this] { saveProfile(); };
    profilePopover.cancelButton->onClick = [this] { hidePopover(); };

    // Loading comes last because taking the files writes to the state and the session editor,
    // which must be built and wired by then.
    if (! files.isEmpty())
        loadFiles (files);
}

// The page is taken down in the body, while the state, editors and menu still exist; the members
// are destroyed only afterwards.
UnionFormGenerator::~UnionFormGenerator() { tearDownPage(); }

std::optional<brvn::AlertWindow::AlertTextInfo>
    UnionFormGenerator::findFormProblem (const juce::Array<unionFormLoading::DecodedFile>& files)
{
    auto anyParticipant = false;

    for (const auto& file : files)
        anyParticipant = anyParticipant || file.rin.participantList.size() > 0;

    if (! anyParticipant)
        return brvn::AlertWindow::AlertTextInfo (
            "No participants found",
            "The selected file(s) do not contain any participants.\nReturn to Prepare Credits and enter "
            "participants before generating a report",
            {},
            {},
            {});

    // Only the B9 report insists on a producer; a B4 load passes with participants alone.
    if (reportTypeId == afmB9ReportTypeId && ! unionFormLoading::anyParticipantHasRole (files, "Production"))
        return unionFormLoading::noProducersAlert ("No producer found");

    return std::nullopt;
}

void UnionFormGenerator::takeFiles (const juce::Array<unionFormLoading::DecodedFile>& files)
{
    for (const auto& file : files)
    {
        UnionRecording recording (nullptr);
        recording.title_of_tunes_pieces = file.rin.recording.title.get();
        recording.track_number = file.rin.recording.albumRef.track_number.get();
        recording.no_of_minutes = unionFormLoading::minutesOf (file.rin.recording.duration.get());
        recording.recording_reference = file.reference;
        state.recordingList.addObject (recording);
        loadedRecordings.add ({ file.rin, recording });
    }

    // The first loaded recording alone supplies artist, release and record company, whatever the
    // later files say. At least one recording must be loaded here, as getReference (0) needs an
    // existing element.
    const auto& first = loadedRecordings.getReference (0).rin.recording;
    state.name_of_artist_or_group = first.artist_name.get();
    state.release_name = first.albumRef.album.album_title.get();
    state.record_co = first.record_label.get();

    sessionEditor->sessionTimeEditor.setSessionTracks (sessionTracksOf (state.recordingList.getObjects()));
}

void UnionFormGenerator::resetState()
{
    state.resetToDefaults();
    loadedRecordings.clearQuick();
    loadedRecordings.minimiseStorageOverheads();
}

void UnionFormGenerator::resetWidgets()
{
    sessionEditor->studioEditor.localNumberEditor.component.reset();

    // The cleared files' producers are not offered any more.
    sessionEditor->producerEditor.setSessionProducers ({});

    // Id 0 means no selection in a combo box. The asynchronous notification lets the change
    // handlers run after this reset has finished rather than in the middle of it.
    if (auto* labelRep = sessionEditor->labelRepEditor.get())
        labelRep->header.profileBox.component.setSelectedId (0, juce::sendNotificationAsync);

    if (auto* types = sessionEditor->b4TypeEditor.get())
    {
        types->productionTypeBox.component.setSelectedId (0, juce::sendNotificationAsync);
        types->paymentTypeBox.component.setSelectedId (0, juce::sendNotificationAsync);
    }

    if (auto* types = sessionEditor->b9TypeEditor.get())
        types->paymentTypeBox.component.setSelectedId (0, juce::sendNotificationAsync);

    contentComponent->progressComponent.resetProgressBar (state);
}

juce::Array<SessionEditorComponentBase*> UnionFormGenerator::getCheckedSections()
{
    return sessionEditor->getCheckedSections();
}

bool UnionFormGenerator::detectEmptyParticipantFields (bool keepHighlights)
{
    return participantEditor->detectEmptyRequiredFields (keepHighlights);
}

void UnionFormGenerator::studioChanged (const juce::String& studioName)
{
    addParticipantsForStudio (studioName);
    refreshProducers();
}

void UnionFormGenerator::addParticipantsForStudio (const juce::String& studioName)
{
    // An empty name means no studio is chosen, so the rows are all removed, from last to first so
    // that no index still to be visited shifts.
    if (studioName.isEmpty())
    {
        for (int i = state.professionalList.size(); --i >= 0;)
            state.professionalList.tree.removeChild (i, nullptr);

        return;
    }

    // Rows are gathered here first and replace the state's list only when at least one was found.
    juce::Array<UnionProfessional> professionals;

    // This runs inside the form tree's own notifications, where the state's cached values can
    // lag behind the tree: the properties are written on the tree itself.
    auto& form = state.tree;
    auto set = [&form] (const juce::Identifier& property, const juce::String& value)
    { form.setProperty (property, value, nullptr); };

    for (const auto& file : loadedRecordings)
    {
        for (const auto& p : file.rin.participantList.getObjects())
        {
            // The studio is itself a participant, matched by role and exact name. It supplies the
            // city and state but does not become an employee row; if several files hold it, the
            // last one read decides.
            if (unionFormLoading::hasRoleOfCategory (p, "Studio") && p.name.get() == studioName)
            {
                set (UnionFormGeneratorIds::city, p.city.get());
                set (UnionFormGeneratorIds::state, p.state.get());
                continue;
            }

            if (! unionFormLoading::isConnectedToStudio (p, studioName)
                || ! (p.isPerformer() || unionFormLoading::hasRoleOfCategory (p, "Production")))
                continue;

            // A later participant's date overwrites an earlier one, and an empty date leaves the
            // form's date as it is. buildUnionFormObject() sends this date as the recording date
            // too.
            if (p.participation_date.get().isNotEmpty())
                set (UnionFormGeneratorIds::date, p.participation_date.get());

            // A person in several files arrives here once per file, each time with that file's
            // recording reference. The member pointers tell addOrMerge() which texts of the row to
            // work with.
            unionFormLoading::addOrMerge (professionals,
                                          professionalFrom (p, file.recording.recording_reference.get()),
                                          &UnionProfessional::employees_name,
                                          &UnionProfessional::home_address,
                                          &UnionProfessional::social_security_number,
                                          &UnionProfessional::id_of_tunes);
        }
    }

    if (professionals.isEmpty())
    {
        alert ({ "No performers found for studio:  " + studioName,
                 "Select another studio, or return to 'Prepare Credits' and connect at least one performer to the "
                 "selected studio, and re-load the file.",
                 {},
                 {},
                 {} });
        set (UnionFormGeneratorIds::recording_studio, {});
        return;
    }

    for (int i = state.professionalList.size(); --i >= 0;)
        state.professionalList.tree.removeChild (i, nullptr);

    for (const auto& professional : professionals)
        state.professionalList.addObject (professional);
}

void UnionFormGenerator::refreshProducers()
{
    juce::Array<brvn::Participant> producers;
    juce::StringArray names;

    for (const auto& file : loadedRecordings)
    {
        for (const auto& p : file.rin.participantList.getObjects())
        {
            // The first participant with a given name is kept and later ones are skipped; the
            // comparison is case-sensitive and uses the name, not the legal name.
            if (unionFormLoading::hasRoleOfCategory (p, "Production") && ! names.contains (p.name.get()))
            {
                names.add (p.name.get());
                producers.add (p);
            }
        }
    }

    sessionEditor->producerEditor.setSessionProducers (producers);
}

void UnionFormGenerator::invokeOnSubmitCallback (const juce::String& kind)
{
    // form_type is written by the callback, not before the check, so an incomplete form keeps its
    // old value. The text decides which rows go out: "producer" selects the producers, and
    // anything else the performers.
    submitIfComplete ([this, kind] { state.form_type = kind; });
}

void UnionFormGenerator::showProfileUpdateResult (bool succeeded)
{
    if (succeeded)
        alert ({ "Profiles updated", "Representative profiles were updated successfully", {}, {}, {} });
    else
        alert ({ "Profiles could not be updated",
                 "Representative profiles could not be updated. Contact " + brvn::ServiceSettings::supportEmail()
                     + " if this problem persists.",
                 {},
                 {},
                 {} });
}

void UnionFormGenerator::saveProfile()
{
    const auto name = profilePopover.editor->getText();

    // Without a name nothing is saved and the popover stays open.
    if (name.isEmpty())
        return;

    UnionRepresentative profile (nullptr);

    if (auto* labelRep = sessionEditor->labelRepEditor.get())
    {
        profile.record_co = labelRep->recordCompanyField.component.getText();
        profile.address = labelRep->addressField.component.getText();
        profile.name = labelRep->nameField.component.getText();
        profile.phone = labelRep->phoneField.component.getText();
    }

    profile.profile_name = name;
    repProfileManager.addProfile (profile);
    // The list is refreshed at once, while the outcome of the write is reported separately through
    // onProfileSaved.
    sessionEditor->setRepProfileNames (repProfileManager.getProfileNames());
    hidePopover();
}

void UnionFormGenerator::applyProfile (const juce::String& profileName)
{
    // The profile goes into the visible fields, the same four that saveProfile() reads, and not
    // straight into the state.
    const auto profile = repProfileManager.getProfile (profileName);

    if (auto* labelRep = sessionEditor->labelRepEditor.get())
    {
        labelRep->recordCompanyField.component.setText (profile.record_co.get(), true);
        labelRep->addressField.component.setText (profile.address.get(), true);
        labelRep->nameField.component.setText (profile.name.get(), true);
        labelRep->phoneField.component.setText (profile.phone.get(), true);
    }
}

void UnionFormGenerator::hidePopover()
{
    // Serves both OK and Cancel; clearing the text makes the next opening start with an empty
    // name.
    profilePopover.editor->setText ({}, true);
    profilePopover.setVisible (false);
}

void UnionFormGenerator::refreshHelpText()
{
    participantEditor->setHelpText (UnionFormParticipantHelpComponent::textFor (state.rinFileList.size() > 0));
}

void UnionFormGenerator::resized()
{
    if (profilePopover.isVisible())
    {
        profilePopover.setBounds (getLocalBounds());
        profilePopover.centrePanel();
        profilePopover.repaint();
    }

    FormGeneratorBase::resized();
}
