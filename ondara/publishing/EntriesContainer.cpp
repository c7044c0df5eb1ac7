/*
 * Shows the user's published releases and recordings and lets single entries be updated or
 * deleted. Row actions arrive as application commands: perform() reads the id and action selected
 * in the list concerned, and launchAction turns them into an update or, after a question, a
 * delete. Fetch, update and delete each have a request object whose completion handler is set once
 * in the constructor. A successful update or delete fetches the entries again, and
 * displayUserEntries swaps the new rows in and has the page laid out anew.
 */
#include "EntriesContainer.h"

#include "shell/AlertMessages.h"
#include "shell/MainComponent.h"
#include "web/UserSession.h"

namespace
{
/** The noun of an entry in the page's messages. */
juce::String nounFor (const juce::String& model) { return model == "recordings" ? "recording" : "release"; }
} // namespace

EntriesContainer::EntriesContainer (juce::ApplicationCommandManager& manager)
    : brvn::ViewportChild ("Published Entries"), commandManager (manager),
      searchField (std::make_unique<brvn::SearchField<brvn::MirolaTextEditor>>())
{
    entriesRequest.onFinished = [this] { displayUserEntries(); };
    deleteRequest.onFinished = [this] { displayDeleteResult(); };
    updateRequest.onFinished = [this] { displayUpdateResult(); };

    searchField->setFont (brvn::fonts::montserratRegular().withHeight (18.0f));
    // Each search is a request to the service, so it starts on the field's search event and not on
    // every change of the text.
    searchField->onSearch = [this] { searchEntries(); };
    addAndMakeVisible (*searchField);
    addAndMakeVisible (releasesList);
    addAndMakeVisible (recordingsList);

    onShownInViewport = [this] { getUserEntries(); };
    // JUCE calls getAllCommands and getCommandInfo on this object from here, so both must work
    // before the constructor has ended.
    commandManager.registerAllCommandsForTarget (this);
}

EntriesContainer::~EntriesContainer()
{
    // A request still running would end on a page that is going.
    entriesRequest.stopRequest();
    deleteRequest.stopRequest();
    updateRequest.stopRequest();
}

//==============================================================================
juce::ApplicationCommandTarget* EntriesContainer::getNextCommandTarget()
{
    // JUCE asks for this target when a command is not one of the page's own.
    return HttpRequestThreadHelpers::findCommandTargetAbove (this);
}

void EntriesContainer::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    commands.addArray ({ entryCommands::updateRecording, entryCommands::updateRelease });
}

void EntriesContainer::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    // Called from the request threads too (the framework checks that a command is active
    // before posting it): it touches nothing but the result.
    switch (commandID)
    {
        case entryCommands::updateRecording:
            result.setInfo ("Update Recording", "Starts a recording update thread in the background", "Editing", 0);
            break;
        case entryCommands::updateRelease:
            result.setInfo ("Update Release", "Starts a release update thread in the background", "Editing", 0);
            break;
        default:
            break;
    }
}

bool EntriesContainer::perform (const juce::ApplicationCommandTarget::InvocationInfo& info)
{
    // True tells JUCE that the command was handled, even if the user declined the delete or the
    // action matched nothing. False lets it look for another target.
    switch (info.commandID)
    {
        case entryCommands::updateRecording:
            updateRecording();
            return true;
        case entryCommands::updateRelease:
            updateRelease();
            return true;
        default:
            return false;
    }
}

//==============================================================================
void EntriesContainer::fetch (const juce::String& searchTerm, juce::Thread::Priority priority)
{
    // The page can come on show twice in a row; the request under way answers both.
    if (entriesRequest.isThreadRunning())
        return;

    // The fields are written only after the running test above, since the worker may be using
    // them. One request serves both lists: displayUserEntries takes recordings and releases from
    // it, whatever the model set here.
    entriesRequest.model = "recordings";
    // Looked up for each fetch, so a change of user takes effect with the next one.
    entriesRequest.userId = UserSession().getUserId();
    entriesRequest.searchTerm = searchTerm;
    entriesRequest.launchThread (priority);
}

// Sends no search term. This is the refresh used when the page comes on show and after a
// successful update or delete.
void EntriesContainer::getUserEntries() { fetch ({}, juce::Thread::Priority::low); }

void EntriesContainer::searchEntries() { fetch (searchField->getText(), juce::Thread::Priority::normal); }

juce::String EntriesContainer::statusText (const juce::String& isPublic, const juce::String& isLocked)
{
    return entryStatusText (isPublic, isLocked);
}

