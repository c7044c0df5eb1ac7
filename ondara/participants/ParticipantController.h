#pragma once

#include "CloudProfileThreads.h"
#include "ParticipantAliasChooser.h"
#include "ParticipantAssociationChooser.h"
#include "ParticipantEditor.h"
#include "editor/EditorState.h"

/** The participant list's operations on the shown document: adding participants, writing one
    into every loaded file, the role filter, the search and the order indexes, the cloud profile
    look-up with its choosers and invitation, loading a participant from a profile address, and
    the import from another RIN file. The list container owns it. Message thread only; the three
    requests run on their own threads, owned here, and their completions never outlive it. */
class ParticipantController
{
public:
    using Editors = juce::OwnedArray<ParticipantEditor, juce::DummyCriticalSection>;

    ParticipantController (brvn::ViewportChild& container, EditorState& editorState, Editors& editors);
    ~ParticipantController();

    /** Appends the participant's own node, numbered after the current rows. */
    void addNewParticipant (brvn::Participant participant);

    /** Appends a copy of the participant to every other loaded file that can be read safely and
        does not list the person yet, then names the files left alone. Stops at the first file
        that cannot be written. */
    void writeParticipantToLoadedRins (const brvn::Participant& participant, juce::Component* alertComponent) const;

    void applyRoleFilter (const juce::String& filter, bool relayout);
    void performParticipantSearch (const juce::String& text, bool relayout);
    void updateParticipantOrderIndices() const;

    /** Numbers the participants of a list by their places, from 1, and points the publisher
        and studio references of those that moved at their new places. Nothing changes in a
        list numbered so already. */
    static void updateOrderIndices (juce::ValueTree list);

    /** Starts a look-up of the card number in the query, or of the query itself. False (and
        nothing started) while the previous look-up is still under way. */
    bool performCloudProfileLookup (const juce::String& query, bool inviteIfMissing);
    void cloudProfileLookupThreadFinished (bool inviteIfMissing);
    void showProfileAliasChooser (const brvn::CloudProfile& profile);
    void showProfileAssociationChooser (const brvn::CloudProfile& profile);
    void addPublisherAssociation (const brvn::CloudProfile::AssociatedPublisher& publisher,
                                  brvn::CloudProfile& profile);
    void addStudioAssociation (const brvn::CloudProfile::AssociatedStudio& studio, brvn::CloudProfile& profile);

    void promptForUrlAndLoadParticipant (ParticipantEditor& editor);
    /** Checks the address and asks for the public profile, which fills in the participant's
        name and identifiers where it holds them; the component is the participant's editor, and
        nothing is changed once it has gone. */
    void loadParticipantFromUrl (brvn::Participant& participant, const juce::String& url, juce::Component* component);

    void promptForFileAndImportParticipants() const;

    /** The names a profile's other_aliases offers to credit the participant under: the names
        the text holds (as every reader of other names splits it), without empty ones. */
    static juce::StringArray splitAliases (const juce::String& aliases);

    /** Called when a look-up got no answer at all, with the text that was looked up. */
    std::function<void (const juce::String& query)> onLookupUnanswered;

    brvn::ViewportChild& container;
    EditorState& editorState;
    Editors& editors;
    brvn::OwnedRequest<GetParticipantFromURLThread> participantFromUrlThread;
    brvn::OwnedRequest<GetCloudProfileThread> cloudProfileThread;
    brvn::OwnedRequest<InviteUserThread> inviteUserThread;
    juce::String roleFilter;
    std::unique_ptr<ParticipantAliasChooser> aliasChooser;
    std::unique_ptr<ParticipantAssociationChooser> associationChooser;
    std::unique_ptr<brvn::ParticipantURLPopover> urlPopover;
    bool addingAssociations = false;

private:
    /** A request of the page that has ended without a completion to come (the flag that waits
        for it can go). */
    static bool completionWillNotCome (const HttpRequestThread& thread);
    void relayoutPage (bool scrollToTop) const;
    void addLookedUpParticipant (brvn::Participant participant);
    void inviteUserThreadFinished();
    void participantFromUrlThreadFinished (juce::Component::SafePointer<juce::Component> component,
                                           brvn::Participant participant);
    juce::String nextOrderIndex() const { return juce::String (editors.size() + 1); }

    /** Deletes a pop-up once the click that closes it has returned. */
    template <class PopUp>
    void deleteLater (std::unique_ptr<PopUp> ParticipantController::*slot);

    bool lookupPending = false, urlRequestPending = false;
    juce::String lookupQuery;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ParticipantController)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantController)
};

/** The first participant of the shown document, in list order, that passes the test and has
    exactly this name; a new participant outside any list (empty order index) when none does. */
brvn::Participant getParticipantIf (EditorState& editorState,
                                    const juce::String& name,
                                    const std::function<bool (const brvn::Participant&)>& predicate);
