#include "EditorContainer.h"
#include "shell/PlaceholderPage.h"

EditorContainer::EditorContainer (juce::ApplicationCommandManager& manager, brvn::LocalProfileManager& profiles)
    : EditorCommandTarget ("Prepare Credits", manager), commandManager (manager), localProfiles (profiles)
{
}

EditorContainer::~EditorContainer() = default;

void EditorContainer::paint (juce::Graphics& g) { PlaceholderPage::paintPlaceholder (g, getLocalBounds()); }

void EditorContainer::showNewAlbumWizard() { validateWorkingDocument(); }

void EditorContainer::hideNewAlbumWizard() {}
