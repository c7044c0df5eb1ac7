#pragma once

// Typing as a busy machine delivers it: included by tests only.

#include <brvn_data_structures/testing/brvn_TestSupport.h>
#include <brvn_gui/testing/brvn_WidgetTestSupport.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace typingTests
{
/** Types `text` one character at a time, each key arriving as a message queued behind the
    messages the previous key caused, the way a loaded event queue hands keys over between the
    program's own pending notifications. `press` delivers one character; `afterEachKey` runs
    right after it, before anything else, with the text typed so far. False when the keys were
    not all typed within the time. */
inline bool typeBetweenMessages (const juce::String& text,
                                 std::function<void (juce::juce_wchar)> press,
                                 std::function<void (const juce::String&)> afterEachKey,
                                 int timeoutMs = 5000)
{
    struct Typing
    {
        juce::String text;
        std::function<void (juce::juce_wchar)> press;
        std::function<void (const juce::String&)> afterEachKey;
        int typed = 0;
        bool abandoned = false;
    };

    auto typing = std::make_shared<Typing>();
    typing->text = text;
    typing->press = std::move (press);
    typing->afterEachKey = std::move (afterEachKey);

    // Each step queues the next one after whatever its key has queued.
    struct Step
    {
        static void run (std::shared_ptr<Typing> t)
        {
            if (t->abandoned || t->typed >= t->text.length())
                return;

            t->press (t->text[t->typed]);
            ++t->typed;
            t->afterEachKey (t->text.substring (0, t->typed));
            juce::MessageManager::callAsync ([t] { run (t); });
        }
    };

    juce::MessageManager::callAsync ([typing] { Step::run (typing); });
    const auto done = brvn::testing::pumpUntil ([&] { return typing->typed >= typing->text.length(); }, timeoutMs);
    typing->abandoned = true;

    // What the last key queued arrives too.
    brvn::testing::pumpFor (30);
    return done;
}

/** The same through a window's peer, to whatever has the keyboard focus in it. */
inline bool typeBetweenMessages (juce::Component& window,
                                 const juce::String& text,
                                 std::function<void (const juce::String&)> afterEachKey)
{
    return typeBetweenMessages (
        text,
        [&window] (juce::juce_wchar c)
        {
            if (auto* peer = window.getPeer())
            {
                brvn::widgetTests::takeBackTheDisplaysFocus (*peer);
                peer->handleKeyPress (juce::KeyPress ((int) c, {}, c));
            }
        },
        std::move (afterEachKey));
}
} // namespace typingTests
