/*
 * Shows one list of cloud projects as a searchable table and carries out the action chosen on a
 * row. A row's action box passes an item id to the table, which adds the row's project and hands
 * both to the dashboard; that starts a download or, once confirmed, a delete. Lists, downloads and
 * deletes each have a request object that reports back through onFinished. The dashboard keeps the
 * whole list last fetched and gives the table a filtered copy, so typing in the search field needs
 * no new request. A finished delete fetches the list again before its result is shown.
 */
#include "CloudProjectsDashboard.h"

#include "shell/AlertMessages.h"
#include "shell/Outline.h"

#include <brvn_rin/brvn_rin.h>
#include <brvn_data_structures/text/brvn_ShownText.h>

//==============================================================================
CloudProjectsTableComponent::RowComponent::RowComponent (const brvn::CloudProjectMetadata& rowProject,
                                                         juce::Colour background)
    : project (rowProject), icon (brvn::SvgButton::createDrawableFromSvg (brvn::iconData::SoundWave_svg)),
      backgroundColour (background)
{
    // The drawable can be null, so resized() makes the same test before it places the icon.
    if (icon != nullptr)
        addAndMakeVisible (*icon);

    addAndMakeVisible (actionsBox);
    // The item ids are the table's Action values, which lets makeRowView cast the chosen id
    // straight back. They start at 1 because a ComboBox uses 0 for "nothing selected".
    actionsBox.addItem ("Download", download);
    actionsBox.addItem ("Open in Prepare Credits", openInEditor);
    actionsBox.addItem ("Delete", deleteProject);
    actionsBox.onChange = [this]
    {
        // Read before the reset below, which would leave 0 here. Choosing "Delete" gives 3, the
        // box goes back to 0, and 3 is passed on.
        const auto chosen = actionsBox.getSelectedId();

        // Cleared before the action runs: the action may rebuild the table, this row included.
        actionsBox.setSelectedId (0, juce::dontSendNotification);

        // The call is the last thing done here: nothing of the row is used after an action that
        // may have replaced it.
        if (chosen != 0 && onActionChosen != nullptr)
            onActionChosen (chosen);
    };
}

CloudProjectsTableComponent::RowComponent::~RowComponent() = default;

void CloudProjectsTableComponent::RowComponent::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    const auto w = getWidth(), h = getHeight();
    // The icon column gives way first when the row is narrow: 100 wide from a row width of 250 up,
    // 50 at 200, and 0 at 150 or less, where the action box takes the whole row.
    const auto iconColumn = juce::jmax (0, juce::jmin (100, w - 150));
    // What is left between the icon column and the 150 kept for the action box. In a row 800 wide
    // this runs from 100 to 650.
    const auto textArea = juce::Rectangle<int> (iconColumn, 20, juce::jmax (0, w - 150 - iconColumn), h - 40);
    // The date keeps 150 at the right end of the text area; title and artist share the rest. With
    // a text area of 550 that is 400, so 200 each.
    const auto textWidth = juce::jmax (0, textArea.getWidth() - 150);

    g.setFont (brvn::fonts::montserratSemiBold().withHeight (16.0f));
    g.setColour (juce::Colours::black);
    // The date follows directly after the two text columns. If the text area is narrower than 150,
    // textWidth is 0 and the date gets all of the area.
    g.drawText (project.createdAt,
                textArea.withX (textArea.getX() + textWidth).withWidth (juce::jmin (150, textArea.getWidth())),
                juce::Justification::centred);
    // Only what can show is laid out: a title may be a megabyte long.
    const auto fit = brvn::charactersThatFit ((float) textWidth, 16.0f);
    // fit is worked out from the width of both columns, though the title is drawn in half of it.
    // The last argument lets drawText end a text that is still too long with an ellipsis.
    g.drawText (brvn::shownText (project.title, fit),
                textArea.withWidth (textWidth / 2),
                juce::Justification::centredLeft,
                true);
    // Takes the remainder instead of a second half, so an odd width loses no pixel: 401 is split
    // into 200 and 201.
    g.drawText (brvn::shownText (project.artistName, fit),
                textArea.withX (textArea.getX() + textWidth / 2).withWidth (textWidth - textWidth / 2),
                juce::Justification::centredLeft,
                true);
}

