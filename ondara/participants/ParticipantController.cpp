/*
 * Adds participants to the shown document from cloud look-ups and other RIN files, fills one in
 * from a web address, keeps numbers and references in step, and filters the visible editors. A
 * look-up runs on cloudProfileThread; its completion may open the alias chooser and then the
 * association chooser before addLookedUpParticipant appends the result. References name a
 * participant by name and order_index together, so a change of place has to reach both the
 * participant and whoever refers to it. The thread objects are reused, and the pending flags keep
 * a new request from overwriting results not yet read. Popovers close from their own callbacks,
 * hence deleteLater.
 */
#include "ParticipantController.h"
#include "shell/AlertMessages.h"

#include <map>

namespace
{
// Lets the import compare two indices by their leading number instead of by their raw text.
juce::String leadingIndexText (const juce::String& text)
{
    return juce::String (brvn::IntegerEditor::getLeadingInteger (text));
}

/** A reference emptied, so that it names no participant of the file it is written into. */
void clearReference (juce::ValueTree reference, const juce::ValueTree& defaults)
{
    // The tree is passed by value but still refers to the caller's node, so the caller's reference
    // changes. copyPropertiesFrom also removes properties that the defaults lack, so nothing of
    // the old target remains.
    reference.copyPropertiesFrom (defaults, nullptr);
}

// One matching role is enough; a participant without roles matches no category.
bool hasRoleOfCategory (const brvn::Participant& participant, const juce::StringArray& categories)
{
    for (const auto& role : participant.roleList.tree)
        if (categories.contains (role[brvn::RoleIds::category].toString()))
            return true;

    return false;
}

bool hasRoleWithDetail (const brvn::Participant& participant, const juce::StringArray& details)
{
    for (const auto& role : participant.roleList.tree)
        if (details.contains (role[brvn::RoleIds::detail].toString()))
            return true;

    return false;
}

const juce::String noAnswerMessage ("The Mirola service could not be reached. Check your connection and try again.");
} // namespace

// Finds the first participant with exactly this name, case included, that the predicate accepts.
// The result wraps the list's own node, so writing to it changes the document. When nobody
// matches, a fresh participant outside the list comes back; the callers here recognise it by its
// empty order_index.
brvn::Participant getParticipantIf (EditorState& editorState,
                                    const juce::String& name,
                                    const std::function<bool (const brvn::Participant&)>& predicate)
{
    for (const auto& node : editorState.editorRin.rin.participantList.tree)
    {
        const brvn::Participant participant (node, nullptr);

        if (predicate (participant) && participant.name.get() == name)
            return participant;
    }

    return brvn::Participant (nullptr, false);
}

ParticipantController::ParticipantController (brvn::ViewportChild& c, EditorState& state, Editors& e)
    : container (c), editorState (state), editors (e), participantFromUrlThread (&c), cloudProfileThread (&c),
      inviteUserThread (&c)
{
}

ParticipantController::~ParticipantController()
{
    // Each thread breaks its transfer off and is waited for; none is ever killed.
    participantFromUrlThread.stopRequest();
    cloudProfileThread.stopRequest();
    inviteUserThread.stopRequest();
    // The popovers' callbacks hold a plain pointer to this controller, so they must not outlive
    // it.
    urlPopover.reset();
    associationChooser.reset();
    aliasChooser.reset();
}

// Empties a popover's slot after the current callback has returned. Destroying the popover at once
// would delete the button or std::function that is still running. The weak reference covers a
// controller that is gone by then, and comparing the pointer spares a different popover put into
// the slot meanwhile.
template <class PopUp>
void ParticipantController::deleteLater (std::unique_ptr<PopUp> ParticipantController::*slot)
{
    juce::WeakReference<ParticipantController> safeThis (this);
    juce::MessageManager::callAsync (
        [safeThis, slot, popUp = (this->*slot).get()]
        {
            if (safeThis != nullptr && (safeThis.get()->*slot).get() == popUp)
                (safeThis.get()->*slot).reset();
        });
}

void ParticipantController::relayoutPage (bool scrollToTop) const
{
    // resized is called directly because setting unchanged bounds would not lay anything out,
    // while the number of visible editors may have changed. The viewport's parent goes first; the
    // container is laid out even when it sits in no viewport.
    auto* viewport = container.findParentComponentOfClass<juce::Viewport>();

    if (viewport != nullptr)
        if (auto* parent = viewport->getParentComponent())
            parent->resized();

    container.resized();

    // Scrolling comes last, when the container has its new size.
    if (scrollToTop && viewport != nullptr)
        viewport->setViewPosition (0, 0);
}

