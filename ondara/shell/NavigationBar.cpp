#include "NavigationBar.h"
#include "MainCommandIds.h"

NavigationBar::NavigationBar (juce::ApplicationCommandManager& manager)
    : commandManager (manager)
{
    for (auto& entry : getEntries())
    {
        addAndMakeVisible (entry.button);
        entry.button->onClick = [this, id = entry.commandId] { invokeCommand (id); };
    }
}

NavigationBar::~NavigationBar() = default;

void NavigationBar::invokeCommand (juce::CommandID commandId)
{
    juce::ApplicationCommandTarget::InvocationInfo info (commandId);
    info.invocationMethod = juce::ApplicationCommandTarget::InvocationInfo::fromButton;

    // Along the chain of the window this bar is in, not the one that has the focus: a click
    // posted while the program is in the background (a file handed over, say) still lands.
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
    {
        if (auto* target = dynamic_cast<juce::ApplicationCommandTarget*> (parent))
        {
            target->invoke (info, true);
            return;
        }
    }

    commandManager.invoke (info, true);
}

std::vector<NavigationBar::Entry> NavigationBar::getEntries()
{
    using namespace MainCommandIds;
    return { { &editorButton, showEditor },          { &uploadButton, showUpload },
             { &cloudProjectsButton, showCloudProjects }, { &codesButton, showGenerateCodes },
             { &exportsButton, showExports },        { &settingsButton, showSettings },
             { &helpButton, showHelp } };
}

void NavigationBar::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::darkGreyBackground);
}

void NavigationBar::resized()
{
    auto area = getLocalBounds().withTrimmedTop (100);

    for (auto& entry : getEntries())
        entry.button->setBounds (area.removeFromTop (50));
}