void CloudProjectsTableComponent::RowComponent::resized()
{
    const auto w = getWidth(), h = getHeight();
    // Must stay the same formula as in paint(), or the icon would no longer sit beside the column
    // where the texts begin.
    const auto iconColumn = juce::jmax (0, juce::jmin (100, w - 150));

    // Fits the icon into a square of at most 45, centred in its column; a smaller column or row
    // shrinks the box, and the drawable is scaled to it.
    if (icon != nullptr)
        icon->setTransformToFit (juce::Rectangle<int> (0, 0, iconColumn, h)
                                     .withSizeKeepingCentre (juce::jmin (45, iconColumn), juce::jmin (45, h))
                                     .toFloat(),
                                 juce::RectanglePlacement::centred);

    // The column is 150 wide, or the whole row if that is narrower, and the box is inset by 10 on
    // each side. A row of 800 by 50 puts it at x 660, 130 wide and 30 high.
    const auto boxColumn = juce::jmin (150, w);
    actionsBox.setBounds (w - boxColumn + 10, 10, juce::jmax (0, boxColumn - 20), juce::jmax (0, h - 20));
}

//==============================================================================
CloudProjectsTableComponent::CloudProjectsTableComponent (const juce::String& tableTitle)
    : brvn::ViewportChild (tableTitle), title (tableTitle)
{
}

CloudProjectsTableComponent::~CloudProjectsTableComponent() = default;

void CloudProjectsTableComponent::setProjects (const juce::Array<brvn::CloudProjectMetadata>& newProjects)
{
    // The list is replaced before the rows are reset, because makeRowView looks projects up by row
    // number. The closing resized() lays the rows out for the new count.
    projects = newProjects;
    views.resetRows (projects.size());
    resized();
}

std::unique_ptr<juce::Component> CloudProjectsTableComponent::makeRowView (int row)
{
    // row must be a valid index into projects. The stripe comes from the position in the shown
    // list, so the colours still alternate when a search leaves rows out.
    auto view = std::make_unique<RowComponent> (projects.getReference (row),
                                                row % 2 == 0 ? juce::Colours::whitesmoke : juce::Colours::white);
    // The handler holds its own copy of the project, not the row number: after a new list or
    // search the same number could mean another project.
    view->onActionChosen = [this, project = view->project] (int id)
    {
        if (onAction != nullptr)
            onAction (project, static_cast<Action> (id));
    };
    return view;
}

CloudProjectsTableComponent::RowComponent* CloudProjectsTableComponent::getRowView (int row) const
{
    // The cast holds because makeRowView, which supplies the views, creates nothing but
    // RowComponents; a null view stays null.
    return static_cast<RowComponent*> (views.getView (row));
}