//==============================================================================
void ParticipantController::addNewParticipant (brvn::Participant participant)
{
    // The number is set before the append, since listeners of the tree are told during appendChild
    // and should find a numbered participant.
    participant.order_index = nextOrderIndex();
    editorState.editorRin.rin.participantList.tree.appendChild (participant.tree, nullptr);
}

void ParticipantController::updateParticipantOrderIndices() const
{
    updateOrderIndices (editorState.editorRin.rin.participantList.tree);
}

// Renumbers the list by place, 1 for the first child, in three stages: note who moves, find the
// references to them by their old numbers, then write. If the first of three participants is
// deleted, B goes from 2 to 1 and a reference to B with number 2 becomes 1. Matching has to finish
// before the participants are renumbered, because the old numbers are the key.
void ParticipantController::updateOrderIndices (juce::ValueTree list)
{
    // References name their participant by name and place: those of a participant whose place
    // changes follow it.
    std::map<std::pair<juce::String, juce::String>, juce::String> moved;

    for (int i = 0; i < list.getNumChildren(); ++i)
    {
        const auto node = list.getChild (i);
        const auto old = node[brvn::ParticipantIds::order_index].toString();
        const juce::String index (i + 1);

        // A participant without a number is left out, as no reference can name it by one. The name
        // is part of the key, so a reference whose name and number disagree is not redirected.
        if (old != index && old.isNotEmpty())
            moved[{ node[brvn::ParticipantIds::name].toString(), old }] = index;
    }

    juce::Array<std::pair<juce::ValueTree, juce::String>> retargeted;

    auto follow =
        [&] (const juce::ValueTree& reference, const juce::Identifier& nameId, const juce::Identifier& indexId)
    {
        const auto found = moved.find ({ reference[nameId].toString(), reference[indexId].toString() });

        // Each reference is looked up once against the old numbers. Two participants of the same
        // name that swap places 1 and 2 therefore swap their references too, with no number
        // changed twice.
        if (found != moved.end())
            retargeted.add ({ reference, found->second });
    };

    if (! moved.empty())
    {
        for (const auto& participant : list)
        {
            for (const auto& reference : participant.getChildWithName (brvn::ParticipantIds::PUBLISHER_REF_LIST))
                follow (reference, brvn::PublisherRefIds::name, brvn::PublisherRefIds::order_index);

            for (const auto& role : participant.getChildWithName (brvn::ParticipantIds::ROLE_LIST))
                follow (role.getChildWithName (brvn::StudioRefIds::STUDIO_REF),
                        brvn::StudioRefIds::name,
                        brvn::StudioRefIds::order_index);
        }
    }

    for (int i = 0; i < list.getNumChildren(); ++i)
    {
        auto node = list.getChild (i);
        const juce::String index (i + 1);

        // Numbers that already fit their place are not written, so an ordered list passes through
        // unchanged.
        if (node[brvn::ParticipantIds::order_index].toString() != index
            || ! node.hasProperty (brvn::ParticipantIds::order_index))
            node.setProperty (brvn::ParticipantIds::order_index, index, nullptr);
    }

    // References are written after the participants, so the number each one receives already
    // belongs to its target.
    for (auto& [reference, index] : retargeted)
    {
        auto node = reference;
        node.setProperty (brvn::StudioRefIds::order_index, index, nullptr);
    }
}

// Shows the editors whose participant has a fitting role. The filter is tried as a group name
// first, which compares role details, then as a meta category, and finally as a category itself.
// The text is kept in roleFilter, from which performParticipantSearch starts again.
void ParticipantController::applyRoleFilter (const juce::String& filter, bool relayout)
{
    const auto groupRoles = brvn::rin1p1::roles::getRolesForGroup (filter);

    if (! groupRoles.isEmpty())
    {
        juce::StringArray details;

        for (const auto& role : groupRoles)
            details.add (role.userFacingValue);

        for (auto* editor : editors)
            editor->setVisible (hasRoleWithDetail (editor->participant, details));
    }
    else
    {
        auto categories = brvn::rin1p1::roles::getCategoriesForMetaCategory (filter);

        // A filter that is no meta category is taken as the name of a single category.
        if (categories.isEmpty())
            categories.add (filter);

        for (auto* editor : editors)
            editor->setVisible (filter.isEmpty() || hasRoleOfCategory (editor->participant, categories));
    }

    roleFilter = filter;

    // Clearing the filter also restores the order of the editors; passing true keeps editors that
    // compare equal in their present order.
    if (filter.isEmpty() && editors.size() >= 2)
    {
        ParticipantEditor::IndexComparator comparator;
        editors.sort (comparator, true);
    }

    if (relayout)
        relayoutPage (true);
}

