#pragma once

#include "ParticipantIds.h"

/** One role of a participant: the catalogue picker ("Role") and the studio it was performed in
    ("Studio"), chosen among the document's studios, or "Create New Studio". The first row's
    button adds a role, every other row's button removes its own. */
class ParticipantRoleEditor : public juce::Component, public juce::ValueTree::Listener
{
public:
    ParticipantRoleEditor (const juce::ValueTree& roleTree,
                           juce::UndoManager* undoManager,
                           brvn::ValueTreeObjectArray<brvn::RoleReferenceItem>& studioItems,
                           bool deletable);
    ~ParticipantRoleEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** Refills the studio box from the studio items, keeping the chosen studio selected. */
    void rebuildStudioItems();

    /** A studio item as the box lists it: "name (role)". */
    static juce::String studioItemText (const juce::String& name, const juce::String& role);

    std::function<void()> onAddRemoveClicked;
    std::function<void()> onCreateNewStudio;

    brvn::ParticipantRole role;
    brvn::ValueTreeObjectArray<brvn::RoleReferenceItem>& studioItems;

    brvn::Labeled<brvn::SearchableRoleBox, brvn::Label, juce::Component> roleField;
    brvn::Labeled<brvn::ComboBox, brvn::Label, juce::Component> studioField;
    std::unique_ptr<juce::Button> addRemoveButton;

    class Theme : public brvn::LightTheme
    {
    public:
        Theme();
        ~Theme() override = default;
    };

    Theme theme;

private:
    void studioChosen();

    juce::ValueTree studioItemsTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantRoleEditor)
};

/** The role rows of one participant, one per "ROLE" child of its "ROLE_LIST", following the
    list node as roles are added and removed. */
class ParticipantRoleList : public brvn::ViewportChild, public juce::ValueTree::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A row asked for a new studio for this role (a record over the role's node). */
        virtual void createNewStudioFor (brvn::ParticipantRole role) = 0;
    };

    ParticipantRoleList (const juce::ValueTree& roleListTree,
                         juce::UndoManager* undoManager,
                         brvn::ValueTreeObjectArray<brvn::RoleReferenceItem>& studioItems);
    ~ParticipantRoleList() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    void addNewRoleField (juce::ValueTree& roleTree);

    static constexpr int rowHeight = 73;

    std::function<void()> onRolesChanged;
    std::function<void (const juce::String&)> onRoleCategoryChanged;

    /** Asked before a role of another category that the user picked is written: false leaves
        the row's role as it was. Unset, every choice is written. */
    std::function<bool (const juce::String& category)> canChangeCategoryTo;

    juce::ValueTree roleListTree;
    juce::UndoManager* undoManager = nullptr;
    juce::OwnedArray<ParticipantRoleEditor> roleEditors;
    brvn::ValueTreeObjectArray<brvn::RoleReferenceItem>& studioItems;
    int rowGap = 5;
    Listener* listener = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantRoleList)
};
