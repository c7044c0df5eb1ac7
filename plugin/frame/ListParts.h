#pragma once

#include "looks/ScrollBarLAF.h"

/** What the screens' scrolling lists share: the viewport, the stacking of their rows and the
    removal of a row from its own button. */
namespace listParts
{
/** A list's viewport: a vertical scroll bar only, 6 px thick, in the look given (its thumb in
    the accent colour), showing the content the list owns. */
void setUpViewport (juce::Viewport&, ScrollBarLAF&, juce::Component& content);

/** Puts the rows one under the other, each as wide as the viewport and as high as it is, and
    makes the content as high as all of them. */
template <typename Row>
void stackRows (const juce::OwnedArray<Row>& rows, juce::Viewport& viewport, juce::Component& content)
{
    const auto width = viewport.getWidth();
    int y = 0;

    for (auto* row : rows)
    {
        row->setBounds (0, y, width, row->getHeight());
        y += row->getHeight();
    }

    content.setSize (width, y);
}

/** Takes the row at index out of the list and off the content at once; it is destroyed once
    the click that asked for it (from the row's own button) has been handled. */
template <typename Row>
void removeAfterClick (juce::OwnedArray<Row>& rows, int index, juce::Component& content)
{
    std::shared_ptr<Row> removed (rows.removeAndReturn (index));
    content.removeChildComponent (removed.get());
    juce::MessageManager::callAsync ([removed] {});
}
} // namespace listParts