void ParticipantController::performParticipantSearch (const juce::String& text, bool relayout)
{
    // The filter is applied afresh because the previous search hid editors as well. Without this,
    // shortening the search text could not bring any of them back. The loop below then only
    // narrows what the filter lets through.
    applyRoleFilter (roleFilter, false);

    for (auto* editor : editors)
        if (editor->isVisible())
            editor->setVisible (brvn::valueTreeHelpers::hasPropertyContaining (editor->participant.tree, text, true));

    if (relayout)
        relayoutPage (false);
}

//==============================================================================
void ParticipantController::writeParticipantToLoadedRins (const brvn::Participant& participant,
                                                          juce::Component* alertComponent) const
{
    // Adds a copy of the participant to each other loaded file on disk. Files are handled one
    // after another, and those passed over are collected with a reason for one closing message.
    const auto shownPath = editorState.selectedRinFile.get();
    const brvn::ValueTreeObjectArray<brvn::RinFile> files (editorState.loadedRinFiles, nullptr);
    juce::StringArray leftAlone;
    int written = 0;

    for (const auto& entry : files.getObjects())
    {
        const juce::File file (entry.path.get());

        // The participant is in the shown document already, which Save writes.
        if (entry.path.get() == shownPath)
            continue;

        if (! file.existsAsFile())
        {
            leftAlone.add (file.getFileName() + " (it has not been saved yet)");
            continue;
        }

        // The file is read from disk at this point, so the participant is added to its present
        // content.
        auto result = brvn::RinXmlDecoder::decodeFile (file);

        // Writing back a file that did not decode, or whose unsupported roles the reader left
        // out, would lose what it held.
        if (! result.decoded || (result.warningFlags & brvn::RinDecodeResult::rolesRemoved) != 0)
        {
            leftAlone.add (file.getFileName() + " (it could not be read completely)");
            continue;
        }

        auto list = result.rin.participantList.tree;
        bool listed = false;

        // Adding the same person twice would leave two entries for one participant, so a file that
        // lists them already is passed over.
        for (const auto& node : list)
            listed = listed || brvn::Participant (node, nullptr).refersToSamePersonAs (participant);

        if (listed)
        {
            leftAlone.add (file.getFileName() + " (it lists this participant already)");
            continue;
        }

        // A ValueTree node can have only one parent, and the references below are rewritten to
        // suit each file, so each file gets its own copy.
        brvn::Participant copy (participant.tree.createCopy(), nullptr);
        // The copy goes to the end: in a file with three participants it becomes number 4.
        copy.order_index = juce::String (list.getNumChildren() + 1);

        // The references name participants by their place in this file: point them at this
        // file's studio or publisher of the same name, or at nobody.
        auto findByName = [&list] (const juce::String& name, bool publisher) -> juce::String
        {
            if (name.isEmpty())
                return {};

            for (int i = 0; i < list.getNumChildren(); ++i)
            {
                const brvn::Participant candidate (list.getChild (i), nullptr);

                // Name and kind must both fit, so a studio called like a publisher is not taken
                // for it. The first match wins, and its place in the list, not its stored number,
                // is returned.
                if (candidate.name.get() == name && (publisher ? candidate.isPublisher() : candidate.isStudio()))
                    return juce::String (i + 1);
            }

            return {};
        };

        for (auto reference : copy.publisherRefList.tree)
        {
            const auto target = findByName (reference[brvn::PublisherRefIds::name].toString(), true);

            // An empty target means that this file has nobody to refer to. Keeping the old number
            // would make the reference name whoever holds that place here.
            if (target.isEmpty())
                clearReference (reference, brvn::ParticipantPublisherRef::createDefault());
            else
                reference.setProperty (brvn::PublisherRefIds::order_index, target, nullptr);
        }

        for (auto role : copy.roleList.tree)
        {
            for (auto reference : role)
            {
                // A role may have children of other types, which stay as they were copied.
                if (! reference.hasType (brvn::StudioRefIds::STUDIO_REF))
                    continue;

                const auto target = findByName (reference[brvn::StudioRefIds::name].toString(), false);

                if (target.isEmpty())
                    clearReference (reference, brvn::ParticipantStudioRef::createDefault());
                else
                    reference.setProperty (brvn::StudioRefIds::order_index, target, nullptr);
            }
        }

        list.appendChild (copy.tree, nullptr);

        // A failed write ends the whole run: files written before it keep the participant, later
        // files are not tried, and the summary of unchanged files is not shown.
        if (! brvn::RinXmlEncoder::writeToFile (result.rin, file))
        {
            brvn::AlertWindow::alert ({ "Participant could not be added",
                                        "Make sure the files are not open in another program and try again",
                                        "OK",
                                        {},
                                        {} },
                                      alertComponent,
                                      alertComponent);
            return;
        }

        ++written;
    }

    // A run in which no file was passed over ends without a message. The count leaves out the
    // shown document.
    if (! leftAlone.isEmpty())
        brvn::AlertWindow::alert ({ "Some files were left unchanged",
                                    "The participant was added to " + juce::String (written)
                                        + (written == 1 ? " other file." : " other files.")
                                        + " These files were not changed:\n\n" + leftAlone.joinIntoString ("\n"),
                                    "OK",
                                    {},
                                    {} },
                                  alertComponent,
                                  alertComponent);
}

