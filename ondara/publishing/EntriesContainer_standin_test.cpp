#include "PublishingTestWindow.h"

#include <StandInEntries.h>
#include <StandInUploads.h>

namespace ondara::testing
{
namespace
{
using brvn::standin::Reply;

/** The main window on "Indie Upload", with the published entries page at hand. */
struct DashboardWindow : public SignedInWindow
{
    using SignedInWindow::SignedInWindow;

    EntriesContainer& page() { return dashboard().entriesContainer; }
    RecordingEntriesComponent& recordings() { return page().recordingsList; }
    RecordingReleasesComponent& releases() { return page().releasesList; }

    // The threads alone don't decide this: the progress windows must be gone too, or a check of
    // the open alerts would count them as results. The lists' downloads are not among these three
    // requests, which is why the download tests wait for an alert instead.
    bool requestsIdle()
    {
        auto& p = page();
        return ! p.entriesRequest.isThreadRunning() && ! p.updateRequest.isThreadRunning()
               && ! p.deleteRequest.isThreadRunning() && ! openAlertTitles().contains ("Fetching Entries...")
               && ! openAlertTitles().contains ("Loading...");
    }

    /** The requests of this page, oldest first: the main window asks the service other things
        meanwhile (version and maintenance checks). */
    std::vector<brvn::standin::RecordedRequest> journal() const
    {
        // The API paths depend on the service, so the prefix is asked for here, while the two
        // "/files/" paths lie outside the API and are written in full.
        const auto api = brvn::standin::accounts::apiPath (fixture.service);
        std::vector<brvn::standin::RecordedRequest> mine;

        for (auto& request : fixture.service.journal())
            for (const auto& start : { api + "recordings",
                                       api + "albums",
                                       api + "rin/",
                                       std::string ("/files/rin/"),
                                       std::string ("/files/archives/") })
                if (request.path.rfind (start, 0) == 0)
                {
                    // The test above is a "starts with": rfind from position 0 can match only at
                    // the very beginning. Leaving the loop at the first match keeps a request from
                    // being listed twice.
                    mine.push_back (request);
                    break;
                }

        return mine;
    }

    // Gives "METHOD path" with the API prefix cut away, for instance "PUT recordings/12"; a path
    // without that prefix stays whole. The order is that of journal(), so a line and requestAt()
    // with the same index speak of the same request.
    juce::StringArray journalLines() const
    {
        juce::StringArray lines;
        const auto api = str (brvn::standin::accounts::apiPath (fixture.service));

        for (auto& request : journal())
            lines.add (str (request.method) + " " + str (request.path).replace (api, ""));

        return lines;
    }

    // Taken before an action, this count is also the index of the first request the action causes,
    // because the journal runs from oldest to newest. That holds until the journal is cleared.
    size_t requestCount() const { return journal().size(); }

    /** The page's request at this index, or an empty one when fewer arrived (a failed wait is
        reported by its own check, not by reading past the end). */
    brvn::standin::RecordedRequest requestAt (size_t index) const
    {
        // One copy serves both the range check and the read, so a request that arrives in between
        // cannot make them disagree.
        const auto mine = journal();
        return index < mine.size() ? mine[index] : brvn::standin::RecordedRequest {};
    }

    /** Waits until n more requests of the page have arrived and every request window has gone. */
    bool settle (size_t before, size_t n = 1)
    {
        // The count is needed beside the idle test: right after a choice the page may not have
        // launched its thread yet and would pass as idle. An update takes n = 2, its PUT and the
        // GET that follows. More requests than n also satisfy the wait, so a test that forbids
        // further ones compares requestCount() itself afterwards.
        const auto done = pumpUntil ([&] { return requestCount() >= before + n && requestsIdle(); }, 8000);
        pumpFor (100);
        return done;
    }

    // Cells count from 0. In a recording's row they are artist, title, date added and status; a
    // release's row begins with its title.
    juce::String cellText (EntryRow& row, int cell) { return row.labels[cell]->getText(); }
};

juce::String newestAlertTitle()
{
    // The last title in the list is taken as the newest. With no alert open the result is an empty
    // string, so a comparison fails with a readable message instead of reading index -1.
    const auto titles = openAlertTitles();
    return titles.isEmpty() ? juce::String() : titles[titles.size() - 1];
}

/** Chooses an action of a row's menu as the menu's own choice does. */
void choose (EntryRow& row, int action)
{
    // The asynchronous notification reaches the box's listener through the message loop, so the
    // short pump is part of the choice: without it the action would not have started when the
    // caller looks. The id is the menu item's id, which the tests pass as the row's action
    // constant.
    row.actionsBox.setSelectedId (action, juce::sendNotificationAsync);
    pumpFor (50);
}

/** The row's menu once it is on screen: the modal window the box's click opened. */
juce::Component* openMenuOf (EntryRow& row)
{
    // Three things must agree: this row's box reports an open popup, the modal component is not an
    // alert, and it has its own desktop window. Otherwise the result is null, which lets a caller
    // poll it.
    auto* modal = juce::Component::getCurrentlyModalComponent();
    return row.actionsBox.isPopupActive() && modal != nullptr && dynamic_cast<juce::AlertWindow*> (modal) == nullptr
                   && modal->isOnDesktop()
               ? modal
               : nullptr;
}

/** Chooses an action as a user does: a click opens the row's menu, the arrow keys go down to
    the n-th item (separators are passed over) and Return picks it. The menu is found as the
    box's own (not by counting windows: a message box closed just before may still be leaving
    the desktop on a loaded machine). */
bool chooseInMenu (EntryRow& row, int itemsDown)
{
    // The action can take the row away with its list (a fetch of all entries again).
    const juce::Component::SafePointer<juce::ComboBox> box (&row.actionsBox);
    // A real click on the box, unlike choose(), also proves that the menu opens and that its items
    // stand in the expected order.
    WindowInput::click (row.actionsBox);

    if (! pumpUntil ([&] { return openMenuOf (row) != nullptr; }, 3000))
        return false;

    auto* menu = openMenuOf (row);
    pumpFor (300);

    if (auto* peer = menu->getPeer())
    {
        // With nothing highlighted the first press lands on the first item, so itemsDown counts
        // from 1. "Set As Private" on a release needs 4 presses: Lock, Unlock, Public, Private,
        // with the separator between them not counted.
        for (int i = 0; i < itemsDown; ++i)
            peer->handleKeyPress (juce::KeyPress (juce::KeyPress::downKey));

        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    }

    // A safe pointer that has become null counts as closed, since the box went away together with
    // its row. From here on the row reference may be dangling, so only the safe pointer is read.
    const auto closed = pumpUntil ([&] { return box == nullptr || ! box->isPopupActive(); }, 3000);
    pumpFor (50);
    return closed;
}
} // namespace

// Runs the stages in a fixed order within a single runTest(). A new stage has to fit the state the
// earlier ones leave: which entries exist, which alerts are open and whether the session still
// holds.
class EntriesContainerTest final : public juce::UnitTest
{
public:
    EntriesContainerTest() : juce::UnitTest ("Published entries page", "ondara") {}

