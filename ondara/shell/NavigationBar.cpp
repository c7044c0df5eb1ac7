#include "NavigationBar.h"
#include "MainCommandIds.h"

NavigationBar::NavigationBar (juce::ApplicationCommandManager& manager)
    : commandManager (manager)
{
    for (auto& entry : getEntries())
    {
        addAndMakeVisible (entry.button);
        entry.button->onClick = [this, id = entry.commandId] { commandManager.invokeDirectly (id, true); };
    }
}

NavigationBar::~NavigationBar() = default;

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
