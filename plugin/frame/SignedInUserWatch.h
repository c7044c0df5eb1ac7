#pragma once

#include "core/PluginStateTree.h"

#include <functional>

/** Tells its owner, on the message thread, whenever the plug-in's sign-in changes: a sign-out
    (from the menu, or a login the service no longer accepts) or a sign-in. A screen that keeps
    what the last user typed drops it then, so that whoever signs in next inside the same host
    session starts with empty fields and sends nothing of the last user's. */
class SignedInUserWatch final : private juce::ValueTree::Listener
{
public:
    SignedInUserWatch (juce::ValueTree& root, std::function<void()> onUserChanged);
    ~SignedInUserWatch() override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    juce::ValueTree root;
    std::function<void()> userChanged;

    JUCE_DECLARE_NON_COPYABLE (SignedInUserWatch)
};
