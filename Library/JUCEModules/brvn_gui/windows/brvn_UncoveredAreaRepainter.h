#pragma once

namespace brvn
{
/** Repaints what a closed window of the program uncovers.

    Without a compositing window manager the X server leaves the picture of a window that has
    closed (a file dialog, a box, a progress window, a menu) on the windows that were under it
    until they draw there again, and the framework does not always hear that they must: the
    picture stayed until the pointer passed over it. While one of these exists, each window of
    the program that hides, moves or goes away has the area it covered, its frame included,
    repainted on the program's other windows within a twentieth of a second. A look reads
    nothing from the display, so that no click or key waits behind it. Message thread only. */
class UncoveredAreaRepainter : private juce::Timer
{
public:
    UncoveredAreaRepainter();
    ~UncoveredAreaRepainter() override;

    /** One look at the program's windows, as the timer takes it: repaints what a window that
        has gone since the last look uncovered. */
    void check();

    /** The area a window takes on the screen, with the frame the window manager draws around it. */
    static juce::Rectangle<int> coveredArea (juce::Component& window);

private:
    void timerCallback() override { check(); }

    struct Shown
    {
        juce::Component::SafePointer<juce::Component> window;
        juce::Rectangle<int> area;
    };

    std::vector<Shown> shown;

    JUCE_DECLARE_NON_COPYABLE (UncoveredAreaRepainter)
};
} // namespace brvn
