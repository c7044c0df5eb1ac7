#pragma once

#include "ParticipantEditor.h"
#include "editor/EditorState.h"

/** The base of the participant list: it owns the rows and the list's studio and publisher
    items, and moves a participant in the shown document when the user drags its row by the
    grip. It only moves the node; the list renumbers and rearranges its rows when it hears of
    the move.

    Drop slots: boundary 0 lies at y 80 (11 px above the first row), each next boundary one row
    height and the spacing further down, hidden rows included; boundary n is below the last row. */
class ParticipantDragContainer : public brvn::ViewportChild, public brvn::DraggableComponentContainer
{
public:
    explicit ParticipantDragContainer (EditorState& state);
    ~ParticipantDragContainer() override;

    void componentWasDragged (brvn::DraggableComponent* component, const juce::MouseEvent& e) override;
    void componentWasDropped (brvn::DraggableComponent* component, const juce::MouseEvent& e) override;
    int getDropTargetYPosition (const juce::Point<int>& position) override;
    void paintOverChildren (juce::Graphics& g) override;

    /** The y of every slot boundary, from the rows as they are now. */
    juce::Array<int> getSlotBoundaries() const;

    /** The index of the boundary nearest to y; an exact tie goes to the later one. */
    static int findNearestBoundary (const juce::Array<int>& boundaries, int y);

    static constexpr int firstBoundaryY = 80;

    brvn::RoleReferenceItemManager roleReferenceItemManager;
    EditorState& editorState;
    juce::OwnedArray<ParticipantEditor, juce::DummyCriticalSection> editors;
    int editorSpacing = 10;
    int wizardHeight = 300;
    int dropLineY = 0;
    bool showDropLine = false;

private:
    /** Where the pointer is now, in this container. */
    juce::Point<int> getPointerPosition (const juce::MouseEvent& e) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantDragContainer)
};