//==============================================================================
juce::StringArray ParticipantController::splitAliases (const juce::String& aliases)
{
    auto names = brvn::otherNames::split (aliases);
    names.removeEmptyStrings();
    return names;
}

// Tells whether a request has ended without its onFinished ever being due. The start methods use
// this to drop a pending flag that nothing else would clear, which would otherwise block further
// requests. A running thread gives false, as it may still finish normally.
bool ParticipantController::completionWillNotCome (const HttpRequestThread& thread)
{
    // A refused session posts none, and neither does a request whose user has signed out.
    return ! thread.isThreadRunning() && (thread.statusCode == 401 || ! thread.isForSignedInUser());
}

// Starts a look-up and returns whether it was started, not whether anybody was found. False means
// that an earlier look-up is still busy and this query was dropped.
bool ParticipantController::performCloudProfileLookup (const juce::String& query, bool inviteIfMissing)
{
    if (lookupPending && completionWillNotCome (cloudProfileThread))
        lookupPending = false;

    // Both checks are needed: the thread may have stopped while its completion is still to come,
    // and that completion reads the status, key and profile a new start would overwrite.
    if (lookupPending || cloudProfileThread.isThreadRunning())
        return false;

    // The query is kept as entered for onLookupUnanswered, while the key may be just the card
    // number found inside it.
    lookupQuery = query;
    cloudProfileThread.lookupKey =
        brvn::IdCardHelpers::containsIdCardNumber (query) ? brvn::IdCardHelpers::getIdCardNumber (query) : query;
    cloudProfileThread.onFinished = [this, inviteIfMissing] { cloudProfileLookupThreadFinished (inviteIfMissing); };
    lookupPending = true;
    cloudProfileThread.startThread (juce::Thread::Priority::low);
    return true;
}

void ParticipantController::cloudProfileLookupThreadFinished (bool inviteIfMissing)
{
    // Cleared before anything else, so that each early return below leaves the next look-up
    // possible.
    lookupPending = false;
    const auto status = cloudProfileThread.statusCode;
    const auto key = cloudProfileThread.lookupKey;
    const auto keyIsEmail = juce::URL::isProbablyAnEmailAddress (key);

    // A look-up that found no answer says why and adds nobody.
    const auto reportUnanswered = [this] (const juce::String& message)
    {
        brvn::AlertWindow::alert ({ "Profile search failed", message, "OK", {}, {} }, &container, &container);

        if (onLookupUnanswered)
            onLookupUnanswered (lookupQuery);
    };

    if (status == 0)
    {
        reportUnanswered (alertText::requests::failureMessage (cloudProfileThread.failure, noAnswerMessage));
        return;
    }

    // Only the service's own "nobody has that" leads to an invitation: a look-up that failed
    // (a page for an answer, the service's trouble, a reply cut off) adds nobody.
    if (const auto outcome = cloudProfileThread.outcome;
        outcome != brvn::RequestOutcome::succeeded && ! cloudProfileThread.wasRefusedByService())
    {
        const auto said = cloudProfileThread.serviceMessage;
        reportUnanswered (said.isNotEmpty() ? said
                                            : alertText::requests::outcomeMessage (
                                                alertText::requests::Request::profileLookUp, outcome));
        return;
    }

    // An invitation needs an e-mail address as key, a caller that asked for it and an idle
    // invitation thread. If one of these is missing, the participant is still added below, without
    // an invitation.
    if (status != 200 && keyIsEmail && inviteIfMissing && ! inviteUserThread.isThreadRunning())
    {
        inviteUserThread.email = key;
        inviteUserThread.artistName = editorState.editorRin.rin.recording.artist_name.get();
        inviteUserThread.onFinished = [this] { inviteUserThreadFinished(); };
        inviteUserThread.startThread (juce::Thread::Priority::low);
    }

    // When nobody was found this stays blank, so the user gets an empty participant to fill in,
    // carrying the e-mail address if that was the key.
    brvn::CloudProfile profile;

    if (status == 200)
    {
        profile = cloudProfileThread.profile;
        // The record shares its nodes with the thread's: the document gets a copy of its own.
        profile.participant = brvn::Participant (cloudProfileThread.profile.participant.tree.createCopy(), nullptr);
    }

    auto& participant = profile.participant;

    // The address searched for replaces whatever e-mail address the profile holds.
    // inviteUserThreadFinished later finds the editor by this address.
    if (keyIsEmail)
        participant.email = key;

    // A profile without a name takes one from its aliases. With two or more the user decides, a
    // single one becomes the name and leaves the aliases empty, and with none the name stays
    // empty.
    if (participant.name.get().isEmpty())
    {
        const auto names = splitAliases (participant.other_aliases.get());

        if (names.size() >= 2)
        {
            showProfileAliasChooser (profile);
            // Nothing is added yet: the chooser's callbacks carry on from here, on choice as well
            // as on cancel.
            return;
        }

        if (names.size() == 1)
        {
            participant.name = names[0];
            participant.other_aliases = juce::String();
        }
    }

    if (profile.associatedStudio.name.isNotEmpty() || ! profile.associatedPublishers.isEmpty())
    {
        showProfileAssociationChooser (profile);
        return;
    }

    addLookedUpParticipant (participant);
}