void EntriesContainer::showAlert (const brvn::AlertWindow::AlertTextInfo& info)
{
    brvn::AlertWindow::alert (info, this, this);
}

void EntriesContainer::userChanged()
{
    brvn::clearText (*searchField);
    recordingsList.clearRows();
    releasesList.clearRows();
    // The map belongs to the recordings just cleared; displayUserEntries replaces it together with
    // the rows.
    recordingsList.idToHashid.clear();

    // The parent of the viewport lays the page out again, since the desired height has changed
    // with the row counts.
    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        if (auto* parent = viewport->getParentComponent())
            parent->resized();

    resized();
}

void EntriesContainer::displayUserEntries()
{
    // A 404 lists no entries; anything else that is not a whole list is a failure, and the
    // rows shown before stay. The user's Cancel keeps them too, without a word.
    const auto outcome = entriesRequest.outcome;

    if (outcome != brvn::RequestOutcome::succeeded && outcome != brvn::RequestOutcome::notFound
        && outcome != brvn::RequestOutcome::cancelled)
        showAlert (alertText::entries::fetchFailedAlert (outcome));

    // The request built the rows on its worker; they are taken as they are, whatever their
    // number, and the earlier ones go back to the request, which frees them at its next fetch.
    if (auto& fetched = entriesRequest.rows; fetched.fresh)
    {
        // Marks the rows as taken. After the swaps the request holds the earlier rows, and without
        // this a later fetch that brought none could put those back on the page.
        fetched.fresh = false;
        recordingsList.swapRows (fetched.recordings);
        releasesList.swapRows (fetched.releases);
        // Swapped along with the rows, so that the ids in the map and in the list come from the
        // same fetch.
        std::swap (recordingsList.idToHashid, fetched.idToHashid);
    }

    // The progress window leaves the navigation entry under the pointer lit.
    if (auto* main = findParentComponentOfClass<MainComponent>())
        for (auto& page : main->pages)
            if (page.button != nullptr)
                page.button->simulateMouseExit (true);

    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        if (auto* parent = viewport->getParentComponent())
            parent->resized();

    // Called directly because the parent may have given the page the size it already had, in which
    // case JUCE sends no resized() and the new rows would not be laid out.
    resized();
}

//==============================================================================
void EntriesContainer::launchUpdate (const juce::String& model,
                                     const juce::String& id,
                                     const juce::String& key,
                                     const juce::String& value)
{
    // An update chosen while another is running is dropped, not queued; launchDelete does the same
    // for deletes.
    if (updateRequest.isThreadRunning())
        return;

    updateRequest.model = model;
    updateRequest.entryId = id;
    // One key and value per request, so an update changes a single flag of the entry.
    updateRequest.setValues (key, value);
    updateRequest.launchThread (juce::Thread::Priority::normal);
}

void EntriesContainer::launchDelete (const juce::String& model, const juce::String& id)
{
    if (deleteRequest.isThreadRunning())
        return;

    deleteRequest.model = model;
    deleteRequest.entryId = id;
    deleteRequest.launchThread (juce::Thread::Priority::normal);
}

juce::String EntriesContainer::entryName (const juce::String& model, const juce::String& id) const
{
    // Read from the rows' data: a row scrolled out of sight has no view.
    const auto find = [&id] (const auto& list, const char* cell)
    {
        // The two lists are of different types, hence the generic lambda. An id that is not found
        // gives an empty name.
        for (int i = 0; i < list.getNumRows(); ++i)
            if (list.getRowData (i).id == id)
                return list.getRowData (i).getCellText (cell);

        return juce::String();
    };

    // Any model but "recordings" is looked up among the releases, the same split as in nounFor.
    // The two lists keep the name in different cells.
    return model == "recordings" ? find (recordingsList, "title") : find (releasesList, "album_title");
}

void EntriesContainer::launchAction (const juce::String& model,
                                     const juce::String& id,
                                     int action,
                                     int deleteAction,
                                     std::initializer_list<FlagAction> flagActions)
{
    // Delete is tested first because it is no flag change: it has its own request and asks the
    // user before anything is sent.
    if (action == deleteAction)
    {
        // The service cannot bring a deleted entry back: nothing is sent unless the user says so.
        if (brvn::AlertWindow::confirmIrreversible (
                alertText::entries::entryDeleteQuestion (nounFor (model), entryName (model, id)), this, this)
            == 1)
            launchDelete (model, id);

        return;
    }

    // The table turns an action into a key and value, and the first match is sent.
    // RecordingEntry::lock gives "is_locked" with "1"; an action that is not in the table sends
    // nothing.
    for (const auto& flag : flagActions)
    {
        if (flag.action == action)
        {
            launchUpdate (model, id, flag.key, flag.value);
            return;
        }
    }
}

