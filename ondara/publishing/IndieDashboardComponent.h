#pragma once

#include "UploadContainer.h"

/** The "Indie Upload" page: for now it shows the upload wizard alone. */
class IndieDashboardComponent : public brvn::ViewportChild, public brvn::ContentViewportContainer
{
public:
    explicit IndieDashboardComponent (juce::ApplicationCommandManager& manager)
        : brvn::ViewportChild ("Indie Upload"), commandManager (manager), uploadContainer (manager)
    {
        addAndMakeVisible (uploadContainer);
    }

    int getDesiredHeight() override { return uploadContainer.getDesiredHeight(); }
    void resized() override { uploadContainer.setBounds (getLocalBounds()); }
    void updateContentSize() override { resized(); }

    juce::ApplicationCommandManager& commandManager;
    UploadContainer uploadContainer;
};
