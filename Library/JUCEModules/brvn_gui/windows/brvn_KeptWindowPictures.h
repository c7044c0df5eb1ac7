#pragma once

namespace brvn
{
/** Keeps the framework's picture of each window of the program with the system's own title
    bar, for as long as an object of this class exists.

    Under X11 the framework lets go of a window's picture once the window has drawn nothing for
    three seconds, and when it draws again it sends the window manager the window's place
    again. The window manager answers that the window stands where it stood, and the framework
    takes the answer for the window being moved, which closes an open menu: after a few idle
    seconds, a click on the menu bar (or a combo box, or a right-click) opened a menu that
    closed again at once. A pixel of each such window is drawn again every second instead, so
    that no picture is let go. Message thread only; it does nothing where windows are not drawn
    through X11. */
class KeptWindowPictures : private juce::Timer
{
public:
    KeptWindowPictures();
    ~KeptWindowPictures() override;

    /** Well below the framework's three seconds, with room for a busy message thread. */
    static constexpr int periodMs = 1000;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE (KeptWindowPictures)
};
} // namespace brvn