void EntriesContainer::updateRecording()
{
    // The id and action are taken from the list's fields, so they must be set before the command
    // is invoked. A new recording action needs a line in this table to have any effect.
    launchAction ("recordings",
                  recordingsList.selectedRecordingId,
                  recordingsList.selectedAction,
                  RecordingEntry::deleteRecording,
                  { { RecordingEntry::lock, "is_locked", "1" },
                    { RecordingEntry::unlock, "is_locked", "0" },
                    { RecordingEntry::setSearchable, "is_searchable", "1" },
                    { RecordingEntry::setNonSearchable, "is_searchable", "0" },
                    { RecordingEntry::setPublic, "is_public", "1" },
                    { RecordingEntry::setPrivate, "is_public", "0" } });
}

void EntriesContainer::updateRelease()
{
    // The model is "albums" here, which nounFor turns into "release". Releases have no
    // "is_searchable" pair, unlike recordings.
    launchAction ("albums",
                  releasesList.selectedReleaseId,
                  releasesList.selectedAction,
                  ReleaseEntry::deleteRelease,
                  { { ReleaseEntry::lock, "is_locked", "1" },
                    { ReleaseEntry::unlock, "is_locked", "0" },
                    { ReleaseEntry::setPublic, "is_public", "1" },
                    { ReleaseEntry::setPrivate, "is_public", "0" } });
}

void EntriesContainer::displayUpdateResult()
{
    // Taken from the request and not from the lists' selection, which may have changed while the
    // request was running.
    const auto noun = nounFor (updateRequest.model);

    if (updateRequest.outcome == brvn::RequestOutcome::succeeded)
    {
        showAlert (alertText::entries::entryOperationSuccessAlert (noun, "update"));
        // The rows are not edited in place; the new fetch brings the changed state. After a
        // failure there is no fetch, and the rows stay as they were.
        getUserEntries();
    }
    else
    {
        showAlert (alertText::entries::entryOperationErrorAlert (noun, "update", updateRequest.outcome));
    }
}

void EntriesContainer::displayDeleteResult()
{
    const auto noun = nounFor (deleteRequest.model);

    // The request counts a 200 whose own "response" is not 200 as refused.
    if (deleteRequest.outcome == brvn::RequestOutcome::succeeded)
    {
        showAlert (alertText::entries::entryOperationSuccessAlert (noun, "delete"));
        // The deleted row goes away with the rows of this fetch, not before.
        getUserEntries();
    }
    else
    {
        showAlert (alertText::entries::entryOperationErrorAlert (noun, "delete", deleteRequest.outcome));
    }
}

//==============================================================================
void EntriesContainer::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

// 50 for each row and 155 for the rest of the list: an empty list takes 155, three rows take 305.
int EntriesContainer::recordingsHeight() const { return juce::jmax (100, recordingsList.getNumRows() * 50 + 155); }

int EntriesContainer::releasesHeight() const { return juce::jmax (50, releasesList.getNumRows() * 50 + 155); }

// The 200 covers the 70 above the releases and the 50 between the lists, and leaves 80 at the
// bottom. Two releases and three recordings need 255 + 305 + 200 = 760.
int EntriesContainer::getDesiredHeight() { return recordingsHeight() + releasesHeight() + 200; }

void EntriesContainer::resized()
{
    const auto w = getWidth();
    const auto wanted = getDesiredHeight();

    // The page makes itself high enough for all rows. setSize() calls resized() again, this time
    // with the wanted height, and that inner call does the layout; going on here would only repeat
    // it.
    if (getHeight() < wanted)
    {
        setSize (w, wanted);
        return;
    }

    const auto contentWidth = juce::jmax (0, w - 100);
    const auto searchWidth = juce::jmin (400, contentWidth);
    // Keeps the field's right edge level with the lists. At a width of 1000, contentWidth is 900
    // and the field runs from 550 to 950.
    searchField->setBounds (50 + contentWidth - searchWidth, 25, searchWidth, 35);

    auto y = 70;
    const auto releasesShown = juce::jmin (releasesHeight(), juce::jmax (0, getHeight() - y));
    releasesList.setBounds (50, y, contentWidth, releasesShown);
    // The recordings start 50 below the releases, wherever those end. With two releases they end
    // at 70 + 255 = 325, and the recordings begin at 375.
    y += releasesShown + 50;
    recordingsList.setBounds (50, y, contentWidth, juce::jmin (recordingsHeight(), juce::jmax (0, getHeight() - y)));
}
