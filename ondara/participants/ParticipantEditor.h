#pragma once

#include "CollapsedParticipantEditor.h"
#include "ExpandedParticipantEditor.h"

/** One row of the participant list: a participant of the shown document, shown as its one-line
    summary or as its full form. Both views edit the document directly. The row is what the
    grip of the summary drags; the list fills the callbacks. The saved-profile actions of the
    form (save as profile, delete a profile, fill from a profile) are carried out here.

    A row of a long list can stand without its views (setBuiltOnDemand): it keeps its place and
    its height, read from its nodes, and the list builds its summary when it comes near the
    screen (buildViews) and takes the views back when it is far again (releaseViews). */
class ParticipantEditor : public brvn::DraggableComponent, private juce::ValueTree::Listener
{
public:
    ParticipantEditor (const juce::ValueTree& participantNode,
                       brvn::RoleReferenceItemManager& manager,
                       brvn::LocalProfileManager& localProfiles);
    ~ParticipantEditor() override;

    /** Shows the summary or the form (building the form on first use), then lays out. */
    void setCollapsed (bool shouldBeCollapsed);
    bool isCollapsed() const { return collapsed; }

    /** The summary is built only when the list asks for it (buildViews), not with the row. */
    void setBuiltOnDemand();

    /** Builds the view the row shows (the summary of a collapsed row) when it is missing. */
    void buildViews();

    /** Deletes the summary and a collapsed row's form where nothing on them is in use (the
        focus, a press or drag, a dialog, a badge on its way out); false where they stay. */
    bool releaseViews();

    /** True while the summary or the form exists. */
    bool hasViews() const noexcept { return collapsedEditor != nullptr || expandedEditor != nullptr; }

    /** Whether the summary's grip may reorder the list, now and once the summary is built. */
    void setDragEnabled (bool shouldBeEnabled);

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
    void buildSummary();

    // Any change below the participant's node can change the height of its summary.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { summaryHeight = -1; }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { summaryHeight = -1; }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { summaryHeight = -1; }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { summaryHeight = -1; }

    int summaryHeight = -1; ///< read from the nodes while the summary is not built, -1 until then
    bool collapsed = true, builtOnDemand = false, dragEnabled = true;
    const bool shaded;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ParticipantEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantEditor)
};
