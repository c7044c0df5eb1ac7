/*
 * Shows the publishers of one participant as rows that mirror a ValueTree list node. Edits run
 * through the tree: a row's add and remove callbacks change the list node, and the tree callbacks
 * then create or delete the row, so undo and redo take the same path as a click. Inside a row, the
 * box is filled from the shared publisher items, and a choice is copied into the row's reference
 * as name and order index. Changes to those items refill the box, or carry a new order index over
 * to a reference of the same name.
 */
#include "ParticipantPublisherList.h"

PublisherField::PublisherField (const juce::ValueTree& referenceTree,
                                juce::UndoManager* undoManager,
                                brvn::ValueTreeObjectArray<brvn::RoleReferenceItem>& items,
                                bool deletable)
    : brvn::DynamicField ("Publisher", deletable, 120, false), reference (referenceTree, undoManager),
      publisherItems (items), publisherItemsTree (items.tree)
{
    publisherBox.setTextWhenNothingSelected ("Select Publisher");
    publisherBox.setExplicitFocusOrder (1);
    stopValueEcho (publisherBox);
    publisherBox.onChange = [this] { publisherChosen(); };
    addAndMakeVisible (publisherBox);

    addAndMakeVisible (splitField);
    splitField.setExplicitFocusOrder (2);
    textBindings.bind (splitField.editor, reference.tree, brvn::PublisherRefIds::split, undoManager);

    // JUCE ties a listener to the ValueTree object it was added to, not to the underlying node, so
    // this has to be a member that lives as long as the row.
    publisherItemsTree.addListener (this);
    rebuildItems();

    // Shows the stored name even if no item carries it. Without a notification, publisherChosen()
    // does not run and the tree is not written while the row is being built.
    if (reference.order_index.get().isNotEmpty())
        publisherBox.setText (reference.name.get(), juce::dontSendNotification);
}

PublisherField::~PublisherField() { publisherItemsTree.removeListener (this); }

void PublisherField::setSubcomponentBounds (juce::Rectangle<int>& area)
{
    // Works on a copy, so the caller's rectangle is left as it was. At a width of 200 the split
    // field gets 75, the gap 5 and the box 120; at 60 the split field takes everything and the box
    // gets no width.
    auto rest = area;
    splitField.setBounds (rest.removeFromRight (juce::jmin (75, rest.getWidth())));
    rest.removeFromRight (juce::jmin (5, rest.getWidth()));
    publisherBox.setBounds (rest);
}

void PublisherField::rebuildItems()
{
    // Read before clear(), which drops the selection.
    const auto selectedId = publisherBox.getSelectedId();

    // reference → PUBLISHER_REF_LIST → PARTICIPANT
    const auto ownOrderIndex = reference.tree.getParent().getParent()[brvn::ParticipantIds::order_index].toString();

    publisherBox.clear (juce::dontSendNotification);
    publisherBox.addItem ("Create New Publisher", participantComboIds::createNewPublisher);

    // Leaves out the item with this participant's own order index, so a participant is not offered
    // as its own publisher.
    for (const auto& item : publisherItems.getObjects())
        if (item.order_index.get() != ownOrderIndex)
            publisherBox.addItem (item.name.get(), item.id.get());

    // The asynchronous change runs publisherChosen() after the current tree callback has returned.
    // A renamed publisher keeps its id, so its new name is written to the reference; an id that is
    // gone leaves the box empty, which clears the reference.
    publisherBox.setSelectedId (selectedId, juce::sendNotificationAsync);
}

void PublisherField::publisherChosen()
{
    const auto text = publisherBox.getText();

    // The entry is recognised by its text, so this string must stay the same as the one added in
    // rebuildItems().
    if (text == "Create New Publisher")
    {
        if (onCreateNewPublisher)
            onCreateNewPublisher();

        // Takes the command text out of the box. With a notification, the empty text would come
        // back here and clear the reference.
        publisherBox.setText ({}, juce::dontSendNotification);
        return;
    }

    if (text.isEmpty())
    {
        reference.order_index = juce::String();
        reference.name = juce::String();
        return;
    }

    // Looks the item up by name. Text that matches no item leaves the reference alone, and if
    // several items share the name, the last one's order index stays.
    for (const auto& item : publisherItems.getObjects())
    {
        if (item.name.get() == text)
        {
            reference.order_index = item.order_index.get();
            reference.name = text;
        }
    }
}