    void runTest() override
    {
        if (juce::JUCEApplicationBase::getInstance() != nullptr)
        {
            logMessage ("Skipped inside the running program: these tests build main windows of their own.");
            return;
        }

        beginTest ("the status reads the leading integer of each flag");
        {
            // Each case shows one edge of the leading-integer rule: "1.0" and "1abc" both read as
            // 1, a leading space is skipped, "true" and the empty text read as 0, and "2" is a
            // number but not 1, so it leaves the entry unlocked.
            const struct
            {
                const char *isPublic, *isLocked, *status;
            } cases[] = { { "1", "0", "Public / Unlocked" },
                          { "1.0", "1", "Public / Locked" },
                          { "true", "", "Private / Unlocked" },
                          { " 1", "2", "Public / Unlocked" },
                          { "0", "1abc", "Private / Locked" } };

            for (auto& c : cases)
                expectEquals (EntriesContainer::statusText (c.isPublic, c.isLocked), juce::String (c.status));
        }

        beginTest ("each row's menu lists its actions in groups, a separator between two groups");
        {
            const auto menuText = [] (EntryRow& row)
            {
                // Turns the menu into one line of text, such as "1 Lock Recording|2 Unlock
                // Recording|-", so that a wrong id, a wrong text, a wrong order or a misplaced
                // separator all show up in a single comparison.
                juce::StringArray items;

                for (juce::PopupMenu::MenuItemIterator it (*row.actionsBox.getRootMenu()); it.next();)
                    items.add (it.getItem().isSeparator ? juce::String ("-")
                                                        : juce::String (it.getItem().itemID) + " " + it.getItem().text);

                return items.joinIntoString ("|");
            };

            // The rows stand by themselves here, with no list, window or service, because a row
            // builds its menu without any of them.
            RecordingEntry recording (true, brvn::iconData::SoundWave_svg);
            ReleaseEntry release (false, brvn::iconData::Album_svg);
            const auto expected = [] (const juce::StringArray& items) { return items.joinIntoString ("|"); };
            // The numbers matter as much as the texts: an item's id is what choose() selects and
            // what the page receives as the action.
            expectEquals (menuText (recording),
                          expected ({ "1 Lock Recording",
                                      "2 Unlock Recording",
                                      "-",
                                      "3 Set As Searchable",
                                      "4 Set As Non-Searchable",
                                      "-",
                                      "5 Set As Public",
                                      "6 Set As Private",
                                      "-",
                                      "7 Copy Share Link",
                                      "-",
                                      "8 Download RIN File",
                                      "-",
                                      "9 Delete Recording" }));
            expectEquals (menuText (release),
                          expected ({ "1 Lock Release",
                                      "2 Unlock Release",
                                      "-",
                                      "3 Set As Public",
                                      "4 Set As Private",
                                      "-",
                                      "5 Download All RINs",
                                      "-",
                                      "6 Delete Release" }));
        }

        // Declared before the window, the fixture is destroyed after it, as it must be: the window
        // wrapper reads the service through a reference to it.
        ShellTestFixture fixture;
        auto& service = fixture.service;
        const auto userId = brvn::standin::accounts::demoAccount().id;
        // Kept as text because the download test expects exactly these characters back from the
        // saved file.
        const auto songRin = brvn::RinXmlEncoder::createDocumentText (
            makeDocument ({ "Song", "Ann", "Sky", "Ann", "3", "", "", {} }), "Song.rin");
        // Both published songs name the album "Sky" by "Ann", so the page has two recordings but
        // one release to show. This first one becomes row 0 and has a RIN of its own; the second
        // is published with none.
        const auto song =
            brvn::standin::uploads::publish (service,
                                             userId,
                                             R"({"title":"My Song","artist_name":"Ann","is_public":"1","is_locked":"0",
                "albums":[{"album_title":"Sky","artist_name":"Ann","track_number":"3"}]})",
                                             songRin.toStdString());
        brvn::standin::uploads::publish (service,
                                         userId,
                                         R"({"title":"Other","artist_name":"Ann","is_public":"1",
                                             "albums":[{"album_title":"Sky","artist_name":"Ann"}]})",
                                         {});
        // dump() gives the JSON text of the id, which for a number is its bare digits, just as
        // they stand in the request paths compared later.
        const auto songId = str (song["id"].dump());
        const auto songHashid = str (brvn::standin::json::text (song, "hashid"));
        const auto albumHashid = brvn::standin::json::text (song["albums"][0], "hashid");

        beginTest ("\"Indie Upload\" opens on the wizard; \"Published Credits\" lists the release and its recordings");
        // Its construction signs the demo account in and clicks through to "Indie Upload"; the two
        // checks that follow make a failure of either step visible before anything else depends on
        // it.
        DashboardWindow ui (fixture);
        expect (ui.signedIn, "signed in");
        expect (ui.shownByClick, "\"Indie Upload\" is on display");
        auto& dashboard = ui.dashboard();
        auto& menu = dashboard.menu;
        {
            expect (dashboard.viewport.getViewedComponent() == &dashboard.uploadContainer);
            expect (menu.uploadButton.getToggleState() && ! menu.publishedButton.getToggleState());

            // A file is put into the wizard first so that the later return to it has something to
            // lose: the list holds 1 entry here and must hold 0 after the visit to the published
            // entries.
            const auto rin = writeRinFile (fixture.folder, "a.rin", { "Blue", "Ann", "Sky", "Ann", "1", "", "", {} });
            ui.dialogs.answerNext ({ rin });
            auto& selectButton = dashboard.uploadContainer.selectFilesComponent.selectButton;
            WindowInput::click (selectButton);
            waitForFilesRead (dashboard.uploadContainer.selectFilesComponent);
            expectEquals (dashboard.uploadContainer.selectFilesComponent.recordingEntries.size(), 1);

            const auto before = ui.requestCount();
            WindowInput::click (menu.publishedButton);
            // No search or button is involved: showing the page must by itself cause the one
            // request waited for here.
            expect (ui.settle (before));
            expect (dashboard.viewport.getViewedComponent() == &ui.page());
            expect (ui.journalLines().contains ("GET recordings/users/" + str (userId)));
            expectEquals (openAlertTitles().size(), 0, openAlertTitles().joinIntoString (", "));

            expectEquals (ui.releases().getNumRows(), 1);
            expectEquals (ui.recordings().getNumRows(), 2);
            auto& first = *ui.recordings().getRowView (0);
            // Shading alternates and starts anew in each list, so the first row of the releases is
            // shaded just like the first row of the recordings.
            expect (first.shaded && ! ui.recordings().getRowView (1)->shaded && ui.releases().getRowView (0)->shaded);
            expectEquals (ui.cellText (first, 0), juce::String ("Ann"));
            expectEquals (ui.cellText (first, 1), juce::String ("My Song"));
            expect (ui.cellText (first, 2).isNotEmpty(), "the date added");
            expectEquals (ui.cellText (first, 3), juce::String ("Public / Unlocked"));
            expectEquals (ui.cellText (*ui.releases().getRowView (0), 0), juce::String ("Sky"));
            // A release's row carries the hashid as its component name, while its component ID
            // holds the plain id used in update requests. The two must not be mixed up.
            expectEquals (ui.releases().getRowView (0)->getName(), str (albumHashid));
            // The page sits in a viewport, which can scroll only as far as the page is tall; if it
            // stayed shorter than its lists need, the last rows could not be reached.
            expect (ui.page().getHeight() >= ui.page().getDesiredHeight());

            logMessage ("Screenshot: " + saveWindowShot (ui.window, "published-entries").getFullPathName());

            WindowInput::click (menu.uploadButton);
            expect (dashboard.viewport.getViewedComponent() == &dashboard.uploadContainer);
            expectEquals (dashboard.uploadContainer.selectFilesComponent.recordingEntries.size(), 0, "reset");
            WindowInput::click (menu.publishedButton);
            // The first visit already used one request after the noted count, so the wait starts
            // from before + 1 and ends at before + 2. Waiting from before would be satisfied at
            // once by the old fetch.
            expect (ui.settle (before + 1));
        }

        beginTest ("a search asks for the percent-encoded term");
        {
            const auto before = ui.requestCount();
            auto& field = *ui.page().searchField;
            WindowInput::type (field, "My Song");
            expectEquals (field.getText(), juce::String ("My Song"));
            WindowInput::click (*field.searchButton);
            expect (ui.settle (before));
            // The line end belongs to the check: it proves that nothing follows the term. A term
            // encoded twice, "My%2520Song", would not match either.
            expect (fixture.logText().contains ("recordings/users/" + str (userId) + "/search/My%20Song\r\n"));
            // "Other" does not match the term, so one row is left. The next stage relies on this,
            // and on the term staying in the field, to tell a full fetch from a repeated search.
            expectEquals (ui.recordings().getNumRows(), 1);
        }

        // The order is part of the test: updates begin with the search still showing, downloads
        // need "My Song" and its RIN, the deletes then remove that recording, and the fetch
        // failures end by closing the session, after which no stage could talk to the service as
        // this user.
        testUpdates (fixture, ui, songId);
        testLinksAndDownloads (fixture, ui, songRin, songHashid, albumHashid);
        testDownloadFailures (fixture, ui, albumHashid);
        testDeletes (fixture, ui, songId);
        testFetchFailures (fixture, ui);
        closeAlerts();
    }

    void testUpdates (ShellTestFixture& fixture, DashboardWindow& ui, const juce::String& songId)
    {
        auto& service = fixture.service;

        beginTest ("\"Lock Recording\" puts one string flag, confirms and fetches all entries again");
        {
            const auto before = ui.requestCount();
            expect (chooseInMenu (*ui.recordings().getRowView (0), 1), "\"Lock Recording\" is the first item");
            // Two requests are expected, the PUT and the fetch that a successful update starts;
            // waiting for one would let the checks run on the old rows.
            expect (ui.settle (before, 2));

            const auto lines = ui.journalLines();
            expectEquals (lines[(int) before], "PUT recordings/" + songId);
            const auto put = ui.requestAt (before);
            const auto body = brvn::json::parse (str (put.body));
            // toString() would give "1" for the number 1 as well, so the type is checked
            // separately: flags travel as JSON strings.
            expect (body.getProperty ("is_locked", {}).isString());
            expectEquals (body.getProperty ("is_locked", {}).toString(), juce::String ("1"));
            expectEquals (lines[(int) before + 1],
                          "GET recordings/users/" + str (brvn::standin::accounts::demoAccount().id));

            expect (openAlertTitles().contains ("Completed"));
            expectEquals (newestAlertMessage(), juce::String ("The recording was successfully updated"));
            // The search had left 1 row. Finding 2 shows that the fetch after an update asks for
            // everything, as the GET path without a search part also says, and does not repeat the
            // search.
            expectEquals (ui.recordings().getNumRows(), 2, "all entries, while the field still shows the term");
            expectEquals (ui.page().searchField->getText(), juce::String ("My Song"));
            expectEquals (ui.cellText (*ui.recordings().getRowView (0), 3), juce::String ("Public / Locked"));
            // Id 0 means nothing selected. A JUCE combo box reports no change when the id it
            // already holds is chosen again, so a box that kept its choice could not run the same
            // action twice in a row.
            expectEquals (
                ui.recordings().getRowView (0)->actionsBox.getSelectedId(), 0, "the menu shows no item again");
            closeAlerts();
        }

        beginTest ("\"Set As Private\" on a release puts its flag and names a release");
        {
            const auto before = ui.requestCount();
            // Read before the choice, because the fetch that follows replaces the rows and their
            // component IDs with them.
            const auto releaseId = ui.releases().getRowView (0)->getComponentID();
            expect (chooseInMenu (*ui.releases().getRowView (0), 4), "\"Set As Private\" is the fourth item");
            expect (ui.settle (before, 2));
            expectEquals (ui.journalLines()[(int) before], "PUT albums/" + releaseId);
            expectEquals (brvn::json::parse (str (ui.requestAt (before).body)).getProperty ("is_public", {}).toString(),
                          juce::String ("0"));
            expectEquals (newestAlertMessage(), juce::String ("The release was successfully updated"));
            closeAlerts();
        }

        beginTest ("every other flag action of either list puts its own flag with its own value");
        {
            // Together with the two choices made through the real menus above, these eight cover
            // the ten flag actions: six of a recording and four of a release.
            const struct
            {
                bool release;
                int action;
                const char *key, *value;
            } cases[] = { { false, RecordingEntry::unlock, "is_locked", "0" },
                          { false, RecordingEntry::setSearchable, "is_searchable", "1" },
                          { false, RecordingEntry::setNonSearchable, "is_searchable", "0" },
                          { false, RecordingEntry::setPublic, "is_public", "1" },
                          { false, RecordingEntry::setPrivate, "is_public", "0" },
                          { true, ReleaseEntry::lock, "is_locked", "1" },
                          { true, ReleaseEntry::unlock, "is_locked", "0" },
                          { true, ReleaseEntry::setPublic, "is_public", "1" } };

            for (auto& c : cases)
            {
                // The fetch after the update builds the rows anew.
                auto& row = c.release ? static_cast<EntryRow&> (*ui.releases().getRowView (0))
                                      : static_cast<EntryRow&> (*ui.recordings().getRowView (0));
                // The id is copied out now, since the row reference is no longer valid once
                // settle() has returned.
                const auto id = row.getComponentID();
                const auto before = ui.requestCount();
                choose (row, c.action);
                expect (ui.settle (before, 2), c.key);
                expectEquals (ui.journalLines()[(int) before],
                              juce::String (c.release ? "PUT albums/" : "PUT recordings/") + id);
                const auto body = brvn::json::parse (str (ui.requestAt (before).body));
                // The whole body is compared, not one property, so a request that sent a second
                // flag along would fail. Both sides pass through the same parser and writer, which
                // takes differences of spacing out of the comparison.
                expectEquals (juce::JSON::toString (body, true),
                              juce::JSON::toString (brvn::json::parse ("{\"" + juce::String (c.key) + "\": \""
                                                                       + juce::String (c.value) + "\"}"),
                                                    true));
                closeAlerts();
            }
        }

        beginTest ("an update answered 500 shows the error and fetches nothing");
        {
            // The scripted answer is tied to the method, so a GET that the main window sends in
            // the meantime cannot use it up.
            service.scriptNext (Reply::json (500, R"({"message":"down"})"), "PUT");
            const auto before = ui.requestCount();
            choose (*ui.recordings().getRowView (1), RecordingEntry::setNonSearchable);
            expect (ui.settle (before));
            // settle() ends as soon as the PUT is done. The extra time gives an unwanted fetch the
            // chance to arrive before the count is compared.
            pumpFor (300);
            expectEquals (ui.requestCount(), before + 1, "no fetch");
            expect (openAlertTitles().contains ("Could not update entry"));
            expectEquals (
                newestAlertMessage(),
                juce::String ("The recording could not be updated.\nThe service had a problem; try again later."));
            closeAlerts();
        }

        beginTest ("an update or a delete that gets no answer says why; a lost connection keeps the advice");
        {
            const auto elsewhere = sentElsewhereMessage();
            // The last field is the end of the message after "The recording could not be ", so it
            // also tells an update from a delete. The delayed case works only while the time limit
            // for transfers is shorter than its 4000 ms.
            const std::tuple<const char*, Reply, juce::String> cases[] = {
                { "PUT", Reply::redirect (307, "http://127.0.0.2:9/api/recordings"), "updated.\n" + elsewhere },
                { "PUT", Reply::delayed (4000, Reply::json (200, "{}")), "updated.\n" + notInTimeMessage },
                { "PUT", Reply::dropped(), "updated.\nPlease try again later." },
                { "DELETE", Reply::redirect (307, "http://127.0.0.2:9/api/recordings"), "deleted.\n" + elsewhere },
            };

            for (auto& [method, reply, ending] : cases)
            {
                // A dropped connection is scripted twice, and the second copy may be left over if
                // the request was not sent again. Clearing first keeps it from answering the next
                // case.
                service.clearScript();
                service.scriptNext (reply, method);

                // libcurl sends a request once more when a kept-alive connection dies unanswered.
                if (reply.dropConnection)
                    service.scriptNext (reply, method);

                const auto before = ui.requestCount();

                if (juce::String (method) == "DELETE")
                {
                    // Arranged before the choice, because the question can open while choose() is
                    // still pumping messages.
                    answerBox ("Delete Recording", "Delete");
                    choose (*ui.recordings().getRowView (0), RecordingEntry::deleteRecording);
                }
                else
                {
                    choose (*ui.recordings().getRowView (1), RecordingEntry::setNonSearchable);
                }

                // The alert is the signal here instead of a number of requests, since a dropped
                // request can reach the service once or twice. The 10 s limit leaves room for the
                // case that is answered only after 4 s.
                expect (pumpUntil ([] { return openAlertTitles().contains ("Could not update entry"); }, 10000),
                        ending);
                expectEquals (newestAlertMessage(), "The recording could not be " + ending);
                // The allowance of 2 covers the request and a second sending of it by libcurl.
                expect (ui.requestCount() <= before + 2, "no fetch after it");
                closeAlerts();
            }

            // The later tests look for a DELETE of their own in the journal.
            service.clearScript();
            // Counts and indexes noted before this point no longer fit the journal; each later
            // test takes its own.
            service.clearJournal();
        }
    }

    void testLinksAndDownloads (ShellTestFixture& fixture,
                                DashboardWindow& ui,
                                const juce::String& songRin,
                                const juce::String& songHashid,
                                const std::string& albumHashid)
    {
        auto& service = fixture.service;
        // A folder of its own keeps the wizard's test file out of the counts, so whatever is found
        // in it came from a download.
        const auto folder = fixture.folder.getChildFile ("chosen");
        folder.createDirectory();

        beginTest ("\"Copy Share Link\" leaves the web address of the recording on the clipboard");
        {
            auto& row = *ui.recordings().getRowView (0);
            const auto before = ui.requestCount();
            choose (row, RecordingEntry::copyShareLink);
            expectEquals (juce::SystemClipboard::getTextFromClipboard(),
                          brvn::urls::mirolaUrl() + "recordings/" + songHashid);

            // With no hashid known for the row, the address simply ends after "recordings/". Later
            // downloads of this recording do not depend on the erased value, as they look the RIN
            // up by the row's id.
            ui.recordings().idToHashid.erase (row.getComponentID());
            choose (row, RecordingEntry::copyShareLink);
            expectEquals (juce::SystemClipboard::getTextFromClipboard(), brvn::urls::mirolaUrl() + "recordings/");
            expectEquals (ui.requestCount(), before, "no request");
        }

        beginTest ("\"Download RIN File\" keeps the posted RIN in the chosen folder and names it");
        {
            auto downloadSong = [&]
            {
                // The folder is answered in advance because the chooser is asked for during
                // choose(). The two requests counted below are the look-up of the RIN and the
                // fetch of the file it leads to.
                ui.dialogs.answerNext ({ folder });
                const auto before = ui.requestCount();
                choose (*ui.recordings().getRowView (0), RecordingEntry::downloadRinFile);
                expect (pumpUntil ([&] { return openAlertTitles().size() > 0; }, 8000));
                expectEquals (ui.requestCount(), before + 2);
            };

            downloadSong();
            expectEquals (ui.dialogs.requests.getLast().title, juce::String ("Select Folder to Download File"));
            expect (ui.dialogs.requests.getLast().mode == brvn::FileDialogRequest::Mode::chooseFolder);
            // A file filter on a folder chooser greys out every folder in the system's dialog.
            expectEquals (ui.dialogs.requests.getLast().filePatterns, juce::String(), "no file filter");
            const auto saved = folder.getChildFile ("3-Song.rin");
            expectEquals (saved.loadFileAsString(), songRin);
            expectEquals (newestAlertTitle(), juce::String ("Completed"));
            expect (newestAlertMessage().contains (saved.getFullPathName()), newestAlertMessage());
            // The look-up comes first, so the last request in the journal is the one for the file
            // itself. The session's token belongs to the API and must not be sent along with it.
            const auto fileRequest = ui.journal().back();
            expect (fileRequest.header ("quillon-user-token").empty(), "no identification with the file");
            logMessage ("Screenshot: " + saveWindowShot (ui.window, "published-entries-downloaded").getFullPathName());
            closeAlerts();

            // The same download into the same folder finds its name taken. The new file gets "
            // (1)" before its extension, and the earlier one is not overwritten.
            downloadSong();
            expect (folder.getChildFile ("3-Song (1).rin").existsAsFile());
            closeAlerts();
        }

        beginTest ("\"Download All RINs\" keeps the release's archive as served; a failure says so");
        {
            juce::ZipFile::Builder builder;
            // The builder takes ownership of the stream and reads it only in writeToStream(); the
            // last argument of the stream makes it keep its own copy of the text. Compression
            // level 0 stores the entry unpacked.
            builder.addEntry (new juce::MemoryInputStream (songRin.toRawUTF8(), songRin.getNumBytesAsUTF8(), true),
                              0,
                              "3-Song.rin",
                              juce::Time::getCurrentTime());
            juce::MemoryOutputStream zip;
            builder.writeToStream (zip, nullptr);
            // The length is passed explicitly because an archive contains zero bytes, at which a
            // plain C string would end.
            service.putFile (brvn::standin::entries::archivePath (albumHashid),
                             std::string (static_cast<const char*> (zip.getData()), zip.getDataSize()));

            ui.dialogs.answerNext ({ folder });
            choose (*ui.releases().getRowView (0), ReleaseEntry::downloadAllRins);
            expect (pumpUntil ([&] { return openAlertTitles().size() > 0; }, 8000));
            expect (ui.dialogs.requests.getLast().mode == brvn::FileDialogRequest::Mode::chooseFolder);
            expectEquals (ui.dialogs.requests.getLast().filePatterns, juce::String(), "no file filter");
            expectEquals (newestAlertTitle(), juce::String ("Completed"));
            juce::MemoryBlock saved;
            // The file takes its name from the release's title, "Sky". Its bytes are compared as a
            // block, so an archive that was rewritten on the way would not pass even with the same
            // contents.
            folder.getChildFile ("Sky.zip").loadFileAsData (saved);
            expect (saved == zip.getMemoryBlock(), "byte-identical, not unpacked");
            closeAlerts();

            // Earlier downloads are still in this folder, so the check for the failed one compares
            // the number of files before and after instead of expecting none.
            const auto filesBefore = folder.findChildFiles (juce::File::findFiles, false).size();
            service.scriptNext (Reply::json (404, R"({"message":"none"})"),
                                "GET",
                                brvn::standin::accounts::apiPath (service) + "rin/recording/"
                                    + ui.recordings().getRowView (0)->getComponentID().toStdString());
            ui.dialogs.answerNext ({ folder });
            choose (*ui.recordings().getRowView (0), RecordingEntry::downloadRinFile);
            expect (pumpUntil ([&] { return openAlertTitles().size() > 0; }, 8000));
            expectEquals (newestAlertTitle(), juce::String ("Download failed"));
            expectEquals (folder.findChildFiles (juce::File::findFiles, false).size(), filesBefore);
            closeAlerts();

            // One download per list at a time: a second choice waits for the first.
            service.scriptNext (Reply::delayed (1500, Reply::json (404, R"({"message":"slow"})")),
                                "GET",
                                brvn::standin::accounts::apiPath (service) + "rin/recording/"
                                    + ui.recordings().getRowView (0)->getComponentID().toStdString());
            ui.dialogs.answerNext ({ folder });
            // Both choices take about 100 ms of pumping, well within the 1500 ms for which the
            // first look-up is held back, so the second one meets a download still running. The
            // dialog count may grow by 1 only, for the first.
            const auto dialogsBefore = ui.dialogs.requests.size();
            choose (*ui.recordings().getRowView (0), RecordingEntry::downloadRinFile);
            choose (*ui.recordings().getRowView (1), RecordingEntry::downloadRinFile);
            expectEquals (newestAlertTitle(), juce::String ("Download in progress"));
            expectEquals (ui.dialogs.requests.size(), dialogsBefore + 1, "no folder asked for the second");
            // Closes the notice about the second choice. If it stayed open, the wait below would
            // end at once instead of waiting for the first download's own result.
            closeAlerts();
            expect (pumpUntil ([&] { return openAlertTitles().size() > 0; }, 8000));
            expectEquals (newestAlertTitle(), juce::String ("Download failed"), "the first one reports");
            closeAlerts();

            const auto before = ui.requestCount();
            ui.dialogs.cancelNext();
            choose (*ui.recordings().getRowView (0), RecordingEntry::downloadRinFile);
            // There is no event to wait for when nothing should happen, so a fixed time is given
            // for a request or an alert to appear.
            pumpFor (200);
            expectEquals (ui.requestCount(), before, "a cancelled folder choice starts nothing");
            expectEquals (openAlertTitles().size(), 0);
        }
    }

    void testDownloadFailures (ShellTestFixture& fixture, DashboardWindow& ui, const std::string& albumHashid)
    {
        auto& service = fixture.service;
        // Starts empty and must be empty again after every case, which allows a plain comparison
        // with 0.
        const auto folder = fixture.folder.getChildFile ("chosen-for-failures");
        folder.createDirectory();
        const auto archive = brvn::standin::entries::archivePath (albumHashid);

        beginTest ("a damaged, cut-off or too large download says what went wrong and keeps nothing");
        {
            juce::ZipFile::Builder builder;
            const juce::String text ("<RIN/>");
            builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true),
                              0,
                              "1-Song.rin",
                              juce::Time::getCurrentTime());
            juce::MemoryOutputStream zip;
            builder.writeToStream (zip, nullptr);
            const std::string whole (static_cast<const char*> (zip.getData()), zip.getDataSize());
            // While it holds a value, the limits for transfers are lowered for the whole program.
            // It is declared outside the cases because it must outlive the function that fills it
            // and last until the download has ended.
            std::optional<brvn::WebTransfer::ScopedDefaultLimits> shorter;

            // The set-up is a function, not a value, so that it runs right before its own
            // download: scripted replies and lowered limits must not be in force for an earlier
            // case.
            struct Case
            {
                const char* what;
                std::function<void()> arrange;
                juce::String message;
            };
            // The first two cases look alike to the user but are noticed differently. Half an
            // archive served as a complete file has a correct length, and only its contents show
            // the damage, since a zip keeps its directory at the end; the second announces the
            // full length and sends half.
            const Case cases[] = {
                { "an archive cut short, served whole",
                  [&] { service.putFile (archive, whole.substr (0, whole.size() / 2)); },
                  "The downloaded file was damaged and was not kept. Try again." },
                { "an archive that breaks off before its announced length",
                  [&]
                  {
                      service.putFile (archive, whole);
                      service.scriptNext (Reply::truncated (200, whole.substr (0, whole.size() / 2), whole.size()),
                                          "GET",
                                          "/files/" + archive);
                  },
                  "The downloaded file was damaged and was not kept. Try again." },
                { "an archive larger than a download may be",
                  [&]
                  {
                      // The limit becomes 64 * 1024 = 65536 bytes, a sixteenth of the 1024 * 1024
                      // given for the reply, so the test needs no really large file.
                      auto limits = brvn::WebTransfer::getDefaultLimits();
                      limits.maxDownloadBytes = 64 * 1024;
                      shorter.emplace (limits);
                      service.scriptNext (
                          Reply::streamed (200, 1024 * 1024, 65536, 0, false), "GET", "/files/" + archive);
                  },
                  "The file is larger than this version of Ondara can read. Check for a newer version, or contact "
                      + brvn::ServiceSettings::supportEmail() + "." },
                { "an archive whose entry fails its CRC, its directory intact",
                  [&] {
                      // An intact directory lets the archive open normally. The damage shows only
                      // when the entry's data is read and its checksum compared.
                      service.putFile (
                          archive,
                          brvn::standin::entries::releaseArchive ({ { "1-Song.rin", "<RIN>whole</RIN>" } }, true));
                  },
                  "The downloaded file was damaged and was not kept. Try again." },
                { "an archive no longer on the service",
                  [&]
                  {
                      // Puts a good archive back after the damaged one. The look-up thus succeeds
                      // and the 404 comes from the file's own address, which has a message of its
                      // own.
                      service.putFile (archive, whole);
                      service.scriptNext (Reply::json (404, R"({"message":"gone"})"), "GET", "/files/" + archive);
                  },
                  "The file is no longer on the service." },
                { "the archive's look-up answered 500",
                  [&]
                  {
                      // Here the failure comes one step earlier, at the look-up. A release is
                      // looked up by its hashid, a recording by its id.
                      service.scriptNext (Reply::json (500, R"({"message":"down"})"),
                                          "GET",
                                          brvn::standin::accounts::apiPath (service) + "rin/album/" + albumHashid);
                  },
                  "The service had a problem; try again later." },
            };

            for (auto& c : cases)
            {
                c.arrange();
                ui.dialogs.answerNext ({ folder });
                choose (*ui.releases().getRowView (0), ReleaseEntry::downloadAllRins);
                expect (pumpUntil ([&] { return openAlertTitles().size() > 0; }, 8000), c.what);
                expectEquals (newestAlertTitle(), juce::String ("Download failed"), c.what);
                expectEquals (newestAlertMessage(), c.message, c.what);
                // Directories are counted as well as files, so neither a partial file nor a folder
                // from unpacking may be left behind.
                expectEquals (
                    folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), 0, c.what);
                closeAlerts();
                // Lifts the lowered limit, if this case set one, before the next case arranges its
                // download.
                shorter.reset();
            }

            // Leaves the service with a good archive again, as the cases have replaced it several
            // times.
            service.putFile (archive, whole);
        }
    }

    void testDeletes (ShellTestFixture& fixture, DashboardWindow& ui, const juce::String& songId)
    {
        auto& service = fixture.service;

        beginTest ("deleting asks first, naming the entry; Cancel, Return and Escape send nothing");
        {
            const auto before = ui.requestCount();
            // The title is read from the row itself, so the check below proves that the question
            // names the entry the user chose.
            const auto title = ui.cellText (*ui.recordings().getRowView (0), 1);
            const auto release = ui.releases().getRowView (0)->getCellText ("album_title");

            using Act = std::function<void (juce::ComponentPeer&)>;
            // A braced list needs one common type for its elements, so the key presses and the
            // button press are all wrapped in Act.
            auto pressKey = [] (int key)
            { return Act ([key] (juce::ComponentPeer& peer) { peer.handleKeyPress (juce::KeyPress (key)); }); };

            for (const auto& act : { Act (
                                         [] (juce::ComponentPeer& peer)
                                         {
                                             if (auto* box = dynamic_cast<juce::AlertWindow*> (&peer.getComponent()))
                                                 box->triggerButtonClick ("Cancel");
                                         }),
                                     pressKey (juce::KeyPress::returnKey),
                                     pressKey (juce::KeyPress::escapeKey) })
            {
                juce::String message;
                // The reaction is set up before the choice that opens the question. It writes into
                // the message variable by reference, which must therefore stay alive until the box
                // has gone.
                actOnBox ("Delete Recording",
                          [&message, act] (juce::ComponentPeer& peer)
                          {
                              // The text has to be read first: the act closes the box, and its
                              // message goes with it.
                              message = newestAlertMessage();
                              act (peer);
                          });
                choose (*ui.recordings().getRowView (0), RecordingEntry::deleteRecording);
                // The wait for the box to disappear keeps the three rounds apart; otherwise the
                // next choice could meet the previous question still on screen.
                expect (pumpUntil ([] { return ! openAlertTitles().contains ("Delete Recording"); }, 4000));
                expectEquals (message, "Delete the recording \"" + title + "\" from Mirola? This cannot be undone.");
            }

            actOnBox ("Delete Release",
                      [&ui] (juce::ComponentPeer& peer)
                      {
                          saveWindowShot (ui.window, "ondara_entries_delete_question");
                          peer.handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
                      });
            choose (*ui.releases().getRowView (0), ReleaseEntry::deleteRelease);
            pumpFor (300);
            expectEquals (ui.requestCount(), before, "no request after any of them");
            // This searches the journal from its last clearing at the end of the update tests.
            // Without that clearing, the DELETE sent there would be found here.
            expect (! ui.journalLines().joinIntoString ("|").contains ("DELETE"));
            expectEquals (
                ui.releases().getRowView (0)->getCellText ("album_title"), release, "the release is still listed");
        }

        beginTest ("a delete answered 200 with another response code is an error and fetches nothing");
        {
            // The HTTP status says success and the body says 500. The page has to go by the body's
            // response code as well, or it would report a deletion that did not take place.
            service.scriptNext (Reply::json (200, R"({"response":500})"), "DELETE");
            const auto before = ui.requestCount();
            answerBox ("Delete Recording", "Delete");
            choose (*ui.recordings().getRowView (0), RecordingEntry::deleteRecording);
            expect (ui.settle (before));
            pumpFor (300);
            expectEquals (ui.requestCount(), before + 1);
            expectEquals (newestAlertTitle(), juce::String ("Could not update entry"));
            closeAlerts();
        }

        beginTest ("\"Delete Recording\" deletes with the session's token, confirms and the row is gone");
        {
            const auto before = ui.requestCount();
            answerBox ("Delete Recording", "Delete");
            choose (*ui.recordings().getRowView (0), RecordingEntry::deleteRecording);
            expect (ui.settle (before, 2));
            const auto request = ui.requestAt (before);
            expectEquals (str (request.method) + " " + str (request.path),
                          juce::String ("DELETE ") + str (brvn::standin::accounts::apiPath (service)) + "recordings/"
                              + songId);
            // In contrast to the fetch of a file, a delete goes to the API and has to identify the
            // user.
            expect (! request.header ("quillon-user-token").empty());
            expectEquals (newestAlertMessage(), juce::String ("The recording was successfully deleted"));
            // Of the two recordings "Other" remains. The next stage needs at least this one row to
            // show that a failed fetch leaves the lists alone.
            expectEquals (ui.recordings().getNumRows(), 1);
            expect (ui.recordings().getRowView (0)->getComponentID() != songId);
            closeAlerts();
        }
    }

    void testFetchFailures (ShellTestFixture& fixture, DashboardWindow& ui)
    {
        auto& service = fixture.service;

        // Scripted replies are tied to this full path, so the main window's own version and
        // maintenance checks cannot take them.
        const auto listPath = brvn::standin::accounts::apiPath (service) + "recordings/users/"
                              + brvn::standin::accounts::demoAccount().id;

        // Calls the page's fetch directly, with no click, and waits for its one request. It is
        // used for good and for failing answers alike, so the outcome is left to the caller to
        // check.
        auto refetch = [&]
        {
            const auto before = ui.requestCount();
            ui.page().getUserEntries();
            expect (ui.settle (before));
        };

        beginTest ("a fetch answered 404 shows headings only; 500 says the credits could not be retrieved");
        {
            // A 404 for the list stands for a user with no entries: both lists become empty and no
            // alert opens. The 500 below is a real failure and must be reported.
            service.scriptNext (Reply::json (404, R"({"message":"none"})"), "GET", listPath);
            refetch();
            expectEquals (openAlertTitles().size(), 0);
            expectEquals (ui.recordings().getNumRows() + ui.releases().getNumRows(), 0);

            service.scriptNext (Reply::json (500, R"({"message":"down"})"), "GET", listPath);
            refetch();
            expectEquals (newestAlertTitle(), juce::String ("Could not retrieve published credits"));
            expectEquals (newestAlertMessage(), juce::String ("The service had a problem; try again later."));
            closeAlerts();
        }

        beginTest ("a list answered 200 that is not whole (cut off with no length, an HTML page, broken off) is a "
                   "failure with its message, and the rows shown before stay");
        {
            // An ordinary fetch fills the lists again after the 404 emptied them; comparing 0 rows
            // with 0 rows would prove nothing.
            refetch();
            const auto recordingsBefore = ui.recordings().getNumRows();
            const auto releasesBefore = ui.releases().getNumRows();
            expect (recordingsBefore > 0, "rows to keep");

            // The start of a list as the service sends it.
            const std::string listStart =
                R"([{"id":1,"title":"Song","artist_name":"Me","albums":[{"album_title":"Sky")";
            const juce::String notAList (
                "The service's answer was cut off or was not the list Ondara asked for. Try again later.");

            // Where the end of an answer can be recognised decides the message. The first two
            // arrive as complete transfers with status 200, and only reading them as a list
            // reveals the problem. The third announces 4096 bytes and sends fewer, so the transfer
            // itself fails and says that the answer broke off.
            const std::tuple<const char*, Reply, juce::String> cases[] = {
                { "a list cut off where the connection closed, with no length",
                  Reply::closedWithoutLength (200, listStart),
                  notAList },
                { "an HTML page",
                  Reply::text (200, "<!DOCTYPE html><html><body>Sign in to the hotel Wi-Fi</body></html>", "text/html"),
                  notAList },
                { "a list that breaks off before its announced length",
                  Reply::truncated (200, listStart, 4096, "application/json"),
                  "The answer of the service broke off before it was complete. Try again." },
            };

            for (const auto& [what, reply, message] : cases)
            {
                service.scriptNext (reply, "GET", listPath);
                refetch();
                expectEquals (newestAlertTitle(), juce::String ("Could not retrieve published credits"), what);
                expectEquals (newestAlertMessage(), message, what);
                closeAlerts();
                // The old rows may be replaced only after a whole list has been read. Clearing
                // them when the fetch starts would leave the page empty after each of these
                // failures.
                expectEquals (ui.recordings().getNumRows(), recordingsBefore, what);
                expectEquals (ui.releases().getNumRows(), releasesBefore, what);
            }
        }

        beginTest ("a fetch that gets no answer says why: too large, sent elsewhere, too slow or no connection");
        {
            std::optional<brvn::WebTransfer::ScopedDefaultLimits> shorter;
            const auto cases = listFailureCases (shorter,
                                                 "http://127.0.0.2:9/api/recordings",
                                                 "Make sure the Internet connection is active, and try again.");

            for (auto& c : cases)
            {
                // The reply is made only now, just before its fetch, and the optional is emptied
                // after each case, so limits lowered for one case do not reach the next.
                service.scriptNext (c.reply(), "GET", listPath);
                refetch();
                expectEquals (newestAlertTitle(), juce::String ("Could not retrieve published credits"), c.what);
                expectEquals (newestAlertMessage(), c.message, c.what);

                // Comparing addresses picks out the first case for the screenshot. It works
                // because the loop variable is a reference to the element and not a copy.
                if (&c == &cases.front())
                    logMessage ("Screenshot: "
                                + saveWindowShot (ui.window, "published-entries-too-large").getFullPathName());

                closeAlerts();
                shorter.reset();
            }
        }

        beginTest ("a refused session shows the fetch alert, then signs the user out");
        {
            // The session ends on the service's side only. The program still believes it is signed
            // in and learns of the refusal through the next fetch.
            brvn::standin::accounts::closeSession (service, brvn::standin::accounts::demoAccount().id);
            refetch();
            expect (openAlertTitles().contains ("Could not retrieve published credits"));
            closeAlerts();
            // The order is what counts: the alert comes first and the login page only some time
            // later, so the user can read why the page failed before it is taken away.
            expect (! ui.main.loginContainer->isVisible(), "still signed in at first");
            expect (pumpUntil ([&] { return ui.main.loginContainer->isVisible(); }, 6000), "signed out");
        }
    }
};

// Constructing a juce::UnitTest enters it in the library's global list, where a runner finds it;
// nothing else needs to refer to this object.
static EntriesContainerTest entriesContainerTest;
} // namespace ondara::testing
