#include "IndieDashboardComponent.h"

IndieDashboardComponent::MenuComponent::MenuComponent()
{
    for (auto* button : { &uploadButton, &publishedButton })
    {
        button->setClickingTogglesState (true);
        button->setRadioGroupId (radioGroup);
        addAndMakeVisible (*button);
    }
}

void IndieDashboardComponent::MenuComponent::paint (juce::Graphics& g) { g.fillAll (brvn::theme_v2::subMenuBg); }

void IndieDashboardComponent::MenuComponent::resized()
{
    const auto w = getWidth();
    const auto rest = juce::jmax (0, getHeight() - 25);
    const auto first = juce::jmin (rest, 50);
    const auto second = juce::jmin (rest - first, 50);
    uploadButton.setBounds (0, 25, w, first);
    publishedButton.setBounds (0, 25 + first, w, second);
}

//==============================================================================
IndieDashboardComponent::IndieDashboardComponent (juce::ApplicationCommandManager& manager)
    : brvn::ViewportChild ("Indie Upload"), commandManager (manager), menu (std::make_unique<MenuComponent>()),
      uploadContainer (manager), entriesContainer (manager)
{
    addAndMakeVisible (viewport);
    addAndMakeVisible (*menu);

    menu->uploadButton.onClick = [this] { showPage (uploadContainer); };
    menu->publishedButton.onClick = [this] { showPage (entriesContainer); };

    // Opens on the wizard once the message loop runs.
    menu->uploadButton.triggerClick();
}

IndieDashboardComponent::~IndieDashboardComponent() { viewport.setViewedComponent (nullptr, false); }

void IndieDashboardComponent::showPage (brvn::ViewportChild& page)
{
    if (viewport.getViewedComponent() != &page)
        viewport.setViewedComponent (&page, false);

    resized();
}

void IndieDashboardComponent::updateContentSize() { resized(); }

void IndieDashboardComponent::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto m = juce::jmin (w, menuWidth);
    menu->setBounds (0, 0, m, h);
    viewport.setBounds (m, 0, w - m, h);

    if (auto* page = dynamic_cast<brvn::ViewportChild*> (viewport.getViewedComponent()))
    {
        const auto desired = page->getDesiredHeight();
        auto pageWidth = juce::jmax (minimumPageWidth, w - m);

        if (desired > h)
            pageWidth -= viewport.getScrollBarThickness();

        page->setBounds (page->getX(), page->getY(), pageWidth, juce::jmax (desired, h));
    }
}
