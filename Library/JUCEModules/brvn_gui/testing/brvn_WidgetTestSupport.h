#pragma once

#include <brvn_data_structures/testing/brvn_TestSupport.h>

#include <cstdio>
#include <typeinfo>

// What the widget tests share: driving widgets as a user would, through their public API,
// and letting the message loop deliver the asynchronous notifications. Included by tests only.

namespace brvn::widgetTests
{
inline void pump (int milliseconds = 30) { brvn::testing::pumpFor (milliseconds); }

/** The contrast ratio of two colours, 1 to 21, from their relative luminance (sRGB); text
    reads on its background from 4.5. */
inline double contrast (juce::Colour a, juce::Colour b)
{
    auto luminance = [] (juce::Colour c)
    {
        auto channel = [] (juce::uint8 v)
        {
            const auto x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow ((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
    };
    const auto la = luminance (a), lb = luminance (b);
    return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
}

/** Picks the item with this text as a click in the pop-up does (asynchronous notification). */
inline bool choose (juce::ComboBox& box, const juce::String& itemText)
{
    for (int i = 0; i < box.getNumItems(); ++i)
    {
        if (box.getItemText (i) == itemText)
        {
            box.setSelectedId (box.getItemId (i));
            pump();
            return true;
        }
    }

    return false;
}

inline juce::StringArray itemTexts (const juce::ComboBox& box)
{
    juce::StringArray texts;
    for (int i = 0; i < box.getNumItems(); ++i)
        texts.add (box.getItemText (i));
    return texts;
}

/** Types each character as a key press, as the keyboard does. */
inline void type (juce::Component& target, const juce::String& text)
{
    for (auto c : text)
        target.keyPressed (juce::KeyPress ((int) c, juce::ModifierKeys(), c));
    pump();
}

inline void press (juce::Component& target, int keyCode, juce::ModifierKeys modifiers = {})
{
    target.keyPressed (juce::KeyPress (keyCode, modifiers, 0));
    pump();
}

/** The first component under root (root included), depth first, that the test accepts. */
inline juce::Component* findComponent (juce::Component& root, const std::function<bool (juce::Component&)>& accept)
{
    if (accept (root))
        return &root;

    for (auto* child : root.getChildren())
        if (auto* found = findComponent (*child, accept))
            return found;

    return nullptr;
}

/** The first component of type T under root (root included), depth first. */
template <typename T>
T* findComponentOfType (juce::Component& root)
{
    return dynamic_cast<T*> (
        findComponent (root, [] (juce::Component& c) { return dynamic_cast<T*> (&c) != nullptr; }));
}

/** The visible button with this text under root. */
inline juce::Button* findButton (juce::Component& root, const juce::String& text)
{
    return dynamic_cast<juce::Button*> (findComponent (root,
                                                       [&] (juce::Component& c)
                                                       {
                                                           auto* button = dynamic_cast<juce::Button*> (&c);
                                                           return button != nullptr && button->isShowing()
                                                                  && button->getButtonText() == text;
                                                       }));
}

/** A move, press and release delivered straight to the peer of the window, at the target's
    centre, 20 ms apart from the given time on, with nothing pumped: also usable from inside a
    box's modal loop, which runs already. Returns the time of the last event. */
inline juce::int64 clickThroughPeer (juce::Component& window, juce::Component& target, juce::int64 time)
{
    auto* peer = window.getPeer();
    const auto at = window.getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();

    for (const auto buttons :
         { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                at,
                                buttons,
                                juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation,
                                time += 20);

    return time;
}

/** A click as the window system delivers it to whichever window the component lies in (a
    pop-up menu, a dialog), through that window's peer: the pointer moves there and rests (a
    pop-up menu highlights its items on a timer), then presses and releases. */
inline void clickInItsWindow (juce::Component& target)
{
    auto* peer = target.getPeer();

    if (peer == nullptr)
        return;

    const auto position = peer->getComponent().getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
    auto time = juce::Time::currentTimeMillis();
    const std::pair<juce::ModifierKeys, int> steps[] = { { {}, 150 },
                                                         { juce::ModifierKeys::leftButtonModifier, 0 },
                                                         { {}, 100 } };

    for (const auto& [buttons, restMs] : steps)
    {
        // As the platform's event handling does; a pop-up menu reads the buttons from here.
        juce::ModifierKeys::currentModifiers = buttons;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                position,
                                buttons,
                                juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation,
                                time += 10);
        if (restMs > 0)
            pump (restMs);
    }
}

/** The tests share the display with other programs (the desktop program beside its own test
    process, other tests' windows): one of them can take the display's focus between two keys,
    and a user would click back into the field. When no window of this process holds the focus,
    it goes back to the component of the peer's window that had it; a focus that moved inside
    this process is the program's own doing and stays where it went. */
inline void takeBackTheDisplaysFocus (juce::ComponentPeer& peer)
{
    if (juce::Component::getCurrentlyFocusedComponent() != nullptr)
        return;

    auto* last = peer.getLastFocusedSubcomponent();

    if (last == nullptr || last == &peer.getComponent())
        return;

    std::fprintf (stderr,
                  "test window: the display's focus had left this process; given back to the %s that had it\n",
                  typeid (*last).name());
    last->grabKeyboardFocus();
    brvn::testing::pumpUntil ([last] { return last->hasKeyboardFocus (false); }, 3000);
}

/** Types each character as the window system delivers key presses to the window the component
    lies in: to whatever has the focus there. */
inline void typeInItsWindow (juce::Component& inWindow, const juce::String& text)
{
    if (auto* peer = inWindow.getPeer())
        for (auto c : text)
        {
            takeBackTheDisplaysFocus (*peer);
            peer->handleKeyPress (juce::KeyPress ((int) c, juce::ModifierKeys(), c));
        }

    pump();
}

/** A window on the (virtual) screen, so that widgets can really take and lose the keyboard
    focus. `focus` moves the focus to a component and reports whether it got it. */
struct TestWindow : public juce::Component
{
    explicit TestWindow (int width = 600, int height = 200)
    {
        setSize (width, height);
        addChildComponent (focusSink);
        focusSink.setWantsKeyboardFocus (true);
        focusSink.setBounds (0, 0, 1, 1);
        focusSink.setVisible (true);
    }

    ~TestWindow() override
    {
        if (isOnDesktop())
            moveMouseAway();

        removeAllChildren();
    }

    void show()
    {
        addToDesktop (0);
        setVisible (true);
        toFront (true);
        pump (50);
    }

    bool focus (juce::Component& target)
    {
        // The display gives a window the focus only once it has mapped it, which a loaded
        // machine can delay past a first try.
        return brvn::testing::pumpUntil (
            [&]
            {
                if (! target.hasKeyboardFocus (true))
                    target.grabKeyboardFocus();

                pump();
                return target.hasKeyboardFocus (true);
            },
            3000);
    }

    /** Takes the focus away from whatever had it. */
    bool moveFocusAway() { return focus (focusSink); }

    /** Mouse input as the window system delivers it, through the window's peer, so that hit
        tests, enter and exit, mouse listeners, global mouse listeners and focus on click all
        take part. Positions are in `target`'s coordinates; the window must be shown. Keep
        windows clear of the screen's middle, where Xvfb parks the real pointer. */
    void moveMouse (juce::Component& target, juce::Point<int> position) { sendMouse (target, position, {}); }
    void pressMouse (juce::Component& target, juce::Point<int> position)
    {
        sendMouse (target, position, juce::ModifierKeys::leftButtonModifier);
    }
    void dragMouse (juce::Component& target, juce::Point<int> position)
    {
        sendMouse (target, position, juce::ModifierKeys::leftButtonModifier);
    }
    void releaseMouse (juce::Component& target, juce::Point<int> position) { sendMouse (target, position, {}); }

    void click (juce::Component& target, juce::Point<int> position)
    {
        // Far enough from the last click that the two never make a double click.
        mouseTime += 1000;
        moveMouse (target, position);
        pressMouse (target, position);
        releaseMouse (target, position);
        pump();
    }

    void click (juce::Component& target) { click (target, target.getLocalBounds().getCentre()); }

    void wheel (juce::Component& target, juce::Point<int> position)
    {
        if (auto* peer = getPeer())
            peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                    toPeer (target, position),
                                    nextMouseTime(),
                                    juce::MouseWheelDetails { 0.0f, -0.25f, false, false, false });
    }

    /** Key presses as the window system delivers them, to the focused component, with its key
        listeners and its parents taking part. True when someone used the key. */
    bool pressKey (const juce::KeyPress& key)
    {
        auto* peer = getPeer();

        if (peer != nullptr)
            takeBackTheDisplaysFocus (*peer);

        // Said, not mended: a box left open by an earlier step takes the keys, as it would a user's.
        if (auto* modal = juce::Component::getCurrentlyModalComponent();
            modal != nullptr && isCurrentlyBlockedByAnotherModalComponent())
            std::fprintf (stderr, "test window: a %s outside the window takes its keys\n", typeid (*modal).name());

        const auto used = peer != nullptr && peer->handleKeyPress (key);
        pump();
        return used;
    }

    void typeKeys (const juce::String& text)
    {
        for (auto c : text)
            pressKey (juce::KeyPress ((int) c, juce::ModifierKeys(), c));
    }

    /** Moves the pointer off the window, so that nothing stays hovered. */
    void moveMouseAway() { sendMouse (*this, { -50, -50 }, {}); }

    juce::Component focusSink;

private:
    juce::Point<float> toPeer (juce::Component& target, juce::Point<int> position)
    {
        return getLocalPoint (&target, position).toFloat();
    }

    juce::int64 nextMouseTime() { return mouseTime += 10; }

    void sendMouse (juce::Component& target, juce::Point<int> position, juce::ModifierKeys buttons)
    {
        if (auto* peer = getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                    toPeer (target, position),
                                    buttons,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation,
                                    nextMouseTime());
    }

    juce::int64 mouseTime = juce::Time::currentTimeMillis();
};
} // namespace brvn::widgetTests