void PublisherField::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) { rebuildItems(); }

void PublisherField::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) { rebuildItems(); }

void PublisherField::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property == brvn::RoleReferenceIds::name)
    {
        rebuildItems();
    }
    else if (property == brvn::RoleReferenceIds::order_index)
    {
        // The reference finds its publisher by name when items are renumbered: if the item it
        // names moves from "3" to "2", the reference takes "2". An empty reference is left alone,
        // even if the changed item has no name either.
        const juce::String refName = reference.name.get();

        if (refName.isNotEmpty() && refName == tree[brvn::RoleReferenceIds::name].toString())
            reference.order_index = tree[brvn::RoleReferenceIds::order_index].toString();
    }
}

//==============================================================================
ParticipantPublisherList::ParticipantPublisherList (const juce::ValueTree& publisherListTree,
                                                    juce::UndoManager* um,
                                                    brvn::ValueTreeObjectArray<brvn::RoleReferenceItem>& items,
                                                    int height,
                                                    int gap)
    : brvn::ViewportChild ("ParticipantPublisherList"), listTree (publisherListTree), undoManager (um),
      publisherItems (items), rowHeight (height), rowGap (gap)
{
    listTree.addListener (this);

    for (auto child : listTree)
        if (child.hasType (brvn::PublisherRefIds::PUBLISHER_REF))
            addNewPublisherField (child);
}

ParticipantPublisherList::~ParticipantPublisherList()
{
    // Stop listening first, then delete the rows while the members they refer to still exist.
    listTree.removeListener (this);
    rows.clear();
}

void ParticipantPublisherList::resized()
{
    auto y = 0;

    for (auto* row : rows)
    {
        row->setBounds (0, y, getWidth(), rowHeight);
        y += rowHeight + rowGap;
    }
}

int ParticipantPublisherList::getDesiredHeight()
{
    // Gaps lie between rows only: three rows of 24 with gaps of 15 need 72 + 30 = 102, which is
    // where resized() ends the third row. Zero rows are handled apart, as the formula would give a
    // negative height.
    const auto n = rows.size();
    return n == 0 ? 0 : n * rowHeight + (n - 1) * rowGap;
}

void ParticipantPublisherList::addNewPublisherField (juce::ValueTree& referenceTree)
{
    // Evaluated before the row is added, so the first row is the one that cannot be deleted.
    auto* row = new PublisherField (referenceTree, undoManager, publisherItems, ! rows.isEmpty());

    row->onRemoveClicked = [this, node = referenceTree]
    {
        // The position is looked up at the click, since rows removed earlier shift it; -1 means
        // the node has already left the list.
        const auto index = listTree.indexOf (node);

        if (index >= 0)
            listTree.removeChild (index, undoManager);
    };

    row->onAddClicked = [this] { listTree.appendChild (brvn::ParticipantPublisherRef::createDefault(), undoManager); };

    row->onCreateNewPublisher = [this]
    {
        // The listener is read at the click, so it may be set after the rows are built.
        if (listener != nullptr)
            listener->createNewPublisherFor (brvn::Participant (listTree.getParent(), nullptr));
    };

    rows.add (row);
    addAndMakeVisible (row);
}

void ParticipantPublisherList::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    // A listener on a tree also hears about changes deeper down, so children of other nodes are
    // filtered out.
    if (parent != listTree || ! child.hasType (brvn::PublisherRefIds::PUBLISHER_REF))
        return;

    addNewPublisherField (child);

    // Rows are not laid out here; a new row gets its place in the next resized(), which the owner
    // can bring about from this callback.
    if (onPublishersChanged)
        onPublishersChanged();
}

void ParticipantPublisherList::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index)
{
    if (parent != listTree || ! child.hasType (brvn::PublisherRefIds::PUBLISHER_REF))
        return;

    // The index counts the children of the list node, so rows must stay in the same order as those
    // children.
    if (juce::isPositiveAndBelow (index, rows.size()))
        rows.remove (index);

    if (onPublishersChanged)
        onPublishersChanged();
}
