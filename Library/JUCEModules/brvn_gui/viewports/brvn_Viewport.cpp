/*
 * Extends the JUCE viewport so that a listener hears when either scroll bar appears or disappears,
 * and layout runs again in the parent and the viewed component. Each bar reports its visibility to
 * the viewport, which tells the two apart by pointer and passes the report on. A viewport child
 * can also run a callback when it comes on screen as the viewed component.
 */
namespace brvn
{
ScrollBar::ScrollBar (bool isVertical, Listener* l) : juce::ScrollBar (isVertical), listener (l) {}

ScrollBar::~ScrollBar() = default;

void ScrollBar::visibilityChanged()
{
    juce::ScrollBar::visibilityChanged();

    if (listener != nullptr)
        listener->scrollBarVisibilityChanged (this, isVisible());
}

//==============================================================================
Viewport::Viewport (Listener* l, int thickness) : juce::Viewport (juce::String()), listener (l)
{
    // The base made its bars before this class existed; make them again as our own kind.
    recreateScrollbars();
    setScrollBarThickness (thickness);
    // Fetched after the bars are recreated, since scrollBarVisibilityChanged() compares against
    // these pointers.
    horizontalBar = dynamic_cast<ScrollBar*> (&getHorizontalScrollBar());
    verticalBar = dynamic_cast<ScrollBar*> (&getVerticalScrollBar());
}

Viewport::~Viewport() = default;

juce::ScrollBar* Viewport::createScrollBarComponent (bool vertical) { return new ScrollBar (vertical, this); }

void Viewport::scrollBarVisibilityChanged (ScrollBar* bar, bool isVisible)
{
    if (listener == nullptr)
        return;

    if (bar == horizontalBar)
        listener->horizontalScrollBarVisibilityChanged (isVisible);
    else if (bar == verticalBar)
        listener->verticalScrollBarVisibilityChanged (isVisible);
}

void Viewport::parentHierarchyChanged()
{
    juce::Viewport::parentHierarchyChanged();

    if (isVisible())
        if (auto* viewed = getViewedComponent())
            viewed->resized();
}

void Viewport::resized()
{
    // The parent lays out first and may resize this viewport again from within; the recursion ends
    // once it sets an unchanged size, for which JUCE sends no resized().
    if (auto* parent = getParentComponent())
        parent->resized();

    juce::Viewport::resized();
}

//==============================================================================
ViewportChild::ViewportChild (const juce::String& name) : juce::Component (name) {}

ViewportChild::~ViewportChild() = default;

int ViewportChild::getDesiredHeight() { return getHeight(); }

void ViewportChild::parentHierarchyChanged()
{
    juce::Component::parentHierarchyChanged();

    if (! onShownInViewport || ! isShowing())
        return;

    // A component nested deeper inside the viewed one gets no callback.
    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        if (viewport->getViewedComponent() == this)
            onShownInViewport();
}
} // namespace brvn