// Last step of each look-up that adds somebody. addingAssociations is true while a publisher or
// studio is appended and is cleared here before the append, so code that reads it during an append
// can tell the two cases apart. The number is asked for only now because those additions may have
// lengthened the list.
void ParticipantController::addLookedUpParticipant (brvn::Participant participant)
{
    addingAssociations = false;
    participant.order_index = nextOrderIndex();
    editorState.editorRin.rin.participantList.tree.appendChild (participant.tree, nullptr);
}

void ParticipantController::showProfileAliasChooser (const brvn::CloudProfile& profile)
{
    const auto names = splitAliases (profile.participant.other_aliases.get());
    aliasChooser = std::make_unique<ParticipantAliasChooser> (names);

    // The callbacks hold their own profile and names, since this method and its caller have
    // returned long before the user picks.
    aliasChooser->onAliasChosen = [this, profile, names] (const juce::String& chosen)
    {
        auto copy = profile;
        auto remaining = names;
        // The chosen name leaves the aliases: picking B from A, B and C gives the name B and the
        // aliases A and C.
        remaining.removeString (chosen);
        copy.participant.name = chosen;
        copy.participant.other_aliases = brvn::otherNames::join (remaining, ",");

        if (copy.associatedStudio.name.isNotEmpty() || ! copy.associatedPublishers.isEmpty())
            showProfileAssociationChooser (copy);
        else
            addLookedUpParticipant (copy.participant);

        deleteLater (&ParticipantController::aliasChooser);
    };

    aliasChooser->onCancel = [this, profile]
    {
        // Cancelling adds the participant without a name and with its aliases intact; publishers
        // and studio are then not offered.
        addLookedUpParticipant (profile.participant);
        deleteLater (&ParticipantController::aliasChooser);
    };

    aliasChooser->showOver (&container);
}

// Lets the user tick a publisher and a studio. Both ways out add the participant; cancelling
// merely adds it without these associations.
void ParticipantController::showProfileAssociationChooser (const brvn::CloudProfile& profile)
{
    associationChooser =
        std::make_unique<ParticipantAssociationChooser> (profile.associatedPublishers, profile.associatedStudio);

    associationChooser->onCancel = [this, profile]
    {
        addLookedUpParticipant (profile.participant);
        deleteLater (&ParticipantController::associationChooser);
    };

    associationChooser->onNext = [this, profile]
    {
        auto copy = profile;

        // Either selection is null when nothing was ticked. Publisher and studio are settled
        // before the participant is added, so its references already hold numbers of entries in
        // the list.
        if (auto* publisher = associationChooser->selectedPublisher.get())
            addPublisherAssociation (*publisher, copy);

        if (auto* studio = associationChooser->selectedStudio.get())
            addStudioAssociation (*studio, copy);

        addLookedUpParticipant (copy.participant);
        deleteLater (&ParticipantController::associationChooser);
    };

    associationChooser->showOver (&container);
}

