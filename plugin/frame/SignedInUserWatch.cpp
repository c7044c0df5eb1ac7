#include "SignedInUserWatch.h"

SignedInUserWatch::SignedInUserWatch (juce::ValueTree& rootTree, std::function<void()> onUserChanged)
    : root (rootTree), userChanged (std::move (onUserChanged))
{
    root.addListener (this);
}

SignedInUserWatch::~SignedInUserWatch() { root.removeListener (this); }

void SignedInUserWatch::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == root && property == PluginStateIds::isLoggedIn && userChanged != nullptr)
        userChanged();
}
