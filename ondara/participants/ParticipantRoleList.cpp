/*
 * Edits the roles of one participant as rows that mirror the children of a role list node. Row
 * buttons change the tree, and the tree callbacks add or delete the row editors, so undo and redo
 * go the same way as clicks. A row pairs a role picker with a studio box; the studio box lists
 * items as text and takes that text apart again to find the chosen item, whose fields it copies
 * into the role's studio reference. The list also wraps the picker's handler, so that its owner
 * can refuse a change of category before anything is written.
 */
#include "ParticipantRoleList.h"

namespace
{
// No checks are needed along the way: a node without a parent returns an invalid tree, and reading
// a property of that gives an empty value.
juce::String ownOrderIndexOf (const juce::ValueTree& roleTree)
{
    // role → ROLE_LIST → PARTICIPANT; "" while the role is not part of a participant.
    return roleTree.getParent().getParent()[brvn::ParticipantIds::order_index].toString();
}
} // namespace

//==============================================================================
ParticipantRoleEditor::Theme::Theme() { setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack); }

ParticipantRoleEditor::ParticipantRoleEditor (const juce::ValueTree& roleTree,
                                              juce::UndoManager* undoManager,
                                              brvn::ValueTreeObjectArray<brvn::RoleReferenceItem>& items,
                                              bool deletable)
    : role (roleTree, undoManager), studioItems (items), roleField ("Role", 130, role), studioField ("Studio", 130),
      studioItemsTree (items.tree)
{
    setLookAndFeel (&theme);
    addAndMakeVisible (roleField);
    addAndMakeVisible (studioField);

    stopValueEcho (studioField.component);
    studioField.component.onChange = [this] { studioChosen(); };

    // The icon is fixed when the row is built. What the click does is decided in
    // ParticipantRoleList::addNewRoleField(), which uses the same flag, so the two stay in
    // agreement.
    if (deletable)
        addRemoveButton = std::make_unique<brvn::SvgButton> (
            brvn::iconData::TrashDark_svg, brvn::iconData::TrashDarkDown_svg, brvn::iconData::TrashDarkOver_svg);
    else
        addRemoveButton = std::make_unique<brvn::SvgButton> (
            brvn::iconData::PlusButton_svg, brvn::iconData::PlusButtonDown_svg, brvn::iconData::PlusButtonOver_svg);

    addAndMakeVisible (*addRemoveButton);
    addRemoveButton->onClick = [this]
    {
        if (onAddRemoveClicked)
            onAddRemoveClicked();
    };

    // The listener belongs to this ValueTree object, so the tree is held as a member and the
    // destructor removes the listener from that same object.
    studioItemsTree.addListener (this);
    rebuildStudioItems();

    const juce::String refOrderIndex = role.studioRef.order_index.get();

    // An empty order index means no studio is set, and the prompt text stays. Otherwise the stored
    // name and role are shown without a notification, so that building the row does not write to
    // the tree.
    if (refOrderIndex.isNotEmpty())
        studioField.component.setText (studioItemText (role.studioRef.name.get(), role.studioRef.role.get()),
                                       juce::dontSendNotification);
}

ParticipantRoleEditor::~ParticipantRoleEditor()
{
    studioItemsTree.removeListener (this);
    // The theme is declared after the child components and is therefore destroyed before them.
    // Resetting it here keeps them from pointing to a look and feel that is gone.
    setLookAndFeel (nullptr);
}

juce::String ParticipantRoleEditor::studioItemText (const juce::String& name, const juce::String& studioRole)
{
    // studioChosen() splits this text to find the item again, so both must change together. "Blue
    // Room" with "Mixing" gives "Blue Room (Mixing)".
    return name + " (" + studioRole + ")";
}

void ParticipantRoleEditor::paint (juce::Graphics& g)
{
    g.setColour (brvn::theme::offWhiteBackground);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
}

void ParticipantRoleEditor::resized()
{
    // Ten pixels are kept free on all sides, and the role field gets its height before the studio
    // field. At 300 by 73, a is 280, b is 53, r is 24 and g is 5, so the studio field runs from 39
    // to 63. At a height of 40, the role field takes all 20 that are left and the studio field
    // gets none.
    const auto w = getWidth();
    const auto h = getHeight();
    const auto a = juce::jmax (0, w - 20);
    const auto b = juce::jmax (0, h - 20);
    const auto r = juce::jmin (b, 24);
    const auto g = juce::jmax (0, juce::jmin (b - r, 5));

    roleField.setBounds (10, 10, a, r);

    // The role's text was set before the row had a size, which leaves it scrolled out of view.
    if (auto* editor = roleField.component.editor.get(); ! editor->hasKeyboardFocus (false))
        editor->setCaretPosition (0);

    studioField.setBounds (10, 10 + r + g, a, juce::jmax (0, juce::jmin (b - r - g, 24)));
    // The button lies over the left part of the row, below the role field's top. At 300 by 73 its
    // x is 130 / 2 + 8 = 73 and its y is 26 - 7 = 19.
    addRemoveButton->setBounds (juce::jmax (0, juce::jmin (w - 50, 130)) / 2 + 8, b / 2 - 7, 35, 35);
}

