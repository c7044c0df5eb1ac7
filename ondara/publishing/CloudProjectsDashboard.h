#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include "CloudProjectThreads.h"

/** The rows of one project list: title, artist, date and an action box per project. */
class CloudProjectsTableComponent : public brvn::ViewportChild
{
public:
    /** The item ids of a row's action box. */
    enum Action
    {
        download = 1,
        openInEditor = 2,
        deleteProject = 3
    };

    /** One project: its icon, texts and action box. */
    class RowComponent : public juce::Component
    {
    public:
        RowComponent (const brvn::CloudProjectMetadata& project, juce::Colour backgroundColour);
        ~RowComponent() override;

        void paint (juce::Graphics& g) override;
        void resized() override;

        /** Called with the chosen item id; the box shows no choice again by then, so the same
            action can be chosen once more. */
        std::function<void (int)> onActionChosen;
        const brvn::CloudProjectMetadata project;
        std::unique_ptr<juce::Drawable> icon;
        juce::ComboBox actionsBox;
        const juce::Colour backgroundColour;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RowComponent)
    };

    explicit CloudProjectsTableComponent (const juce::String& title);
    ~CloudProjectsTableComponent() override;

    /** Replaces the rows: one per project, in order, whitesmoke and white in turn. The table
        is as tall as all of them (the page scrolls it); only the rows on screen get views. */
    void setProjects (const juce::Array<brvn::CloudProjectMetadata>& projects);

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override { return getNumRows() * 50 + 130; }
    int getNumRows() const { return projects.size(); }
    const brvn::CloudProjectMetadata& getProject (int row) const { return projects.getReference (row); }

    /** The view of a row while it is on screen (scrolling brings it there); null otherwise. */
    RowComponent* getRowView (int row) const;

    std::function<void (const brvn::CloudProjectMetadata&, Action)> onAction;
    const juce::String title;

private:
    std::unique_ptr<juce::Component> makeRowView (int row);

    juce::Array<brvn::CloudProjectMetadata> projects;
    brvn::OnScreenRows views { *this, [this] (int row) { return makeRowView (row); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudProjectsTableComponent)
};

/** One of the cloud projects page's lists: the projects the user sent, or those sent to the
    user. The list is fetched each time the dashboard is shown and after each delete; rows
    offer "Download", "Open in Prepare Credits" and "Delete". The search field shows only the
    projects whose title, artist name or date holds its text, ignoring case. */
class CloudProjectsDashboard : public brvn::ContentViewportChild<brvn::ViewportChild>
{
public:
    explicit CloudProjectsDashboard (brvn::ProjectTransferRole role);
    ~CloudProjectsDashboard() override;

    /** Fetches the list; then, after the table has been rebuilt, calls then (may be empty). */
    void startGetProjectsThread (std::function<void()> then);
    void projectsArrived();
    /** Asks for a folder and downloads the project into it; opens it afterwards when asked. */
    void startDownloadThread (const brvn::CloudProjectMetadata& project, bool openAfterDownload);
    /** Deletes at once (no confirmation), then fetches the list and shows the result. */
    void startDeleteThread (const brvn::CloudProjectMetadata& project);
    void deleteThreadFinished();

    /** The projects the search text lets through, in display order. */
    juce::Array<brvn::CloudProjectMetadata> getShownProjects() const;

    /** Where the folder chooser opens: the Downloads folder, else Documents, else home. */
    static juce::File getInitialDownloadFolder();

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override { return table.getNumRows() * 50 + 230; }

    /** Forgets the last user's list and search text. */
    void userChanged() override;

    /** Opens a downloaded RIN file in the editor; set by the cloud projects page. */
    std::function<void (const juce::File&)> onOpenProject;
    /** The list last fetched, newest first. */
    juce::Array<brvn::CloudProjectMetadata> projects;
    brvn::SearchField<brvn::MirolaTextEditor> searchField;
    CloudProjectsTableComponent table;
    brvn::OwnedRequest<GetCloudProjectsThread> getProjectsThread;
    /** What is to run once the list request under way has answered (message thread only). */
    std::vector<std::function<void()>> afterProjectsArrive;
    brvn::OwnedRequest<DownloadCloudProjectThread> downloadThread;
    brvn::OwnedRequest<DeleteCloudProjectThread> deleteThread;

private:
    void showProjects();
    void downloadFinished (bool openAfterDownload);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudProjectsDashboard)
};
