/*
 * Keeps a column of row editors in step with the equipment list's ValueTree. The add and delete
 * buttons change the tree and never touch the rows; the container listens to the list node and
 * creates or destroys rows from its callbacks. A row count change alters the wanted height, so
 * both paths end in updateLayout().
 */
#include "EquipmentEditor.h"

EquipmentEditor::EquipmentEditor (const brvn::Equipment& item)
    : brvn::ViewportChild ("EquipmentEditor"), equipment (item)
{
    addAndMakeVisible (nameField);
    addAndMakeVisible (deleteButton);

    deleteButton.onClick = [this]
    {
        // The list removes this row when it hears of the removal: nothing here may be used after.
        auto node = equipment.tree;
        auto parent = node.getParent();

        // A node without a parent is in no list, so there is nothing to remove.
        if (parent.isValid())
            parent.removeChild (node, equipment.undoManager);
    };

    textBindings.bind (*nameField.editor, equipment.tree, brvn::EquipmentIds::name, equipment.undoManager);
    setOpaque (true);
}

EquipmentEditor::~EquipmentEditor() = default;

void EquipmentEditor::paint (juce::Graphics& g) { g.fillAll (juce::Colours::white); }

void EquipmentEditor::resized()
{
    const juce::Rectangle<int> area (12, 12, juce::jmax (0, getWidth() - 24), juce::jmax (0, getHeight() - 24));
    // The button gets the last 51 pixels: a row 960 wide has 936 inside, so the field takes 885
    // and the button starts at 897. Below 51 the field shrinks to 0 and the button takes what is
    // left.
    const auto fieldWidth = juce::jlimit (0, area.getWidth(), area.getWidth() - 51);
    nameField.setBounds (12, 12, fieldWidth, area.getHeight());
    deleteButton.setBounds (12 + fieldWidth, 12, area.getWidth() - fieldWidth, area.getHeight());
}

//==============================================================================
EquipmentEditorContainer::HeaderComponent::HeaderComponent (brvn::ValueTreeObjectArray<brvn::Equipment>& equipmentList)
    : list (equipmentList)
{
    addAndMakeVisible (addButton);
    addButton.onClick = [this]
    {
        const brvn::Equipment item (nullptr);
        // Adding goes through the list's undo manager; the row appears through the container's
        // valueTreeChildAdded().
        list.tree.appendChild (item.tree, list.undoManager);
    };
}

EquipmentEditorContainer::HeaderComponent::~HeaderComponent() = default;

void EquipmentEditorContainer::HeaderComponent::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::offWhiteBackground);
    g.drawRect (getLocalBounds(), 1);
}

void EquipmentEditorContainer::HeaderComponent::resized()
{
    const juce::Rectangle<int> area (20, 20, juce::jmax (0, getWidth() - 40), juce::jmax (0, getHeight() - 40));
    addButton.setBounds (area.withTrimmedLeft (juce::jmax (0, area.getWidth() - 200)));
}

//==============================================================================
EquipmentEditorContainer::EquipmentEditorContainer (const brvn::ValueTreeObjectArray<brvn::Equipment>& equipmentList)
    : brvn::ViewportChild ("EquipmentEditorContainer"), listNode (equipmentList.tree),
      undoManager (equipmentList.undoManager)
{
    // JUCE ties listeners to this ValueTree object, not to the node it shares, so the member is
    // the one registered.
    listNode.addListener (this);

    // Children already in the list send no callback.
    for (const auto& child : listNode)
        addNewEquipmentEditor (child);

    setOpaque (true);
}

EquipmentEditorContainer::~EquipmentEditorContainer()
{
    listNode.removeListener (this);

    for (int i = rows.size(); --i >= 0;)
        rows.remove (i);
}

void EquipmentEditorContainer::addNewEquipmentEditor (const juce::ValueTree& child)
{
    auto* row = rows.add (new EquipmentEditor (brvn::Equipment (child, undoManager)));
    addAndMakeVisible (row);
    updateLayout();
}

void EquipmentEditorContainer::updateLayout()
{
    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        if (auto* page = viewport->getParentComponent())
            page->resized();

    // JUCE calls resized() itself only on a size change, so rows are placed here even if the page
    // left the size alone.
    resized();
}

// Three rows: 65 * 3 + 85 = 280, which is margins of 50 above and below, three rows of 50 and two
// gaps of 15.
int EquipmentEditorContainer::getDesiredHeight() { return rows.isEmpty() ? 100 : 65 * rows.size() + 85; }

void EquipmentEditorContainer::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

void EquipmentEditorContainer::resized()
{
    // Height still free between the margins. At a height of 150 it is 50: the first row uses it
    // all, and the second gets height 0 at y 100.
    auto left = juce::jmax (0, getHeight() - 100);
    auto y = 50;

    for (auto* row : rows)
    {
        const auto height = juce::jmin (left, 50);
        row->setBounds (50, y, juce::jmax (0, getWidth() - 100), height);
        left -= height;
        const auto gap = juce::jmin (left, 15);
        y += height + gap;
        left -= gap;
    }
}

void EquipmentEditorContainer::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    // Changes deeper in the tree are reported here too; only direct children of the list have
    // rows.
    if (parent == listNode)
        addNewEquipmentEditor (child);
}

void EquipmentEditorContainer::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int index)
{
    if (parent != listNode)
        return;

    if (juce::isPositiveAndBelow (index, rows.size()))
        rows.remove (index);

    updateLayout();
}
