#pragma once

namespace brvn
{
/** Tells when the part of a component that is on screen may have changed: when it or any of
    its parents moves, is resized, shown, hidden or put on another window (a page scrolled in
    its viewport moves). It tells at once, and once more on the next turn of the message loop,
    when a viewport has finished laying itself out. */
class OnScreenAreaWatcher : private juce::ComponentMovementWatcher, private juce::AsyncUpdater
{
public:
    OnScreenAreaWatcher (juce::Component& component, std::function<void()> onChange);
    ~OnScreenAreaWatcher() override;

    /** The part of the component, in its own coordinates, that its parents do not cut off;
        empty while it is not showing. */
    static juce::Rectangle<int> getOnScreenArea (const juce::Component& component);

private:
    void componentMovedOrResized (bool wasMoved, bool wasResized) override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentPeerChanged() override;
    void componentVisibilityChanged() override;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    void handleAsyncUpdate() override;
    void changed();

    std::function<void()> onChange;

    JUCE_DECLARE_NON_COPYABLE (OnScreenAreaWatcher)
};

/** The row views of a long list, made only for the rows on screen. The list keeps the height
    of all its rows, so the page around it still scrolls as one; as the rows come into sight
    views are made for them, and views that leave it are dropped. The rows themselves are the
    owner's data: a view shows a row and offers its controls, and holds nothing that a new view
    of the same row would not have. */
class OnScreenRows
{
public:
    /** Makes the view of a row; the list adds it as its child. */
    using Factory = std::function<std::unique_ptr<juce::Component> (int row)>;

    OnScreenRows (juce::Component& list, Factory factory);
    ~OnScreenRows();

    /** Row i lies at firstRow moved down by i * step, its bottom cut at bottomLimit. */
    void setLayout (juce::Rectangle<int> firstRow, int step, int bottomLimit = std::numeric_limits<int>::max());
    juce::Rectangle<int> getRowBounds (int row) const;

    /** Rows were added or removed at the end; the views of the other rows stay. */
    void setNumRows (int numRows);
    int getNumRows() const { return numRows; }
    /** The rows changed: every view is made again. */
    void resetRows (int numRows);

    /** The view of a row while it is on screen; null otherwise. */
    juce::Component* getView (int row) const;
    /** The row a view shows; -1 for anything else. */
    int getRowOf (const juce::Component* view) const;
    /** Every view, in row order. */
    juce::Array<juce::Component*> getViews() const;

    /** Makes and drops views to match the rows on screen now (with a few more on each side). */
    void update();

    /** Rows made beyond each edge of what is on screen, so that a short scroll shows rows at once. */
    static constexpr int rowsBeyondScreen = 3;

private:
    juce::Range<int> getRowsToShow() const;

    juce::Component& list;
    Factory factory;
    std::map<int, std::unique_ptr<juce::Component>> views;
    juce::Rectangle<int> firstRow;
    int step = 1, bottomLimit = std::numeric_limits<int>::max(), numRows = 0;
    bool updating = false;
    OnScreenAreaWatcher watcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnScreenRows)
};
} // namespace brvn
