#pragma once

#include <brvn_mirola_core/brvn_mirola_core.h>

#include "web/HttpRequestThread.h"

/** Fetches the user's project list and keeps the items of one role, behind "Fetching Cloud
    Projects...". The list is rebuilt on every run: a failed request leaves it empty. */
class GetCloudProjectsThread : public HttpRequestThread
{
public:
    GetCloudProjectsThread (brvn::ProjectTransferRole role, juce::Component* parent);

    /** Returns the status of the list request. */
    int perform() override;

    const brvn::ProjectTransferRole role;
    juce::Array<brvn::CloudProjectMetadata> projects; // the result, in the reply's order

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GetCloudProjectsThread)
};

/** Fetches one project's JSON from the file store and saves it as a RIN file in a folder,
    behind "Downloading Project...".

    Only a reply with status 200 whose body is a JSON object counts as the project: anything
    else (an error page, an empty or cut-off body, a stored path the client refuses) writes
    nothing. The file is named "artist - title.rin" from the project itself, made safe and
    unique inside the folder, so it never lands elsewhere or replaces another file. */
class DownloadCloudProjectThread : public HttpRequestThread
{
public:
    explicit DownloadCloudProjectThread (juce::Component* parent);

    /** Returns the reply's status; the outcome says whether the project arrived and was
        saved (fileError when the folder has gone or the file could not be written). */
    int perform() override;

    /** The folder file name a project document is saved under: "artist - title.rin". */
    static juce::String fileNameFor (const brvn::Rin& document);

    brvn::CloudProjectMetadata project;
    juce::String destinationFolder; // full path of the chosen folder
    juce::String savedFile; // full path of the written file; empty until one is written

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DownloadCloudProjectThread)
};

/** Removes one project from the user's sent or received list, behind "Deleting Project...". */
class DeleteCloudProjectThread : public HttpRequestThread
{
public:
    DeleteCloudProjectThread (brvn::ProjectTransferRole role, juce::Component* parent);

    /** Returns the status of the request. */
    int perform() override;

    const brvn::ProjectTransferRole role;
    brvn::CloudProjectMetadata project;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeleteCloudProjectThread)
};
