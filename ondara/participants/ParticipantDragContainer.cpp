/*
 * Marks the drop slot while a row is dragged and turns the drop into a move of the participant's
 * node. Both steps compare the pointer's y with boundaries worked out from the current row heights
 * and take the nearest. Dragging only moves the marker; the document changes on the drop.
 */
#include "ParticipantDragContainer.h"

ParticipantDragContainer::ParticipantDragContainer (EditorState& state)
    : brvn::ViewportChild ("ParticipantEditorContainer"),
      roleReferenceItemManager (state.editorRin.rin.participantList), editorState (state)
{
}

ParticipantDragContainer::~ParticipantDragContainer()
{
    for (int i = editors.size(); --i >= 0;)
        editors.remove (i);
}

juce::Array<int> ParticipantDragContainer::getSlotBoundaries() const
{
    // There is one boundary more than there are rows, so the array is never empty. Rows 40 and 60
    // high give 80, 130 and 200.
    juce::Array<int> boundaries { firstBoundaryY };

    for (auto* editor : editors)
        boundaries.add (boundaries.getLast() + editorSpacing + editor->getHeight());

    return boundaries;
}

int ParticipantDragContainer::findNearestBoundary (const juce::Array<int>& boundaries, int y)
{
    // Relies on ascending boundaries: the first one nearer than its successor wins. With 80, 130
    // and 200, a y of 100 gives index 0.
    for (int i = 0; i + 1 < boundaries.size(); ++i)
        if (std::abs (y - boundaries[i]) < std::abs (y - boundaries[i + 1]))
            return i;

    return juce::jmax (0, boundaries.size() - 1);
}

int ParticipantDragContainer::getDropTargetYPosition (const juce::Point<int>& position)
{
    const auto boundaries = getSlotBoundaries();
    return boundaries[findNearestBoundary (boundaries, position.y)];
}

juce::Point<int> ParticipantDragContainer::getPointerPosition (const juce::MouseEvent& e) const
{
    // The grip's events are mapped from where the grip is now, after its row has moved with the
    // pointer, so their own positions are off by that move; the distance from the press is not.
    const auto pointer = e.source.getLastMouseDownPosition() + e.getOffsetFromDragStart().toFloat();
    return getLocalPoint (nullptr, pointer).roundToInt();
}

void ParticipantDragContainer::componentWasDragged (brvn::DraggableComponent*, const juce::MouseEvent& e)
{
    // The grip has scrolled the viewport already.
    dropLineY = getDropTargetYPosition (getPointerPosition (e));
    showDropLine = true;
    repaint();
}

void ParticipantDragContainer::componentWasDropped (brvn::DraggableComponent* component, const juce::MouseEvent& e)
{
    showDropLine = false;
    repaint();

    auto* editor = dynamic_cast<ParticipantEditor*> (component);

    if (editor == nullptr)
        return;

    const auto position = brvn::IntegerEditor::getLeadingInteger (editor->participant.order_index.get());
    const auto from = position - 1;
    const auto slot = findNearestBoundary (getSlotBoundaries(), getPointerPosition (e).y);

    // Positions count from 1, so the row at position 2 lies between boundaries 1 and 2. Either one
    // means no move, and the layout puts the dragged row back.
    if (slot == from || slot == position)
    {
        resized();
        return;
    }

    // The target index counts without the moved node, so slots below the row lose one: from
    // position 2, slot 4 becomes index 3, while slot 0 stays 0.
    const auto to = slot >= position ? slot - 1 : slot;
    auto list = editorState.editorRin.rin.participantList.tree;

    if (! list.isValid() || ! juce::isPositiveAndBelow (from, list.getNumChildren()))
    {
        resized();
        return;
    }

    list.moveChild (from, juce::jmin (to, list.getNumChildren() - 1), nullptr);
}

void ParticipantDragContainer::paintOverChildren (juce::Graphics& g)
{
    if (! showDropLine)
        return;

    g.setColour (juce::Colours::grey);
    g.fillRect (50, dropLineY - 1, getWidth() - 100, 2);
    g.drawEllipse (42.0f, (float) (dropLineY - 3), 8.0f, 8.0f, 2.0f);
}