void ParticipantRoleEditor::rebuildStudioItems()
{
    auto& box = studioField.component;
    // Must be read before clear(), which resets the selection to nothing.
    const auto selectedId = box.getSelectedId();
    const auto ownOrderIndex = ownOrderIndexOf (role.tree);

    box.clear (juce::dontSendNotification);
    box.addItem ("Create New Studio", participantComboIds::createNewStudio);

    // The participant's own item is skipped, so it cannot be picked as the studio of its own role.
    for (const auto& item : studioItems.getObjects())
        if (item.order_index.get() != ownOrderIndex)
            box.addItem (studioItemText (item.name.get(), item.role.get()), item.id.get());

    box.setTextWhenNothingSelected ("Select Studio");

    // A studio renamed or moved is written again through the change handler; a studio that
    // is gone leaves nothing selected, and the handler clears the reference.
    box.setSelectedId (selectedId, juce::sendNotificationAsync);
}

void ParticipantRoleEditor::studioChosen()
{
    auto& box = studioField.component;
    const auto text = box.getText();

    // Compared by text, so it must match the entry added in rebuildStudioItems().
    if (text == "Create New Studio")
    {
        if (onCreateNewStudio)
            onCreateNewStudio();

        // Empties the box silently; a notification would run this handler again with empty text
        // and clear the studio reference.
        box.setText ({}, juce::dontSendNotification);
        return;
    }

    // "name (role)", split at the last bracket group: a studio's own name may hold " (".
    const auto name = text.contains (" (") ? text.upToLastOccurrenceOf (" (", false, false) : text;
    // "Hall (East) (Mixing)" gives the name "Hall (East)" and first "Mixing)" as the role, from
    // which the next step cuts the closing bracket.
    auto studioRole = text.fromLastOccurrenceOf ("(", false, false);

    if (studioRole.contains (")"))
        studioRole = studioRole.upToLastOccurrenceOf (")", false, false);

    if (text.isEmpty())
        studioRole = {};

    // These stay empty when no item matches, so an emptied box or an unknown text clears the whole
    // reference below.
    juce::String orderIndex, itemName, itemRole;

    for (const auto& item : studioItems.getObjects())
    {
        // Name and role must both match, which tells apart studios that share a name. The first
        // match wins.
        if (item.name.get() == name && item.role.get() == studioRole)
        {
            orderIndex = item.order_index.get();
            itemName = item.name.get();
            itemRole = item.role.get();
            break;
        }
    }

    role.studioRef.order_index = orderIndex;
    role.studioRef.name = itemName;
    role.studioRef.role = itemRole;
}

void ParticipantRoleEditor::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) { rebuildStudioItems(); }

void ParticipantRoleEditor::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) { rebuildStudioItems(); }

void ParticipantRoleEditor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Item ids outlive a rename, so the rebuild selects the same studio again and its new name
    // reaches the reference through studioChosen().
    if (property == brvn::RoleReferenceIds::name)
    {
        rebuildStudioItems();
    }
    else if (property == brvn::RoleReferenceIds::order_index)
    {
        // When items are renumbered, the reference follows the one with its stored name: if that
        // goes from "4" to "3", the reference gets "3". The check for an empty name keeps an unset
        // reference from matching an unnamed item.
        const juce::String refName = role.studioRef.name.get();

        if (refName.isNotEmpty() && refName == tree[brvn::RoleReferenceIds::name].toString())
            role.studioRef.order_index = tree[brvn::RoleReferenceIds::order_index].toString();
    }
}

//==============================================================================
ParticipantRoleList::ParticipantRoleList (const juce::ValueTree& roles,
                                          juce::UndoManager* um,
                                          brvn::ValueTreeObjectArray<brvn::RoleReferenceItem>& items)
    : brvn::ViewportChild ("ParticipantRoleList"), roleListTree (roles), undoManager (um), studioItems (items)
{
    // Existing roles are added directly, as no tree callback reports them. The first of them
    // becomes the row with the add button.
    for (auto child : roleListTree)
        if (child.hasType (brvn::RoleIds::ROLE))
            addNewRoleField (child);

    roleListTree.addListener (this);
    setOpaque (true);
}

