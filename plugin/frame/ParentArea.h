#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The size of the area a screen lays itself out in: its parent's, or its own while it has
    none, as while the editor builds its screens. juce::Component::getParentWidth and
    getParentHeight ask for the monitor then, and a host without a display has no monitor. */
namespace parentArea
{
inline int width (const juce::Component& c)
{
    auto* parent = c.getParentComponent();
    return parent != nullptr ? parent->getWidth() : c.getWidth();
}

inline int height (const juce::Component& c)
{
    auto* parent = c.getParentComponent();
    return parent != nullptr ? parent->getHeight() : c.getHeight();
}
} // namespace parentArea
