#pragma once

#include "shell/PlaceholderPage.h"

/** The upload page. */
class IndieDashboardComponent : public PlaceholderPage, public brvn::ContentViewportContainer
{
public:
    explicit IndieDashboardComponent (juce::ApplicationCommandManager& manager)
        : PlaceholderPage ("Indie Upload"), commandManager (manager)
    {
    }

    void updateContentSize() override { resized(); }

    juce::ApplicationCommandManager& commandManager;
};
