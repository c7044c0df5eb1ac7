#include "PublishingTestWindow.h"

#include <StandInUploads.h>

namespace ondara::testing
{
namespace
{
/** A label's account: its published recordings as a real upload stores them, ten to a release. */
constexpr int labelRecordings = 10000;

// Waits need both halves: the request's thread has ended and its progress window has been taken
// down. The row count alone could be right while either is still there.
bool entriesIdle (EntriesContainer& page)
{
    return ! page.entriesRequest.isThreadRunning() && ! openAlertTitles().contains ("Fetching Entries...");
}
} // namespace

class LongEntryListTest final : public juce::UnitTest
{
public:
    LongEntryListTest() : juce::UnitTest ("Published entries of a label", "long_lists") {}

    void runTest() override
    {
        if (juce::JUCEApplicationBase::getInstance() != nullptr)
        {
            logMessage ("Skipped inside the running program: these tests build main windows of their own.");
            return;
        }

        ShellTestFixture fixture;
        // The program's own limits: the test fixture's are far shorter than a label's list needs.
        fixture.setDefaultLimits ({});
        auto& service = fixture.service;
        const auto userId = brvn::standin::accounts::demoAccount().id;
        const auto upload = realUploadJson (str (userId));
        brvn::standin::uploads::publishMany (service, userId, upload, labelRecordings);

        const auto stored = brvn::standin::uploads::recordings (service);
        // The sum is used twice: divided by the count for the average entry size, and halved as
        // the bound that the last case sets.
        size_t storedBytes = 0;

        for (auto& entry : stored)
            storedBytes += entry.size();

        logMessage (juce::String (stored.size()) + " recordings stored, " + juce::String (storedBytes / stored.size())
                    + " bytes each on average");

        beginTest ("a label's 10,000 published recordings of real size open on \"Published Credits\" with their rows");
        // Declared outside the case's block, because the search and the size case go on with the
        // same window and its loaded rows.
        SignedInWindow ui (fixture);
        auto& page = ui.dashboard().entriesContainer;
        {
            expect (storedBytes / stored.size() > 12000, "each entry is of the size a real upload gives");
            expect (ui.signedIn && ui.shownByClick);

            WindowInput::click (ui.dashboard().menu.publishedButton);
            expect (pumpUntil ([&]
                               { return page.recordingsList.getNumRows() == labelRecordings && entriesIdle (page); },
                               120000),
                    "rows: " + juce::String (page.recordingsList.getNumRows()));
            expectEquals (openAlertTitles().size(), 0, openAlertTitles().joinIntoString (", "));
            expectEquals (page.releasesList.getNumRows(), labelRecordings / 10);

            // The checks below read the last row by index and the later cases need the full list,
            // so a short list ends the test here.
            if (page.recordingsList.getNumRows() != labelRecordings || page.releasesList.getNumRows() == 0)
                return;

            const auto& first = page.recordingsList.getRowData (0);
            const auto& last = page.recordingsList.getRowData (labelRecordings - 1);
            expectEquals (first.getCellText ("title"), juce::String ("Midnight Song 1"));
            expectEquals (last.getCellText ("title"), "Midnight Song " + juce::String (labelRecordings));
            expectEquals (first.getCellText ("artist_name"), juce::String ("Ann Artist"));
            expectEquals (page.releasesList.getRowData (labelRecordings / 10 - 1).getCellText ("album_title"),
                          "Sky Lines " + juce::String (labelRecordings / 10));
            expect (page.releasesList.getRowView (0) != nullptr, "the rows on screen have views");
            // Row data exists for all 10,000 entries, as the reads above show, while a view exists
            // only for rows on screen. Code that needs a row's view has to allow for nullptr.
            expect (page.recordingsList.getRowView (labelRecordings - 1) == nullptr, "rows off screen have none");
            // The part of the link after its last slash has to be the hashid of the newest stored
            // entry, which ties the last row to the last recording.
            expectEquals (page.recordingsList.shareLinkFor (last.id).fromLastOccurrenceOf ("/", false, false),
                          str (brvn::standin::json::text (*brvn::standin::json::parse (stored.back()), "hashid")));
            // The page is as tall as its whole content, so it is the dashboard's viewport that
            // scrolls, as the next step does.
            expect (page.getHeight() >= page.getDesiredHeight());

            // The end of the page shows the last rows.
            auto* viewport = page.findParentComponentOfClass<juce::Viewport>();
            expect (viewport != nullptr);
            // The page's full height lies beyond the last possible position; the viewport limits
            // it, which puts the view at the very end.
            viewport->setViewPosition (0, page.getHeight());
            pumpFor (200);
            expect (page.recordingsList.getRowView (labelRecordings - 1) != nullptr, "the last row is shown");
            logMessage ("Screenshot: " + saveWindowShot (ui.window, "published-entries-label-end").getFullPathName());
            viewport->setViewPosition (0, 0);
        }

        beginTest ("searching the label's recordings shows the ones that match");
        {
            auto& field = *page.searchField;
            WindowInput::type (field, "Song 999");
            WindowInput::click (*field.searchButton);
            // "Midnight Song 999" and "Midnight Song 9990" to "9999".
            expect (pumpUntil ([&] { return page.recordingsList.getNumRows() == 11 && entriesIdle (page); }, 60000),
                    "rows: " + juce::String (page.recordingsList.getNumRows()));
            if (page.recordingsList.getNumRows() > 0)
                expectEquals (page.recordingsList.getRowData (0).getCellText ("title"),
                              juce::String ("Midnight Song 999"));

            // With ten recordings to a release, 999 falls in release 100 (991 to 1000), 9990 in
            // release 999 (9981 to 9990), and 9991 to 9999 in release 1000.
            expectEquals (page.releasesList.getNumRows(), 3, "releases 100, 999 and 1000");
            expectEquals (openAlertTitles().size(), 0);

            // An empty search brings the whole list back, which the last case relies on.
            field.clear();
            WindowInput::click (*field.searchButton);
            expect (pumpUntil (
                [&] { return page.recordingsList.getNumRows() == labelRecordings && entriesIdle (page); }, 120000));
        }

        beginTest ("the same list past the bound of lists says it is too large, not to check the connection, and the "
                   "rows shown before stay");
        {
            // Starts from a copy of the present limits and changes only the list bound. Half of
            // the stored bytes is less than the list needs, whatever size the entries have.
            auto smaller = brvn::WebTransfer::getDefaultLimits();
            smaller.maxListBodyBytes = (juce::int64) (storedBytes / 2);
            const brvn::WebTransfer::ScopedDefaultLimits smallerBound (smaller);

            page.getUserEntries();
            expect (
                pumpUntil ([&] { return openAlertTitles().contains ("Could not retrieve published credits"); }, 60000));
            // Read while the alert is still open, since it is closed at the end of the case.
            const auto message = newestAlertMessage();
            expect (message.contains ("is larger than this version"), message);
            expect (! message.containsIgnoreCase ("Internet connection"), message);
            logMessage ("Screenshot: " + saveWindowShot (ui.window, "published-entries-too-large").getFullPathName());
            expectEquals (page.recordingsList.getNumRows(), labelRecordings, "the rows of the last whole list stay");
            closeAlerts();
        }
    }
};

static LongEntryListTest longEntryListTest;
} // namespace ondara::testing
