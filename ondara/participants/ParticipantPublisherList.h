#pragma once

#include "ParticipantIds.h"
#include "editor/TextBindings.h"

/** One publisher of a songwriter: the publisher, chosen among the document's publishers (or
    "Create New Publisher"), and the writer's share with it. */
class PublisherField : public brvn::DynamicField, public juce::ValueTree::Listener
{
public:
    PublisherField (const juce::ValueTree& referenceTree,
                    juce::UndoManager* undoManager,
                    brvn::ValueTreeObjectArray<brvn::RoleReferenceItem>& publisherItems,
                    bool deletable);
    ~PublisherField() override;

    void setSubcomponentBounds (juce::Rectangle<int>& area) override;

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** Refills the box from the publisher items, keeping the chosen publisher selected. */
    void rebuildItems();

    std::function<void()> onCreateNewPublisher;

    brvn::ParticipantPublisherRef reference;
    brvn::ResettableComboBox publisherBox { "None" };
    brvn::PercentField splitField { { 0.0, 100.0 } };
    brvn::ValueTreeObjectArray<brvn::RoleReferenceItem>& publisherItems;

private:
    void publisherChosen();

    juce::ValueTree publisherItemsTree;
    TextBindings textBindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PublisherField)
};

/** The publisher rows of one participant, one per "PUBLISHER_REF" child of its
    "PUBLISHER_REF_LIST", following the list node. */
class ParticipantPublisherList : public brvn::ViewportChild, public juce::ValueTree::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A row asked for a new publisher for this participant (a record over its node). */
        virtual void createNewPublisherFor (brvn::Participant participant) = 0;
    };

    ParticipantPublisherList (const juce::ValueTree& publisherListTree,
                              juce::UndoManager* undoManager,
                              brvn::ValueTreeObjectArray<brvn::RoleReferenceItem>& publisherItems,
                              int rowHeight = 24,
                              int rowGap = 15);
    ~ParticipantPublisherList() override;

    void resized() override;
    int getDesiredHeight() override;

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    void addNewPublisherField (juce::ValueTree& reference);

    std::function<void()> onPublishersChanged;

    juce::ValueTree listTree;
    juce::UndoManager* undoManager = nullptr;
    brvn::ValueTreeObjectArray<brvn::RoleReferenceItem>& publisherItems;
    juce::OwnedArray<PublisherField> rows;
    const int rowHeight;
    const int rowGap;
    Listener* listener = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantPublisherList)
};