void CloudProjectsTableComponent::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    g.fillAll (juce::Colours::white);
    g.setColour (juce::Colours::black);
    drawOutline (g, getLocalBounds());

    // The title line is 30 high and shrinks once the table is lower than 80: a height of 60 leaves
    // 10, and 50 or less leaves none. The rule and the headings move up with it.
    const auto titleHeight = juce::jlimit (0, 30, h - 50);
    g.setFont (brvn::fonts::alteDinBold().withHeight (26.0f));
    g.drawText (title, 50, 25, juce::jmax (0, w - 100), titleHeight, juce::Justification::topLeft);

    g.setColour (brvn::theme::darkGreyText);
    g.fillRect (50.0f, (float) (25 + titleHeight), (float) juce::jmax (0, w - 100), 1.5f);

    // At full title height this is 25 + 30 + 15 = 70, so the headings end at 90, just above the
    // first row at 100.
    const auto headingTop = 25 + titleHeight + 15;
    // The headings repeat the row columns in the table's coordinates: 150 is the side margin of 50
    // plus the icon column of 100. In a table 900 wide, restWidth is 700 - 300 = 400, the same as
    // textWidth in its 800 wide rows. A change to the columns in RowComponent::paint has to be
    // made here too.
    const auto headings = juce::Rectangle<int> (150, headingTop, juce::jmax (0, w - 200), 20);
    const auto restWidth = juce::jmax (0, headings.getWidth() - 300);

    g.setFont (brvn::fonts::montserratSemiBold().withHeight (20.0f));
    g.drawText (
        "Actions", headings.withTrimmedLeft (juce::jmax (0, headings.getWidth() - 150)), juce::Justification::centred);
    g.drawText ("Date Added",
                headings.withX (headings.getX() + restWidth).withWidth (juce::jmin (150, headings.getWidth())),
                juce::Justification::centred);
    g.drawText ("Song Name", headings.withWidth (restWidth / 2), juce::Justification::centredLeft);
    g.drawText ("Artist Name",
                headings.withX (headings.getX() + restWidth / 2).withWidth (restWidth - restWidth / 2),
                juce::Justification::centredLeft);
}

void CloudProjectsTableComponent::resized()
{
    // Rows start at 100, below the headings, and are 50 high. getDesiredHeight counts on the same
    // figures: three rows need 3 * 50 + 130 = 280, with 100 above the first and 30 below the last.
    views.setLayout ({ 50, 100, juce::jmax (0, getWidth() - 100), 50 }, 50, getHeight() - 25);
}

//==============================================================================
CloudProjectsDashboard::CloudProjectsDashboard (brvn::ProjectTransferRole role)
    : brvn::ContentViewportChild<brvn::ViewportChild> (role == brvn::ProjectTransferRole::sent ? "Previously Sent"
                                                                                               : "Received"),
      table (role == brvn::ProjectTransferRole::sent ? "SENT PROJECTS" : "RECEIVED PROJECTS"),
      getProjectsThread (role, this), downloadThread (this), deleteThread (role, this)
{
    addAndMakeVisible (searchField);
    searchField.setBorder ({ 3, 35, 1, 3 });
    // Both handlers filter the list already fetched; neither sends a request.
    searchField.onTextChange = [this] { showProjects(); };
    searchField.onSearch = [this] { showProjects(); };

    addAndMakeVisible (table);
    table.onAction = [this] (const brvn::CloudProjectMetadata& project, CloudProjectsTableComponent::Action action)
    {
        switch (action)
        {
            // The two download actions differ in one flag, which decides what downloadFinished
            // does with the saved file.
            case CloudProjectsTableComponent::download:
            case CloudProjectsTableComponent::openInEditor:
                startDownloadThread (project, action == CloudProjectsTableComponent::openInEditor);
                break;
            case CloudProjectsTableComponent::deleteProject:
                // The service cannot bring a deleted project back: nothing is sent unless the
                // user says so, as for a published entry.
                if (brvn::AlertWindow::confirmIrreversible (
                        alertText::entries::entryDeleteQuestion ("project", project.title), this, this)
                    == 1)
                    startDeleteThread (project);
                break;
            default:
                break;
        }
    };

    // Fixed once: the completion of every list request.
    getProjectsThread.onFinished = [this] { projectsArrived(); };
    // The empty function means that nothing is queued to follow this fetch.
    onShownInViewport = [this] { startGetProjectsThread ({}); };
}

CloudProjectsDashboard::~CloudProjectsDashboard()
{
    // The requests are stopped while all members still exist. Their handlers use this object, and
    // afterProjectsArrive, declared after getProjectsThread, is destroyed before it.
    getProjectsThread.stopRequest();
    downloadThread.stopRequest();
    deleteThread.stopRequest();
}