// Makes the profile's participant refer to this publisher, using a publisher of the same name from
// the document or appending a new one. The profile's participant is not in the list yet and is
// changed directly.
void ParticipantController::addPublisherAssociation (const brvn::CloudProfile::AssociatedPublisher& publisher,
                                                     brvn::CloudProfile& profile)
{
    auto found =
        getParticipantIf (editorState, publisher.name, [] (const brvn::Participant& p) { return p.isPublisher(); });
    juce::String index;

    if (found.order_index.get().isEmpty())
    {
        brvn::Participant created (nullptr, false);
        created.order_index = nextOrderIndex();
        created.name = publisher.name;
        created.ipi_cae = publisher.ipi;
        created.rights_organization = publisher.pro;

        const auto& organisationRoles = brvn::rin1p1::roles::getRolesForCategory ("Organization");
        // The second role of the category is used; should the category hold fewer than two, a
        // default role takes its place instead of an access past the end.
        const auto role = organisationRoles.size() >= 2 ? organisationRoles[1] : brvn::RinParticipantRole();
        created.roleList.tree.appendChild (brvn::ParticipantRole (role.category, role.userFacingValue).tree, nullptr);

        index = created.order_index.get();
        // Set before the append, because listeners run during it.
        addingAssociations = true;
        editorState.editorRin.rin.participantList.tree.appendChild (created.tree, nullptr);
        // The participant takes over the publisher's rights organization only when the publisher
        // is new. With one already listed, the participant keeps its own.
        profile.participant.rights_organization = publisher.pro;
    }
    else
    {
        index = found.order_index.get();
    }

    profile.participant.publisherRefList.tree.appendChild (
        brvn::ParticipantPublisherRef (index, publisher.name, publisher.split).tree, nullptr);
}

// Works like addPublisherAssociation, but a studio is referred to from the participant's roles. A
// new studio is given the picked session type, or Production if none was picked.
void ParticipantController::addStudioAssociation (const brvn::CloudProfile::AssociatedStudio& studio,
                                                  brvn::CloudProfile& profile)
{
    auto found = getParticipantIf (editorState, studio.name, [] (const brvn::Participant& p) { return p.isStudio(); });
    juce::String index, sessionType;

    if (found.order_index.get().isEmpty())
    {
        sessionType = studio.sessionType.isNotEmpty() ? studio.sessionType : juce::String ("Production");

        brvn::Participant created (nullptr, false);
        created.order_index = nextOrderIndex();
        created.name = studio.name;
        created.country = studio.country;
        created.roleList.tree.appendChild (brvn::ParticipantRole ("Studio", sessionType).tree, nullptr);

        index = created.order_index.get();
        addingAssociations = true;
        editorState.editorRin.rin.participantList.tree.appendChild (created.tree, nullptr);
    }
    else
    {
        index = found.order_index.get();
        // The user's pick comes first. Without one, the listed studio's own Studio roles supply
        // the type, and the first that is not empty wins.
        sessionType = studio.sessionType;

        if (sessionType.isEmpty())
            for (const auto& role : found.roleList.tree)
                if (role[brvn::RoleIds::category].toString() == "Studio" && sessionType.isEmpty())
                    sessionType = role[brvn::RoleIds::detail].toString();
    }

    const brvn::ParticipantStudioRef reference (index, studio.name, sessionType);

    // The reference goes into each role the participant has, replacing the properties of a studio
    // reference already there. A participant without roles receives none.
    for (auto role : profile.participant.roleList.tree)
    {
        auto studioRef = role.getChildWithName (brvn::StudioRefIds::STUDIO_REF);

        if (! studioRef.isValid())
        {
            studioRef = brvn::ParticipantStudioRef::createDefault();
            role.appendChild (studioRef, nullptr);
        }

        studioRef.copyPropertiesFrom (reference.tree, nullptr);
    }
}

void ParticipantController::inviteUserThreadFinished()
{
    // A status other than 200 counts as not sent, including 0 when no answer came.
    const auto type =
        inviteUserThread.statusCode == 200 ? ParticipantBadgeType::inviteSent : ParticipantBadgeType::inviteNotSent;

    // The badge appears in open editors that show the invited address. If there is none when the
    // answer arrives, for instance because a chooser is still open, nothing is shown.
    for (auto* editor : editors)
        if (editor->participant.email.get() == inviteUserThread.email && ! editor->isCollapsed()
            && editor->expandedEditor != nullptr)
            editor->expandedEditor->showBadge (type);
}

//==============================================================================
void ParticipantController::promptForUrlAndLoadParticipant (ParticipantEditor& editor)
{
    urlPopover = std::make_unique<brvn::ParticipantURLPopover>();
    // The editor may be deleted while the popover is open; OK then just closes the popover.
    juce::Component::SafePointer<ParticipantEditor> safeEditor (&editor);

    urlPopover->cancelButton->onClick = [this] { deleteLater (&ParticipantController::urlPopover); };
    urlPopover->okButton->onClick = [this, safeEditor]
    {
        if (safeEditor != nullptr)
            loadParticipantFromUrl (safeEditor->participant, urlPopover->editor->getText(), safeEditor.getComponent());

        deleteLater (&ParticipantController::urlPopover);
    };

    urlPopover->showOver (&container);
}

