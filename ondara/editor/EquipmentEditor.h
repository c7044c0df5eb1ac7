#pragma once

#include "TextBindings.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** One equipment item: its name field and a delete button. The row edits the node directly;
    deleting removes the node, and the list then removes the row. */
class EquipmentEditor : public brvn::ViewportChild
{
public:
    explicit EquipmentEditor (const brvn::Equipment& equipment);
    ~EquipmentEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    brvn::Equipment equipment;
    brvn::EditorWithLabel<brvn::MirolaTextEditor> nameField { "Equipment Name",
                                                              120,
                                                              brvn::LabelJustification::left,
                                                              false,
                                                              false };
    brvn::SvgButton deleteButton { brvn::iconData::TrashDark_svg,
                                   brvn::iconData::TrashDarkOver_svg,
                                   brvn::iconData::TrashDarkDown_svg };

private:
    TextBindings textBindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EquipmentEditor)
};

/** The equipment tab: one row per child of the document's equipment list, in child order. It
    stays bound to the same list node; showing another file replaces the node's children, one
    callback each, and the rows follow. */
class EquipmentEditorContainer : public brvn::ViewportChild, private juce::ValueTree::Listener
{
public:
    explicit EquipmentEditorContainer (const brvn::ValueTreeObjectArray<brvn::Equipment>& equipmentList);
    ~EquipmentEditorContainer() override;

    /** The strip above the list with "Add Equipment", which appends an empty item. */
    class HeaderComponent : public juce::Component
    {
    public:
        explicit HeaderComponent (brvn::ValueTreeObjectArray<brvn::Equipment>& equipmentList);
        ~HeaderComponent() override;

        void paint (juce::Graphics& g) override;
        void resized() override;

        brvn::ValueTreeObjectArray<brvn::Equipment>& list;
        brvn::SvgWithLabel addButton { "Add Equipment",
                                       brvn::iconData::PlusButton_svg,
                                       brvn::iconData::PlusButtonOver_svg,
                                       brvn::iconData::PlusButton_svg,
                                       50 };

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderComponent)
    };

    void addNewEquipmentEditor (const juce::ValueTree& child);

    /** Lets the page around the nearest viewport read the new height, then lays the rows out. */
    void updateLayout();

    int getDesiredHeight() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::ValueTree listNode;
    juce::UndoManager* undoManager = nullptr;
    juce::OwnedArray<EquipmentEditor> rows;

private:
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EquipmentEditorContainer)
};