ParticipantRoleList::~ParticipantRoleList()
{
    roleListTree.removeListener (this);
    // Deletes the editors while the list's own members still exist; their destructors detach them
    // from the studio items.
    roleEditors.clear();
}

// The constructor declares the component opaque, so this has to cover the whole area, including
// the gaps between rows.
void ParticipantRoleList::paint (juce::Graphics& g) { g.fillAll (brvn::theme::whiteBackground); }

void ParticipantRoleList::resized()
{
    // Hands out the height from the top until it runs out. With 140, the first row gets 73, the
    // gap 5 and the second row the remaining 62; further rows get a height of zero.
    auto remaining = getHeight();
    auto y = 0;

    for (auto* row : roleEditors)
    {
        const auto h = juce::jmax (0, juce::jmin (remaining, rowHeight));
        row->setBounds (0, y, getWidth(), h);
        remaining -= h;
        const auto gap = juce::jmax (0, juce::jmin (remaining, rowGap));
        y += h + gap;
        remaining -= gap;
    }
}

int ParticipantRoleList::getDesiredHeight()
{
    const auto n = roleEditors.size();

    if (n == 0)
        return 0;

    // Three rows need 3 * 73 + 2 * 5 = 229. At that height resized() cuts no row short.
    return n * rowHeight + (n - 1) * rowGap;
}

void ParticipantRoleList::addNewRoleField (juce::ValueTree& roleTree)
{
    // Must be read before the row is added below; afterwards the list would not be empty and the
    // first row would get a remove button.
    const auto deletable = ! roleEditors.isEmpty();
    auto* row = new ParticipantRoleEditor (roleTree, undoManager, studioItems, deletable);

    row->onAddRemoveClicked = [this, node = roleTree, deletable]() mutable
    {
        if (deletable)
        {
            // Looked up at the click, because the position changes as other roles go. If the node
            // has already left the list, nothing is removed.
            const auto index = roleListTree.indexOf (node);

            if (index >= 0)
                roleListTree.removeChild (index, undoManager);
        }
        else
        {
            // Only the tree is changed here; valueTreeChildAdded() creates the row.
            roleListTree.appendChild (brvn::ParticipantRole::createDefault(), undoManager);
        }
    };

    auto& picker = row->roleField.component;
    // The capture copies the picker's present handler into write before the assignment replaces
    // it. The new handler decides whether a choice goes through, and write then stores it.
    picker.onItemSelected = [this,
                             safePicker = juce::Component::SafePointer<brvn::SearchableRoleBox> (&picker),
                             write = picker.onItemSelected] (const brvn::SearchableRole& chosen)
    {
        // The owner is asked only when the category changes. Another role of the same category
        // goes straight to write, as does any choice while canChangeCategoryTo is unset.
        if (chosen.category != safePicker->role.category.get() && canChangeCategoryTo != nullptr
            && ! canChangeCategoryTo (chosen.category))
        {
            // After a refusal the tree still holds the former role, so the picker is told to show
            // that one again.
            if (safePicker != nullptr)
                safePicker->showHeldRole();

            return;
        }

        if (safePicker != nullptr && write != nullptr)
            write (chosen);
    };

    row->onCreateNewStudio = [this, node = roleTree]
    {
        // The record is built over the same node as the row, so what the listener writes to it
        // reaches this role.
        if (listener != nullptr)
            listener->createNewStudioFor (brvn::ParticipantRole (node, nullptr));
    };

    roleEditors.add (row);
    addAndMakeVisible (row);
}

void ParticipantRoleList::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The tree listener reports property changes of nested nodes too, hence the check for the node
    // type. A category changed by undo is reported as well, not just one picked in the row.
    if (tree.hasType (brvn::RoleIds::ROLE) && property == brvn::RoleIds::category && onRoleCategoryChanged)
        onRoleCategoryChanged (tree[brvn::RoleIds::category].toString());
}

void ParticipantRoleList::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    // Nodes added elsewhere below the list are reported here too and must not create a row.
    if (parent != roleListTree || ! child.hasType (brvn::RoleIds::ROLE))
        return;

    addNewRoleField (child);

    if (onRolesChanged)
        onRolesChanged();
}

void ParticipantRoleList::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index)
{
    if (parent != roleListTree || ! child.hasType (brvn::RoleIds::ROLE))
        return;

    // The index is the removed child's former position in the list node, so it fits the rows as
    // long as both keep the same order.
    if (juce::isPositiveAndBelow (index, roleEditors.size()))
        roleEditors.remove (index);

    // Called once the row is gone, so getDesiredHeight() already gives the new height to an owner
    // that asks for it here.
    if (onRolesChanged)
        onRolesChanged();
}
