/*
 * Keeps child components only for those rows of a long list that its parents leave in sight. A
 * watcher on the list reports moves, resizes, visibility and peer changes, and each report runs
 * update(). That turns the visible area into a range of rows, drops the views outside it and asks
 * the factory for the missing ones. Changes of layout or row count end in the same update(), so
 * the map of views, which owns them, follows both.
 */
namespace brvn
{
OnScreenAreaWatcher::OnScreenAreaWatcher (juce::Component& watched, std::function<void()> changed)
    : juce::ComponentMovementWatcher (&watched), onChange (std::move (changed))
{
}

OnScreenAreaWatcher::~OnScreenAreaWatcher() { cancelPendingUpdate(); }

juce::Rectangle<int> OnScreenAreaWatcher::getOnScreenArea (const juce::Component& component)
{
    if (! component.isShowing())
        return {};

    auto area = component.getLocalBounds();

    // Each parent's bounds are converted into the component's own coordinates before cutting, so
    // the result stays in those coordinates at any depth.
    for (auto* parent = component.getParentComponent(); parent != nullptr && ! area.isEmpty();
         parent = parent->getParentComponent())
        area = area.getIntersection (component.getLocalArea (parent, parent->getLocalBounds()));

    return area;
}

void OnScreenAreaWatcher::changed()
{
    onChange();
    // Several changes in one turn of the message loop merge into a single later call.
    triggerAsyncUpdate();
}

void OnScreenAreaWatcher::handleAsyncUpdate() { onChange(); }

void OnScreenAreaWatcher::componentMovedOrResized (bool, bool) { changed(); }

void OnScreenAreaWatcher::componentMovedOrResized (juce::Component& moved, bool wasMoved, bool wasResized)
{
    // The base class works out whether the watched component itself moved and then calls the
    // two-argument overload, so that case must still pass through here.
    juce::ComponentMovementWatcher::componentMovedOrResized (moved, wasMoved, wasResized);

    // A parent that grows or shrinks (a viewport made taller) shows more or less of the
    // component without moving it.
    if (wasResized && &moved != getComponent())
        changed();
}

void OnScreenAreaWatcher::componentPeerChanged() { changed(); }

void OnScreenAreaWatcher::componentVisibilityChanged() { changed(); }

//==============================================================================
OnScreenRows::OnScreenRows (juce::Component& listComponent, Factory makeView)
    : list (listComponent), factory (std::move (makeView)), watcher (listComponent, [this] { update(); })
{
}

// The watcher is declared last and so destroyed first: deleting the views afterwards cannot call
// update() on a half-destroyed object.
OnScreenRows::~OnScreenRows() = default;

void OnScreenRows::setLayout (juce::Rectangle<int> first, int rowStep, int bottom)
{
    firstRow = first;
    step = juce::jmax (1, rowStep);
    bottomLimit = bottom;

    // Existing views are placed here because update() sets bounds only on views it makes.
    for (auto& [row, view] : views)
        view->setBounds (getRowBounds (row));

    update();
}

juce::Rectangle<int> OnScreenRows::getRowBounds (int row) const
{
    const auto bounds = firstRow.translated (0, row * step);
    // With a first row at y 100, 40 high, a step of 40 and a limit of 190, row 2 starts at 180 and
    // keeps 10; row 3 starts at 220 and gets height 0.
    return bounds.withHeight (juce::jlimit (0, bounds.getHeight(), bottomLimit - bounds.getY()));
}

void OnScreenRows::setNumRows (int newNumRows)
{
    numRows = juce::jmax (0, newNumRows);
    views.erase (views.lower_bound (numRows), views.end());
    update();
}

void OnScreenRows::resetRows (int newNumRows)
{
    views.clear();
    numRows = juce::jmax (0, newNumRows);
    update();
}

juce::Component* OnScreenRows::getView (int row) const
{
    const auto found = views.find (row);
    return found != views.end() ? found->second.get() : nullptr;
}

int OnScreenRows::getRowOf (const juce::Component* view) const
{
    for (const auto& [row, each] : views)
        if (each.get() == view)
            return row;

    return -1;
}

juce::Array<juce::Component*> OnScreenRows::getViews() const
{
    juce::Array<juce::Component*> result;

    for (const auto& [row, view] : views)
        result.add (view.get());

    return result;
}

juce::Range<int> OnScreenRows::getRowsToShow() const
{
    const auto area = OnScreenAreaWatcher::getOnScreenArea (list);

    if (area.isEmpty() || numRows == 0)
        return {};

    // The end is exclusive. For a first row at y 100 to 140, a step of 40 and an area from 0 to
    // 260, first is -5, raised to 0, and last is 4 + 1 + 3 = 8: rows 0 to 7.
    const auto first = juce::jmax (0, (area.getY() - firstRow.getBottom()) / step + 1 - rowsBeyondScreen);
    const auto last = juce::jmin (numRows, (area.getBottom() - firstRow.getY()) / step + 1 + rowsBeyondScreen);
    // After a cut to 3 rows while row 50000 is in sight, first would exceed last; this gives the
    // empty range 3 to 3.
    return { juce::jmin (first, last), last };
}

void OnScreenRows::update()
{
    // Making a view can move things on screen and call back here.
    if (updating)
        return;

    // A nested call from the watcher does nothing, but its asynchronous repeat runs once the guard
    // is released.
    const juce::ScopedValueSetter<bool> guard (updating, true);
    const auto shown = getRowsToShow();

    for (auto it = views.begin(); it != views.end();)
        it = shown.contains (it->first) ? std::next (it) : views.erase (it);

    for (auto row = shown.getStart(); row < shown.getEnd(); ++row)
    {
        if (views.count (row) > 0)
            continue;

        // A null view is not stored, so the factory is asked for that row again at the next
        // update.
        if (auto view = factory (row))
        {
            view->setBounds (getRowBounds (row));
            list.addAndMakeVisible (*view);
            views[row] = std::move (view);
        }
    }
}
} // namespace brvn
