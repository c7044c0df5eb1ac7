/*
 * A short-lived timer object asks for the focus every 20 ms and ends its own life once asking is
 * pointless or done.
 */
#include "DeferredFocus.h"

namespace fields
{
namespace
{
class FocusGiver final : private juce::Timer
{
public:
    explicit FocusGiver (juce::Component& component) : target (&component) { startTimer (intervalMs); }

private:
    void timerCallback() override
    {
        // The counter moves only while the target still waits: ticks 1 to 25 request the focus,
        // tick 26 gives up after about 520 ms.
        if (target == nullptr || ! target->isShowing() || target->hasKeyboardFocus (true) || ++tries > maxTries)
        {
            // The last message for this object: it deletes itself.
            stopTimer();
            delete this;
            return;
        }

        target->grabKeyboardFocus();
    }

    static constexpr int intervalMs = 20;
    static constexpr int maxTries = 25;

    juce::Component::SafePointer<juce::Component> target;
    int tries = 0;
};
} // namespace

void focusWhenShown (juce::Component& target) { new FocusGiver (target); }
} // namespace fields