void ParticipantController::loadParticipantFromUrl (brvn::Participant& participant,
                                                    const juce::String& url,
                                                    juce::Component* component)
{
    if (! juce::URL::isProbablyAWebsiteURL (url))
    {
        brvn::AlertWindow::alert (
            { "Invalid URL", "A valid Mirola URL must be entered.", "OK", {}, {} }, component, component);
        return;
    }

    // Frees the flag after a request that ended without a completion, as performCloudProfileLookup
    // does for its own.
    if (urlRequestPending && completionWillNotCome (participantFromUrlThread))
        urlRequestPending = false;

    // A second request during a running one is dropped without a message; its address must not
    // replace the one in use.
    if (urlRequestPending || participantFromUrlThread.isThreadRunning())
        return;

    participantFromUrlThread.url = juce::URL (url);
    // The two captures answer different questions: the component pointer turns null once the row
    // is gone, while target keeps the participant's node alive and is what gets filled in.
    juce::Component::SafePointer<juce::Component> safeComponent (component);
    const brvn::Participant target (participant.tree, nullptr);
    participantFromUrlThread.onFinished = [this, safeComponent, target]
    { participantFromUrlThreadFinished (safeComponent, target); };
    urlRequestPending = true;
    participantFromUrlThread.startThread (juce::Thread::Priority::low);
}

void ParticipantController::participantFromUrlThreadFinished (juce::Component::SafePointer<juce::Component> component,
                                                              brvn::Participant participant)
{
    // Cleared ahead of the early returns, so that another address can be tried after a failure.
    urlRequestPending = false;

    // The participant's row has gone (deleted, or another file shown): there is nothing to fill.
    if (component == nullptr)
        return;

    const auto status = participantFromUrlThread.statusCode;

    // Status 0 means that no answer came and is explained by the kind of failure; other statuses
    // are reported as no public profile at the address.
    if (status != 200)
    {
        brvn::AlertWindow::alert (
            { "Profile could not be loaded",
              status == 0 ? alertText::requests::failureMessage (participantFromUrlThread.failure, noAnswerMessage)
                          : juce::String ("No public profile was found at this address."),
              "OK",
              {},
              {} },
            component.getComponent(),
            component.getComponent());
        return;
    }

    // An answer that is no profile fills in nothing and says so.
    if (const auto outcome = participantFromUrlThread.outcome; outcome != brvn::RequestOutcome::succeeded)
    {
        brvn::AlertWindow::alert (
            { "Profile could not be loaded",
              alertText::requests::outcomeMessage (alertText::requests::Request::profileLookUp, outcome),
              "OK",
              {},
              {} },
            component.getComponent(),
            component.getComponent());
        return;
    }

    // The profile fills in what it knows; the roles chosen for this recording, the studio and
    // publisher references and every other field the user entered stay as they are.
    participantFromUrlThread.fillIn (participant);
}

