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

void IndieDashboardComponent::userChanged()
{
    uploadContainer.userChanged();
    entriesContainer.userChanged();

    // Not a click: the published entries would be fetched for nobody.
    menu.uploadButton.setToggleState (true, juce::dontSendNotification);
    showPage (uploadContainer);
}

IndieDashboardComponent::~IndieDashboardComponent() { viewport.setViewedComponent (nullptr, false); }
