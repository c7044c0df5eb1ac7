#pragma once

#include "CollapsedParticipantEditor.h"
#include "ExpandedParticipantEditor.h"

/** One row of the participant list: a participant of the shown document, shown as its one-line
    summary or as its full form. Both views edit the document directly. The row is what the
    grip of the summary drags; the list fills the callbacks. The saved-profile actions of the
    form (save as profile, delete a profile, fill from a profile) are carried out here. */
class ParticipantEditor : public brvn::DraggableComponent
{
public:
    ParticipantEditor (const juce::ValueTree& participantNode,
                       brvn::RoleReferenceItemManager& manager,
                       brvn::LocalProfileManager& localProfiles);
    ~ParticipantEditor() override;

    /** Shows the summary or the form (building the form on first use), then lays out. */
    void setCollapsed (bool shouldBeCollapsed);
    bool isCollapsed() const { return collapsedEditor->isVisible(); }

    /** Builds the form, hidden, when it does not exist yet (the list does this in the background). */
    void createExpandedEditorIfNeeded();

    void setCollapsedEditorCallbacks();
    void setExpandedEditorCallbacks();

    /** "Save As Profile": asks for the name, proposing the participant's own. */
    void showProfilePopover();
    /** "OK" in the name prompt: saves the participant as a local profile. */
    void addNewProfile();
    /** "Delete Selected Profile". */
    void deleteSelectedProfile();
    /** A saved profile chosen in the form: every field and list from it, the place kept. */
    void fillFromProfile (const brvn::LocalProfile& profile);

    void resized() override;
    int getDesiredHeight() override;

    struct NameComparator
    {
        explicit NameComparator (bool sortAscending) : ascending (sortAscending) {}
        int compareElements (const ParticipantEditor* a, const ParticipantEditor* b) const;
        bool ascending = true;
    };

    struct IndexComparator
    {
        static int compareElements (const ParticipantEditor* a, const ParticipantEditor* b);
    };

    std::function<void()> onDeleteRequested;
    std::function<void()> onAddToAllLoadedRins;
    std::function<void (ParticipantEditor&)> onLoadFromUrl;
    std::function<void()> onCollapsedStateChanged;
    std::function<void()> onLayoutChanged;

    brvn::Participant participant;
    brvn::RoleReferenceItemManager& roleReferenceItemManager;
    brvn::LocalProfileManager& localProfileManager;
    std::unique_ptr<CollapsedParticipantEditor> collapsedEditor;
    std::unique_ptr<ExpandedParticipantEditor> expandedEditor;
    std::unique_ptr<brvn::ProfilePopover> profilePopover;

private:
    void placeProfilePopover();

    JUCE_DECLARE_WEAK_REFERENCEABLE (ParticipantEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantEditor)
};