void CloudProjectsDashboard::startGetProjectsThread (std::function<void()> then)
{
    // A list request already under way answers for this one too; what was to follow it is
    // queued here, on the message thread, never written into the running request.
    if (then != nullptr)
        afterProjectsArrive.push_back (std::move (then));

    // The follow-up was queued before this test, so returning early does not lose it:
    // projectsArrived runs it when the current request ends.
    if (getProjectsThread.isThreadRunning())
        return;

    getProjectsThread.launchThread (juce::Thread::Priority::highest);
}

void CloudProjectsDashboard::projectsArrived()
{
    // The outcome decides whether the list is replaced, but the follow-ups below run in every
    // case. A delete is therefore reported even when the list fetched after it fails or is
    // cancelled.
    const auto outcome = getProjectsThread.outcome;

    // A list that did not come whole leaves the one shown before, and says why.
    if (outcome == brvn::RequestOutcome::succeeded)
    {
        projects = getProjectsThread.projects;
        // Turns the order received into the display order. The dashboard's copy is reversed, not
        // the request's own array.
        std::reverse (projects.begin(), projects.end());
        showProjects();
    }
    else if (outcome != brvn::RequestOutcome::cancelled)
    {
        brvn::AlertWindow::alert (alertText::cloudProjects::listFailedAlert (outcome), this, this);
    }

    // A follow-up may start another request, which queues its own.
    auto followUps = std::move (afterProjectsArrive);
    afterProjectsArrive.clear();

    // Runs from a local vector: a follow-up that calls startGetProjectsThread may push onto
    // afterProjectsArrive, and growing a vector during a loop over it would invalidate the loop.
    for (auto& followUp : followUps)
        followUp();
}

juce::Array<brvn::CloudProjectMetadata> CloudProjectsDashboard::getShownProjects() const
{
    // Trimmed, so a search of nothing but spaces counts as empty and shows the whole list.
    const auto search = searchField.getText().trim();

    if (search.isEmpty())
        return projects;

    juce::Array<brvn::CloudProjectMetadata> shown;

    // A match in one of the three texts is enough, and the order of the list is kept. Searching
    // for " love " finds the title "Lovely Day".
    for (const auto& project : projects)
        if (project.title.containsIgnoreCase (search) || project.artistName.containsIgnoreCase (search)
            || project.createdAt.containsIgnoreCase (search))
            shown.add (project);

    return shown;
}

void CloudProjectsDashboard::userChanged()
{
    brvn::clearText (searchField);
    projects.clear();
    // Follow-ups still waiting for a list are dropped with the list: they were queued for the last
    // user.
    afterProjectsArrive.clear();
    showProjects();
}

void CloudProjectsDashboard::showProjects()
{
    // The table gets its rows before the size change is announced, because getDesiredHeight counts
    // them. Four shown projects ask for 4 * 50 + 230 = 430.
    table.setProjects (getShownProjects());
    notifyContentSizeChanged();
}

