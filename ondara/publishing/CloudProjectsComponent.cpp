#include "CloudProjectsComponent.h"

CloudProjectsComponent::MenuComponent::MenuComponent()
{
    for (auto* button : { &sendButton, &previouslySentButton, &receivedButton })
    {
        addAndMakeVisible (*button);
        button->setRadioGroupId (radioGroup);
    }
}

void CloudProjectsComponent::MenuComponent::paint (juce::Graphics& g) { g.fillAll (brvn::theme_v2::subMenuBg); }

void CloudProjectsComponent::MenuComponent::resized()
{
    const auto w = getWidth();
    const auto rest = juce::jmax (0, getHeight() - 25);
    const auto a = juce::jmin (50, rest);
    const auto b = juce::jmin (50, rest - a);
    const auto c = juce::jmin (50, rest - a - b);

    sendButton.setBounds (0, 25, w, a);
    previouslySentButton.setBounds (0, 25 + a, w, b);
    receivedButton.setBounds (0, 25 + a + b, w, c);
}

//==============================================================================
CloudProjectsComponent::CloudProjectsComponent() : brvn::ViewportChild ("Cloud Projects")
{
    addAndMakeVisible (menu);
    setMenuCallbacks();
    addAndMakeVisible (viewport);
    setContentComponentCallbacks();

    // Opens on the send form once the message loop runs.
    menu.sendButton.triggerClick();
}

CloudProjectsComponent::~CloudProjectsComponent() { viewport.setViewedComponent (nullptr, false); }

void CloudProjectsComponent::setMenuCallbacks()
{
    menu.sendButton.onClick = [this] { showContent (sendProjects); };
    menu.previouslySentButton.onClick = [this] { showContent (sentDashboard); };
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

void CloudProjectsComponent::showContent (juce::Component& content)
{
    viewport.setViewedComponent (&content, false);
    resized();
}

void CloudProjectsComponent::receivedClicked()
{
    auto& button = menu.receivedButton;

    if (button.showNotificationDot)
    {
        button.showNotificationDot = false;
        button.repaint();
        receivedProjectNotifier.markReceivedProjectsSeen();

        if (onReceivedProjectsViewed != nullptr)
            onReceivedProjectsViewed();
    }

    showContent (receivedDashboard);
}

void CloudProjectsComponent::projectReceived()
{
    menu.receivedButton.showNotificationDot = true;
    menu.receivedButton.repaint();

    if (onNewProjectReceived != nullptr)
        onNewProjectReceived();
}

void CloudProjectsComponent::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto menuWidth = juce::jmin (w, 240);
    menu.setBounds (0, 0, menuWidth, h);
    viewport.setBounds (menuWidth, 0, w - menuWidth, h);

    if (auto* shown = dynamic_cast<brvn::ViewportChild*> (viewport.getViewedComponent()))
    {
        const auto desired = shown->getDesiredHeight();
        auto width = juce::jmax (w - menuWidth, 500);

        if (desired > h)
            width -= viewport.getScrollBarThickness();

        shown->setSize (width, juce::jmax (desired, h));
    }
}