//==============================================================================
void ParticipantController::promptForFileAndImportParticipants() const
{
    // Imports the participants of one chosen RIN file in this order: read them out, decide each
    // one's final place, redirect the references, merge missing roles, append the rest. The
    // references have to come before the last two steps, which put those nodes or copies of them
    // into the shown list.
    const auto chosen = brvn::RinFileChooser::promptForSelection ("Select RIN File", false);

    if (chosen.isEmpty())
    {
        relayoutPage (false);
        return;
    }

    const auto file = chosen.getFirst();
    auto result = brvn::RinXmlDecoder::decodeFile (file);

    if (! result.decoded)
    {
        brvn::AlertWindow::alert ({ "Could not import participants",
                                    alertText::rinFiles::couldNotReadMessage ({ file.getFileName(), result.refusal }),
                                    "OK",
                                    {},
                                    {} },
                                  &container,
                                  &container);
        return;
    }

    auto shownList = editorState.editorRin.rin.participantList.tree;
    // Taken before anything is appended: the final numbers of new participants count on from it.
    const auto existingCount = shownList.getNumChildren();

    juce::Array<brvn::Participant> read;

    // The nodes are collected first and detached in a second loop, since removing children while
    // walking over them would skip some. They must have no parent before they can join the shown
    // list.
    for (const auto& node : result.rin.participantList.tree)
        read.add (brvn::Participant (node, nullptr));

    for (auto& p : read)
        result.rin.participantList.tree.removeChild (p.tree, nullptr);

    // Where one read participant ends up. With three shown participants, a file holding A, B and
    // C, and A being the second one shown, the final indices are 2 for A, 4 for B and 5 for C.
    struct Placement
    {
        brvn::Participant source;
        juce::String oldIndex, finalIndex;
        int mergedInto = -1; // child index in the shown list, or -1 when appended
    };

    juce::Array<Placement> placements;
    int appended = 0;

    // Merge: a read participant who is someone of the shown document completes that
    // participant; every other one is appended behind the shown participants.
    for (auto& p : read)
    {
        Placement placement { p, p.order_index.get(), {}, -1 };

        // Only participants shown before the import are compared, and the first match wins. Two
        // entries of the file that mean the same new person are therefore both appended.
        for (int i = 0; i < existingCount; ++i)
        {
            const brvn::Participant q (shownList.getChild (i), nullptr);

            if (q.refersToSamePersonAs (p))
            {
                brvn::valueTreeHelpers::copyPropertiesWithoutOverwriting (p.tree, q.tree, nullptr);
                placement.mergedInto = i;
                // The list numbers its participants by their place.
                placement.finalIndex = juce::String (i + 1);
                break;
            }
        }

        // The counter is raised before use, so the first new participant gets the number after the
        // last shown one.
        if (placement.mergedInto < 0)
            placement.finalIndex = juce::String (existingCount + ++appended);

        placements.add (placement);
    }

    // References name their participant by its index in the file: they follow it to its
    // final place (the list renumbers by position on every addition).
    auto targetOf = [&placements, &shownList] (const juce::String& name, const juce::String& index, bool publisher)
    {
        for (auto& placement : placements)
        {
            const auto target = placement.mergedInto >= 0
                                    ? brvn::Participant (shownList.getChild (placement.mergedInto), nullptr)
                                    : placement.source;

            // Name, number and kind must agree with the entry in the file. The kind may come from
            // either side of a merge, because roles of the read participant are not copied to the
            // shown one until later.
            if (placement.source.name.get() == name && leadingIndexText (placement.oldIndex) == leadingIndexText (index)
                && (publisher ? target.isPublisher() || placement.source.isPublisher()
                              : target.isStudio() || placement.source.isStudio()))
                return placement.finalIndex;
        }

        return juce::String();
    };

    for (auto& placement : placements)
    {
        for (auto reference : placement.source.publisherRefList.tree)
        {
            const auto target = targetOf (reference[brvn::PublisherRefIds::name].toString(),
                                          reference[brvn::PublisherRefIds::order_index].toString(),
                                          true);

            // A reference that fits nobody in the file keeps its number. In the example of
            // Placement, a reference to C with number 3 becomes 5.
            if (target.isNotEmpty())
                reference.setProperty (brvn::PublisherRefIds::order_index, target, nullptr);
        }

        for (auto role : placement.source.roleList.tree)
        {
            auto reference = role.getChildWithName (brvn::StudioRefIds::STUDIO_REF);

            if (! reference.isValid())
                continue;

            const auto target = targetOf (reference[brvn::StudioRefIds::name].toString(),
                                          reference[brvn::StudioRefIds::order_index].toString(),
                                          false);

            if (target.isNotEmpty())
                reference.setProperty (brvn::StudioRefIds::order_index, target, nullptr);
        }
    }

    // The missing roles of merged participants, then the new participants in file order.
    for (auto& placement : placements)
    {
        if (placement.mergedInto < 0)
            continue;

        auto q = shownList.getChild (placement.mergedInto).getChildWithName (brvn::ParticipantIds::ROLE_LIST);
        juce::StringArray pairs;

        // Two roles count as the same when both detail and studio name agree, so one role held at
        // two studios stays two entries. A role without a studio reference yields an empty studio
        // name.
        for (const auto& role : q)
            pairs.add (role[brvn::RoleIds::detail].toString() + "\n"
                       + role.getChildWithName (brvn::StudioRefIds::STUDIO_REF)[brvn::StudioRefIds::name].toString());

        const auto hadRoles = q.getNumChildren() > 0;

        for (const auto& role : placement.source.roleList.tree)
        {
            const auto pair =
                role[brvn::RoleIds::detail].toString() + "\n"
                + role.getChildWithName (brvn::StudioRefIds::STUDIO_REF)[brvn::StudioRefIds::name].toString();

            // The role still belongs to the read participant's tree, so a copy is added. Its
            // studio reference already carries the final number.
            if (! hadRoles || ! pairs.contains (pair))
                q.appendChild (role.createCopy(), nullptr);
        }
    }

    for (auto& placement : placements)
    {
        if (placement.mergedInto >= 0)
            continue;

        // Appending in file order makes each number equal the place it describes: with three
        // shown, the first new participant is number 4 and the fourth child. Renumbering by place
        // therefore has nothing to move.
        placement.source.order_index = placement.finalIndex;
        shownList.appendChild (placement.source.tree, nullptr);
    }

    relayoutPage (false);
}
