#pragma once

#include "shell/PlaceholderPage.h"

/** Asks the service, from the polling thread, whether projects have been received. */
class ReceivedProjectNotifier : public juce::TimeSliceClient
{
public:
    static constexpr int pollingIntervalMs = 30000;

    int useTimeSlice() override { return pollingIntervalMs; }
};

/** The cloud projects page: sent and received projects. */
class CloudProjectsComponent : public PlaceholderPage, public brvn::ContentViewportContainer
{
public:
    CloudProjectsComponent() : PlaceholderPage ("Cloud Projects") {}

    void updateContentSize() override { resized(); }

    /** A downloaded project file to open in the editor. */
    std::function<void (const juce::File&)> onOpenProjectFile;
    /** A project has been received since the user last looked. */
    std::function<void()> onNewProjectReceived;
    /** The user has seen the received projects. */
    std::function<void()> onReceivedProjectsViewed;

    ReceivedProjectNotifier receivedProjectNotifier;
};
