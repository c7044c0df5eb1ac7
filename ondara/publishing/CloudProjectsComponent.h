#pragma once

#include "CloudProjectsDashboard.h"
#include "MenuPage.h"
#include "ReceivedProjectNotifier.h"
#include "SendProjectsComponent.h"

/** The cloud projects page: a menu of "Send", "Previously Sent" and "Received" beside a
    viewport that shows the send form or one of the two project lists. It owns the poller of
    received projects, shows its news as a dot on "Received" and hands it on to the main
    window; looking at "Received" marks the news as seen. */
class CloudProjectsComponent : public MenuPage
{
public:
    /** The menu column. */
    class MenuComponent : public PageMenu
    {
    public:
        MenuComponent();

        brvn::LightMenuToggleButton sendButton { "Send" };
        brvn::LightMenuToggleButton previouslySentButton { "Previously Sent" };
        brvn::LightMenuToggleButton receivedButton { "Received" };
    };

    CloudProjectsComponent();
    ~CloudProjectsComponent() override;

    /** Empties the send form and both lists, forgets the news and opens on "Send" again. */
    void userChanged() override;

    /** A downloaded project file to open in the editor. */
    std::function<void (const juce::File&)> onOpenProjectFile;
    /** A project has been received since the user last looked. */
    std::function<void()> onNewProjectReceived;
    /** The user has seen the received projects. */
    std::function<void()> onReceivedProjectsViewed;

    MenuComponent menu;
    SendProjectsComponent sendProjects;
    CloudProjectsDashboard sentDashboard { brvn::ProjectTransferRole::sent };
    CloudProjectsDashboard receivedDashboard { brvn::ProjectTransferRole::received };
    ReceivedProjectNotifier receivedProjectNotifier;

private:
    void setMenuCallbacks();
    void setContentComponentCallbacks();
    void receivedClicked();
    void projectReceived();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudProjectsComponent)
};
