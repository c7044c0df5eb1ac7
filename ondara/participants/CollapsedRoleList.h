#pragma once

#include "ParticipantIds.h"

/** A titled list of the names a participant refers to ("Studios", "Publishers"), with a
    warning in place of the names while there are none. It follows the node it watches. */
class CollapsedReferenceList : public brvn::ViewportChild, public juce::ValueTree::Listener
{
public:
    /** The warning icon and its text. */
    class EmptyListAlertComponent : public juce::Component
    {
    public:
        EmptyListAlertComponent (const juce::String& svgText, const juce::String& text);
        ~EmptyListAlertComponent() override;

        void paint (juce::Graphics& g) override;

        std::unique_ptr<juce::Drawable> icon;
        juce::String text;
    };

    CollapsedReferenceList (const juce::String& title, juce::ValueTree& watchedTree);
    ~CollapsedReferenceList() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    virtual juce::StringArray getReferenceNames() = 0;

    /** The height a list of so many names takes (the warning's where there are none). */
    static int heightFor (int numNames) { return numNames == 0 ? 50 : 20 * numNames + 30; }

    /** Takes the names again and shows the warning while there are none. */
    void refresh();

    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { refresh(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { refresh(); }
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { refresh(); }

    juce::ValueTree& watchedTree;
    std::unique_ptr<EmptyListAlertComponent> emptyListAlert;
    juce::String title;
    juce::StringArray referenceNames;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CollapsedReferenceList)
};

/** The studios of an engineer's roles: "name (session type)", each once. */
class CollapsedStudioList : public CollapsedReferenceList
{
public:
    CollapsedStudioList (brvn::Participant& participant);
    juce::StringArray getReferenceNames() override;

    /** The names of the roles' studios, as the list shows them, read from the role list's node. */
    static juce::StringArray namesOf (const juce::ValueTree& roleList);

    brvn::Participant* participant;
};

/** The publishers of a songwriter, each once. */
class CollapsedPublisherList : public CollapsedReferenceList
{
public:
    CollapsedPublisherList (brvn::Participant& participant);
    juce::StringArray getReferenceNames() override;

    /** The publishers' names, as the list shows them, read from the reference list's node. */
    static juce::StringArray namesOf (const juce::ValueTree& publisherRefList);

    brvn::Participant* participant;
};

/** A participant's roles, one line each, and under them the studios or publishers that its
    roles call for. */
class CollapsedRoleList : public brvn::ViewportChild, public juce::ValueTree::Listener
{
public:
    explicit CollapsedRoleList (const brvn::Participant& participant);
    ~CollapsedRoleList() override;

    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void addNewRoleLabel (juce::ValueTree& roleNode);

    /** The height the list of this participant has once built, read from its nodes alone: what
        a row that is not built yet takes on the page. */
    static int desiredHeightFor (const brvn::Participant& participant);

    /** Whether a participant's roles call for the publisher list and the studio list. */
    struct ReferenceListsNeeded
    {
        bool publishers = false, studios = false;
    };

    static ReferenceListsNeeded referenceListsNeededFor (const juce::ValueTree& roleList);

    /** A row per role, then each reference list shown (its height; 0 where it is not) below a
        gap: the built list's height and the one read from the nodes alike. */
    static int heightOf (int numRoles, int publisherListHeight, int studioListHeight);

    /** Makes the publisher list exist while a role is a songwriter's, the studio list while a
        role is an engineer's. */
    void updateReferenceListVisibility();

    brvn::Participant participant;
    juce::ValueTree roleListTree;
    juce::OwnedArray<brvn::Label> roleLabels;
    static constexpr int rowHeight = 20;
    std::unique_ptr<CollapsedPublisherList> publisherList;
    std::unique_ptr<CollapsedStudioList> studioList;

private:
    void askParentToLayOut();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CollapsedRoleList)
};
