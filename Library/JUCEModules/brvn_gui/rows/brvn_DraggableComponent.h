#pragma once

namespace brvn
{
class DraggableComponent;

/** The component that holds draggable rows. It follows the drag (typically painting where the
    row would land) and moves the row in its list when it is dropped. */
class DraggableComponentContainer
{
public:
    virtual ~DraggableComponentContainer() = default;

    virtual void componentWasDragged (DraggableComponent* dragged, const juce::MouseEvent& e) = 0;
    virtual void componentWasDropped (DraggableComponent* dragged, const juce::MouseEvent& e) = 0;

    /** The y position of the gap between rows nearest to `position`. */
    virtual int getDropTargetYPosition (const juce::Point<int>& position) = 0;
};

/** A row that a DragHandle inside it can move. While dragged it is drawn translucent, with a
    grey outline and a shadow. */
class DraggableComponent : public ViewportChild
{
public:
    DraggableComponent();
    ~DraggableComponent() override;

    /** Finds the nearest DraggableComponentContainer among the parents. */
    void parentHierarchyChanged() override;
    void paintOverChildren (juce::Graphics& g) override;

    DraggableComponentContainer* container = nullptr;
    juce::ComponentDragger dragger;
    juce::ComponentBoundsConstrainer constrainer;
    juce::DropShadow shadow;
    std::unique_ptr<juce::DropShadower> shadower;
    bool isBeingDragged = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DraggableComponent)
};

/** The grip of six dots that drags the nearest DraggableComponent among its parents. */
class DragHandle : public juce::Component
{
public:
    DragHandle();
    ~DragHandle() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;

    /** The six cells of the grip for a handle of this size, row by row. */
    static juce::Array<juce::Rectangle<int>> getDotBounds (int width, int height);

    juce::Component::SafePointer<DraggableComponent> target;
    juce::Colour colour { juce::Colours::grey };

private:
    void setColour (juce::Colour newColour);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DragHandle)
};
} // namespace brvn
