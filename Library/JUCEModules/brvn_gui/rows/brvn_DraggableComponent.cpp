/*
 * Lets the mouse move a row by a grip inside it. When the parents change, the row looks up its
 * container and the grip looks up its row; without a row the grip only changes colour. A press
 * marks the row, a drag moves it and reports to the container, and a release restores its look and
 * reports the drop. The state of the drag sits on the row, where the grip writes it.
 */
namespace brvn
{
DraggableComponent::DraggableComponent()
    : ViewportChild ({}), shadow (juce::Colour (0x90000000), 4, {}),
      shadower (std::make_unique<juce::DropShadower> (shadow))
{
}

DraggableComponent::~DraggableComponent() = default;

void DraggableComponent::parentHierarchyChanged()
{
    ViewportChild::parentHierarchyChanged();

    if (auto* parent = getParentComponent())
    {
        // Cleared first, so a row moved under parents without a container does not keep the old
        // one.
        container = nullptr;

        for (auto* p = parent; p != nullptr; p = p->getParentComponent())
        {
            if (auto* found = dynamic_cast<DraggableComponentContainer*> (p))
            {
                container = found;
                break;
            }
        }
    }
}

void DraggableComponent::paintOverChildren (juce::Graphics& g)
{
    if (! isBeingDragged)
        return;

    g.setColour (juce::Colours::grey);
    g.drawRect (getLocalBounds(), 1);
}

//==============================================================================
DragHandle::DragHandle() { setMouseCursor (juce::MouseCursor::DraggingHandCursor); }

DragHandle::~DragHandle() = default;

void DragHandle::setColour (juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

void DragHandle::mouseEnter (const juce::MouseEvent&) { setColour (juce::Colours::grey); }

void DragHandle::mouseExit (const juce::MouseEvent&) { setColour (juce::Colours::lightgrey); }

void DragHandle::visibilityChanged()
{
    if (isMouseOverOrDragging() && isMouseButtonDown())
        setColour (juce::Colours::darkgrey);
    else if (isMouseOver())
        setColour (juce::Colours::grey);
    else
        setColour (juce::Colours::lightgrey);
}

void DragHandle::parentHierarchyChanged()
{
    // While the parent itself has no parent, the target stays as it was; adding the row to a
    // container runs this again.
    if (auto* parent = getParentComponent())
        if (parent->getParentComponent() != nullptr)
            target = findParentComponentOfClass<DraggableComponent>();
}

void DragHandle::mouseDown (const juce::MouseEvent& e)
{
    setColour (juce::Colours::darkgrey);

    if (target == nullptr)
        return;

    target->toFront (true);
    target->setAlpha (0.7f);
    target->isBeingDragged = true;
    target->repaint();
    target->shadower->setOwner (target);
    // Remembers where inside the row the press landed, so the row keeps that offset under the
    // pointer.
    target->dragger.startDraggingComponent (target, e.getEventRelativeTo (target));
}

void DragHandle::mouseDrag (const juce::MouseEvent& e)
{
    if (target == nullptr)
        return;

    target->dragger.dragComponent (target, e, &target->constrainer);

    // The handle may have been deleted by a container that rebuilt its rows.
    if (target == nullptr)
        return;

    if (e.eventComponent != nullptr)
        if (auto* viewport = e.eventComponent->findParentComponentOfClass<juce::Viewport>())
        {
            // Scrolls when the pointer is within 8 pixels of the viewport's edge, by at most 16
            // pixels a call.
            const auto position = e.getEventRelativeTo (viewport).getPosition();
            viewport->autoScroll (position.x, position.y, 8, 16);
        }

    // Comes after the move, so the container reads the row's new position.
    if (target != nullptr && target->container != nullptr)
        target->container->componentWasDragged (target, e);
}

void DragHandle::mouseUp (const juce::MouseEvent& e)
{
    setColour (juce::Colours::grey);

    if (target == nullptr)
        return;

    target->setAlpha (1.0f);
    target->isBeingDragged = false;
    target->repaint();
    // Destroying the old shadower takes its shadow away; the new one has no owner and draws
    // nothing until the next press.
    target->shadower = std::make_unique<juce::DropShadower> (target->shadow);

    if (target->container != nullptr)
        target->container->componentWasDropped (target, e);
}

juce::Array<juce::Rectangle<int>> DragHandle::getDotBounds (int width, int height)
{
    // At width 25 a dot is 5 wide, with columns at x = 5 and 15 and rows at y = 0, 10 and 20; the
    // height only clips. Below width 5 the cells are empty and paint skips them.
    const auto d = width / 5;
    const juce::Rectangle<int> area (width, height);

    juce::Array<juce::Rectangle<int>> cells;

    for (int row = 0; row < 3; ++row)
        for (auto x : { d, width - 2 * d })
            cells.add (juce::Rectangle<int> (x, row * 2 * d, d, d).getIntersection (area));

    return cells;
}

void DragHandle::paint (juce::Graphics& g)
{
    g.setColour (colour);

    for (auto& cell : getDotBounds (getWidth(), getHeight()))
        if (! cell.isEmpty())
            g.fillEllipse (cell.toFloat());
}
} // namespace brvn