juce::File CloudProjectsDashboard::getInitialDownloadFolder()
{
    // The first path that is absolute and an existing folder wins. The absolute test comes first
    // because juce::File expects a full path.
    for (const auto& path : { brvn::filepaths::userDownloads, brvn::filepaths::userDocuments })
        if (juce::File::isAbsolutePath (path) && juce::File (path).isDirectory())
            return juce::File (path);

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

void CloudProjectsDashboard::startDownloadThread (const brvn::CloudProjectMetadata& project, bool openAfterDownload)
{
    brvn::FileDialogRequest request;
    request.mode = brvn::FileDialogRequest::Mode::chooseFolder;
    request.title = "Select destination folder";
    request.initialLocation = getInitialDownloadFolder();
    const auto chosen = brvn::FileDialogs::show (request);

    // No folder was chosen; the download request has not been touched yet.
    if (chosen.isEmpty())
        return;

    downloadThread.project = {};
    downloadThread.project = project;
    downloadThread.destinationFolder = chosen.getFirst().getFullPathName();
    // Emptied so that the path saved by an earlier download cannot be taken for this one's.
    downloadThread.savedFile = {};
    // Set for each download, unlike the list request's handler, because it carries this download's
    // openAfterDownload.
    downloadThread.onFinished = [this, openAfterDownload] { downloadFinished (openAfterDownload); };
    downloadThread.launchThread (juce::Thread::Priority::highest);
}

void CloudProjectsDashboard::downloadFinished (bool openAfterDownload)
{
    const auto& download = downloadThread;

    // Unlike a list request, a cancelled download also takes this path: every outcome but success
    // is passed on to the alert.
    if (download.outcome != brvn::RequestOutcome::succeeded)
    {
        brvn::AlertWindow::alert (alertText::cloudProjects::transferFailedAlert (true,
                                                                                 "The cloud project could not be "
                                                                                 "downloaded.",
                                                                                 download.outcome,
                                                                                 download.failure,
                                                                                 download.serviceMessage),
                                  this,
                                  this);
        return;
    }

    const juce::File saved (download.savedFile);

    if (openAfterDownload)
    {
        // Opening the project takes the place of the success message, so this path shows no window
        // of its own.
        if (onOpenProject != nullptr)
            onOpenProject (saved);

        return;
    }

    const auto answer = brvn::AlertWindow::confirm ({ "Project Downloaded",
                                                      "The cloud project was successfully downloaded.",
                                                      "Open containing folder",
                                                      "Close",
                                                      {} },
                                                    this,
                                                    this);

    // Answer 1 is the first button, "Open containing folder"; the folder is opened only then. If
    // that fails, the message gives the full path so that the user can still find the file.
    if (answer == 1 && ! brvn::folderOpener::showContainingFolder (saved))
        brvn::AlertWindow::alert (
            { "Folder Not Opened",
              "The folder could not be opened. The project was saved here:\n\n" + saved.getFullPathName(),
              "OK",
              {},
              {} },
            this,
            this);
}

void CloudProjectsDashboard::startDeleteThread (const brvn::CloudProjectMetadata& project)
{
    deleteThread.project = {};
    deleteThread.project = project;
    // The result waits for the new list: startGetProjectsThread queues deleteThreadFinished, and
    // projectsArrived runs it after rebuilding the table. This happens after a failed delete as
    // well.
    deleteThread.onFinished = [this] { startGetProjectsThread ([this] { deleteThreadFinished(); }); };
    deleteThread.launchThread (juce::Thread::Priority::highest);
}

void CloudProjectsDashboard::deleteThreadFinished()
{
    // Read after the list request in between, so the status must still be that of the delete. Any
    // code but 200 is reported as a failure.
    if (deleteThread.statusCode == 200)
        brvn::AlertWindow::alert (
            { "Project Deleted", "The project was successfully deleted.", "OK", {}, {} }, this, this);
    else
        brvn::AlertWindow::alert (
            alertText::cloudProjects::operationFailedAlert ("The project could not be deleted.", deleteThread.failure),
            this,
            this);
}

void CloudProjectsDashboard::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

void CloudProjectsDashboard::resized()
{
    const auto w = getWidth(), h = getHeight();
    // The field is up to 250 wide and ends at w - 50, level with the table's right edge. At a
    // width of 300 it shrinks to 200, and at 100 or less to nothing.
    const auto searchWidth = juce::jlimit (0, 250, w - 100);
    searchField.setBounds (w - 50 - searchWidth, 15, searchWidth, juce::jlimit (0, 30, h - 30));
    // The table is as high as its rows need, or as the page allows with 50 free above and below.
    // Four rows need 330, which a page of the desired 430 just holds; a page of 300 leaves 200.
    table.setBounds (
        50, 50, juce::jmax (0, w - 100), juce::jlimit (0, table.getNumRows() * 50 + 130, juce::jmax (0, h - 100)));
}
