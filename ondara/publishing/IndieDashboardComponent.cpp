#include "IndieDashboardComponent.h"

IndieDashboardComponent::MenuComponent::MenuComponent() { addEntries ({ &uploadButton, &publishedButton }); }

//==============================================================================
IndieDashboardComponent::IndieDashboardComponent (juce::ApplicationCommandManager& manager)
    : MenuPage ("Indie Upload", menu), commandManager (manager), uploadContainer (manager), entriesContainer (manager)
{
    addAndMakeVisible (menu);

    menu.uploadButton.onClick = [this] { showPage (uploadContainer); };
    menu.publishedButton.onClick = [this] { showPage (entriesContainer); };

    // Opens on the wizard once the message loop runs.
    menu.uploadButton.triggerClick();
}

IndieDashboardComponent::~IndieDashboardComponent() { viewport.setViewedComponent (nullptr, false); }
