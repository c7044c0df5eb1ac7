/*
 * Joins the menu, the three views and the notifier of received projects. A menu click picks the
 * view; news from the notifier lights the dot on "Received" and is passed to the owner, and a
 * click there puts the dot out before the list is shown. A change of user resets the page without
 * any click.
 */
#include "CloudProjectsComponent.h"

CloudProjectsComponent::MenuComponent::MenuComponent()
{
    addEntries ({ &sendButton, &previouslySentButton, &receivedButton });
}

//==============================================================================
CloudProjectsComponent::CloudProjectsComponent() : MenuPage ("Cloud Projects", menu)
{
    addAndMakeVisible (menu);
    setMenuCallbacks();
    setContentComponentCallbacks();

    // Opens on the send form once the message loop runs.
    menu.sendButton.triggerClick();
}

// The views are members and are destroyed before the base class with its viewport, which must let
// go of them first.
CloudProjectsComponent::~CloudProjectsComponent() { viewport.setViewedComponent (nullptr, false); }

void CloudProjectsComponent::userChanged()
{
    sendProjects.userChanged();
    sentDashboard.userChanged();
    receivedDashboard.userChanged();

    // What the new user has looked at, or nothing while nobody is signed in.
    receivedProjectNotifier.setAccount (brvn::SessionManager::getActiveUser().userId);

    // Only the dot goes out: nothing is marked as seen and the owner gets no call.
    menu.receivedButton.showNotificationDot = false;
    menu.receivedButton.repaint();

    // Not a click: a click on a list would fetch it for nobody.
    menu.sendButton.setToggleState (true, juce::dontSendNotification);
    showPage (sendProjects);
}

void CloudProjectsComponent::setMenuCallbacks()
{
    menu.sendButton.onClick = [this] { showPage (sendProjects); };
    menu.previouslySentButton.onClick = [this] { showPage (sentDashboard); };
    menu.receivedButton.onClick = [this] { receivedClicked(); };
}

void CloudProjectsComponent::setContentComponentCallbacks()
{
    for (auto* dashboard : { &sentDashboard, &receivedDashboard })
    {
        dashboard->onOpenProject = [this] (const juce::File& file)
        {
            if (onOpenProjectFile != nullptr)
                onOpenProjectFile (file);
        };
    }

    receivedProjectNotifier.onNewProjectReceived = [this] { projectReceived(); };
}

void CloudProjectsComponent::receivedClicked()
{
    auto& button = menu.receivedButton;

    // The dot stands for unseen news. Without it the click just shows the list, and no seen ids
    // are stored.
    if (button.showNotificationDot)
    {
        button.showNotificationDot = false;
        button.repaint();
        receivedProjectNotifier.markReceivedProjectsSeen();

        if (onReceivedProjectsViewed != nullptr)
            onReceivedProjectsViewed();
    }

    showPage (receivedDashboard);
}

void CloudProjectsComponent::projectReceived()
{
    menu.receivedButton.showNotificationDot = true;
    menu.receivedButton.repaint();

    if (onNewProjectReceived != nullptr)
        onNewProjectReceived();
}
