#include "CodeTestSupport.h"

namespace ondara::testing
{
namespace
{
using brvn::standin::Reply;

/** Shows the page (or, when it is shown, the panel and then the view again) and waits for the
    fetch to end. */
void fetch (CodesWindow& ui)
{
    // An alert left by an earlier fetch would otherwise be found by the checks that follow this
    // one.
    closeAlerts();

    // The view fetches when it is put on screen. Off the codes page, showing the page is enough;
    // on it, the view has to be left for the generating panel and opened again.
    if (ui.main.getCurrentPage() != ui.main.codes.get())
    {
        ui.showPage();
        return;
    }

    WindowInput::click (ui.page().generateCodesButton);
    WindowInput::click (ui.page().viewCodesButton);
    CodesWindow::waitForNoProgressWindow();
}

// Reads the cells from the table's data by column name, not from what is painted, so rows scrolled
// out of sight count too. No rows gives an empty list, while an empty cell stays in it as an empty
// string.
juce::StringArray column (brvn::TableComponent& table, const char* name)
{
    juce::StringArray texts;

    for (int row = 0; row < table.getNumRows(); ++row)
        texts.add (table.data.getCellData (name, row));

    return texts;
}

// Keeps the journal's order, which is how the tests prove that the ISRC list is asked for before
// the GRid list. It covers everything since the journal was last cleared, so a test that wants one
// fetch clears it first.
juce::StringArray codeRequests (const brvn::standin::CloudStandIn& service)
{
    juce::StringArray lines;

    for (auto& line : journalLines (service))
        if (line.startsWith ("GET codes/"))
            lines.add (line);

    return lines;
}

/** The open pop-up menu's window, if any. */
juce::Component* openMenu()
{
    // A JUCE pop-up menu is a desktop window of its own and no child of the view, so it is looked
    // for among the desktop's components by its name.
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* component = desktop.getComponent (i); component != nullptr && component->getName() == "menu")
            return component;

    return nullptr;
}

/** Keys into the open menu, as the window system delivers them. */
void pressInMenu (std::initializer_list<int> keys)
{
    // Without an open menu no key is sent, and the test fails at its later check of the clipboard.
    // The menu and its peer are looked up once for all the keys, so the key that closes the menu
    // has to be the last.
    if (auto* menu = openMenu())
        if (auto* peer = menu->getPeer())
            for (auto key : keys)
            {
                peer->handleKeyPress (juce::KeyPress (key));
                // Lets the message loop handle one key before the next arrives: the down key must
                // have highlighted an item before return can pick it.
                pumpFor (30);
            }
}

/** A right (or left) click on a row of the table, through its window. */
void clickRow (brvn::TableComponent& table, int row, bool right)
{
    // Aims 5 pixels below the row's top edge. With a header of 30 and rows of 20, row 1 is hit at
    // y = 30 + 20 + 5 = 55. The sum leaves out any scrolling inside the list, so the row must be
    // in sight with the list at its top.
    const juce::Point<int> position (40, table.table.getHeaderHeight() + row * table.table.getRowHeight() + 5);
    const auto button = right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
    WindowInput::scrollIntoView (table);
    table.table.deselectAllRows(); // a selected row opens its menu on release, which these steps are too slow for
    // Three events at one point: the pointer without a button, then with it, then without it
    // again, which together make a press and a release.
    WindowInput::send (table.table, position, {});
    WindowInput::send (table.table, position, button);
    WindowInput::send (table.table, position, {});
    pumpFor (50);
}
} // namespace

// One long test whose steps build on each other; a step moved or left out changes what the later
// ones find.
class CodeViewTest final : public juce::UnitTest
{
public:
    CodeViewTest() : juce::UnitTest ("Generated codes view", "codes") {}

    void runTest() override
    {
        // An existing application object means that the tests run inside the program itself.
        if (juce::JUCEApplicationBase::getInstance() != nullptr)
        {
            logMessage ("Skipped inside the running program: these tests build main windows of their own.");
            return;
        }

        ShellTestFixture fixture;
        auto& service = fixture.service;
        CodesWindow ui (fixture);
        const auto userId = brvn::standin::accounts::demoAccount().id;
        // Scripted replies are matched by full path, so this prefix goes before "codes/isrc/" and
        // "codes/grid/" below.
        const auto api = brvn::standin::accounts::apiPath (service);
        auto& view = ui.view();

        beginTest ("a user without codes sees one placeholder row in each table");
        {
            expect (ui.signedIn);
            fetch (ui);
            expectEquals (codeRequests (service).joinIntoString (","),
                          juce::String ("GET codes/isrc/,GET codes/grid/"));
            // The placeholder is a row of the table only. Its text sits in the title column, and
            // the code column stays empty.
            expectEquals (column (view.gridTable, "Release Name").joinIntoString (","),
                          juce::String ("No GRids Generated"));
            expectEquals (column (view.isrcTable, "Song Title").joinIntoString (","),
                          juce::String ("No ISRCs Generated"));
            expectEquals (column (view.isrcTable, "Song Version").joinIntoString (","), juce::String ("No Version"));
            expectEquals (column (view.isrcTable, "ISRC Code").joinIntoString (","), juce::String (""));
        }

        // The three ISRCs cover the forms a member can take: an empty version with a numeric
        // duration, a null duration, and an entry with no date, version or duration at all.
        service.setState (
            "codes.isrc." + userId,
            R"([{"created_at":"2026-01-02","main_artist":"Ann","title":"Blue","version":"","duration":210,"identifier":"QZBRV2600001"},
                {"created_at":"2026-01-01","main_artist":"Ann","title":"Blue","version":"Live","duration":null,"identifier":"QZBRV2600002"},
                {"main_artist":"Bo","title":"Red","identifier":"QZBRV2600003"}])");
        service.setState (
            "codes.grid." + userId,
            R"([{"created_at":"2026-01-02","main_artist":"Ann","title":"Sky","version":"","identifier":"A12425G0000000001Z"}])");

        beginTest ("the codes are listed in reply order, each fetch anew; missing members read as empty");
        {
            // Drops the first step's requests, so the journal shows that this fetch asked for both
            // lists again.
            service.clearJournal();
            fetch (ui);
            expectEquals (codeRequests (service).joinIntoString (","),
                          juce::String ("GET codes/isrc/,GET codes/grid/"));
            expectEquals (column (view.isrcTable, "ISRC Code").joinIntoString (","),
                          juce::String ("QZBRV2600001,QZBRV2600002,QZBRV2600003"));
            expectEquals (column (view.isrcTable, "Song Version").joinIntoString (","),
                          juce::String ("No Version,Live,No Version"));
            // The trailing comma is the third row's empty date: three cells are joined, and the
            // last has no text.
            expectEquals (column (view.isrcTable, "Date Generated").joinIntoString (","),
                          juce::String ("2026-01-02,2026-01-01,"));
            expectEquals (column (view.gridTable, "GRid Code").joinIntoString (","),
                          juce::String ("A12425G0000000001Z"));
            // The table has no duration column, so this value is checked in the view's own list.
            expectEquals (view.isrcCodes[0].duration, juce::String ("210"), "a number becomes its text");
            expectEquals (view.isrcCodes[1].duration, juce::String());
            saveWindowShot (ui.window, "ondara_codes_view");
        }

        beginTest ("members that are objects or arrays show as empty cells, never as what the program holds");
        {
            // Replaces the ISRC list for one request; the GRid list still comes from the stored
            // state.
            service.scriptNext (
                Reply::json (200,
                             R"({"codes":[{"created_at":{"date":"2026-01-02"},"main_artist":["Ann"],"title":"Sky",)"
                             R"("version":{},"duration":[210],"identifier":"QZBRV2600009"}]})"),
                "GET",
                api + "codes/isrc/");
            fetch (ui);

            // JUCE turns an object into text such as "Object 0x..." and an array into "[Array]";
            // neither may reach a cell.
            for (const auto* columnName : { "Date Generated", "Song Version", "ISRC Code" })
                for (const auto& cell : column (view.isrcTable, columnName))
                    expect (! cell.contains ("Object") && ! cell.contains ("0x") && ! cell.contains ("[Array]"), cell);

            expect (view.isrcCodes.size() == 1);

            // A failed expect doesn't end the test, and getReference needs a valid index, so the
            // size is tested again here.
            if (view.isrcCodes.size() == 1)
            {
                const auto& code = view.isrcCodes.getReference (0);
                // The joined text is empty only if each of the four members is.
                expectEquals (code.createdAt + code.mainArtist + code.version + code.duration, juce::String());
                expectEquals (code.title + "|" + code.identifier, juce::String ("Sky|QZBRV2600009"));
            }

            // Brings the stored codes back, since the next step copies them by row.
            fetch (ui);
        }

        beginTest ("a right click copies that row's code; a left click selects without a menu");
        {
            // A known marker text: as long as the clipboard still holds it, no code has been
            // copied.
            juce::SystemClipboard::copyTextToClipboard ("before");
            clickRow (view.isrcTable, 1, true);
            expect (pumpUntil ([] { return openMenu() != nullptr; }, 2000), "the row menu opens");
            saveWindowShot (ui.window, "ondara_codes_view_menu");
            juce::PopupMenu::dismissAllActiveMenus();
            pumpUntil ([] { return openMenu() == nullptr; }, 2000);
            // Gives a copy that might come late, after the menu has closed, time to show up before
            // the clipboard is read.
            pumpFor (100);
            expectEquals (juce::SystemClipboard::getTextFromClipboard(), juce::String ("before"), "nothing picked");

            clickRow (view.isrcTable, 1, true);
            pumpUntil ([] { return openMenu() != nullptr; }, 2000);
            // Down highlights the menu's first item and return picks it. Row 1 is the second ISRC,
            // so QZBRV2600002 is expected.
            pressInMenu ({ juce::KeyPress::downKey, juce::KeyPress::returnKey });
            pumpUntil ([] { return juce::SystemClipboard::getTextFromClipboard() != "before"; }, 2000);
            expectEquals (juce::SystemClipboard::getTextFromClipboard(), juce::String ("QZBRV2600002"));

            clickRow (view.gridTable, 0, true);
            pumpUntil ([] { return openMenu() != nullptr; }, 2000);
            pressInMenu ({ juce::KeyPress::downKey, juce::KeyPress::returnKey });
            // Waits for the clipboard to differ from the ISRC copied just before, not from the
            // first marker, which is already gone.
            pumpUntil ([] { return juce::SystemClipboard::getTextFromClipboard() != "QZBRV2600002"; }, 2000);
            expectEquals (juce::SystemClipboard::getTextFromClipboard(), juce::String ("A12425G0000000001Z"));

            clickRow (view.isrcTable, 2, false);
            expect (openMenu() == nullptr);
            expect (view.isrcTable.table.isRowSelected (2));
            clickRow (view.gridTable, 0, false);
            expect (view.gridTable.table.isRowSelected (0));
            // Row 2 of the ISRC table was selected by the click before, so the click in the GRid
            // table must have cleared it.
            expectEquals (view.isrcTable.table.getNumSelectedRows(), 0, "the peer table's selection is cleared");
        }

        beginTest ("a failed list shows the alert with empty tables");
        {
            service.clearJournal();
            // Only the second request fails. The ISRC list has been read by then, yet the run
            // counts as failed as a whole and shows none of it.
            service.scriptNext (Reply::json (500, R"({"message":"down"})"), "GET", api + "codes/grid/");
            fetch (ui);
            expect (openAlertTitles().contains ("Could not retrieve codes"));
            expectEquals (newestAlertMessage(), juce::String ("The service had a problem; try again later."));
            // Row counts can't be negative, so a sum of 0 means both tables are empty, without
            // even a placeholder row.
            expectEquals (view.isrcTable.getNumRows() + view.gridTable.getNumRows(), 0, "not even the ISRCs read");

            service.clearJournal();
            service.scriptNext (Reply::json (500, R"({"message":"down"})"), "GET", api + "codes/isrc/");
            fetch (ui);
            expect (openAlertTitles().contains ("Could not retrieve codes"));
            expectEquals (codeRequests (service).joinIntoString (","),
                          juce::String ("GET codes/isrc/"),
                          "no GRid list after a failed ISRC list");
            expectEquals (view.isrcTable.getNumRows() + view.gridTable.getNumRows(), 0);
        }

        beginTest ("a list that gets no answer says why: too large, sent elsewhere, too slow or no connection");
        {
            // Passed by reference to the function that builds the cases and emptied after each of
            // them, so limits held here for one case don't carry over into the next.
            std::optional<brvn::WebTransfer::ScopedDefaultLimits> shorter;
            const auto cases =
                listFailureCases (shorter,
                                  "http://127.0.0.2:9/api/codes/isrc/",
                                  "A problem occurred while retrieving your generated codes. Please try again later.");

            for (auto& c : cases)
            {
                // The reply is made just before its fetch, and for the GRid list, so each case
                // fails after the ISRC list was read.
                service.scriptNext (c.reply(), "GET", api + "codes/grid/");
                fetch (ui);
                expect (openAlertTitles().contains ("Could not retrieve codes"), c.what);
                expectEquals (newestAlertMessage(), c.message, c.what);
                expectEquals (view.isrcTable.getNumRows() + view.gridTable.getNumRows(), 0, c.what);

                // Comparing addresses picks out the first case, the only one that gets a
                // screenshot.
                if (&c == &cases.front())
                    logMessage ("Screenshot: "
                                + saveWindowShot (ui.window, "ondara_codes_too_large").getFullPathName());

                shorter.reset();
            }

            closeAlerts();
        }

        beginTest ("a refused session shows the alert and signs the user out");
        {
            // The session is closed at the service only; the program learns of it from the answer
            // to its next request.
            brvn::standin::accounts::closeSession (service, userId);
            fetch (ui);
            expect (openAlertTitles().contains ("Could not retrieve codes"));
            expect (pumpUntil ([&] { return ui.main.loginContainer->isVisible(); }, 5000), "signed out");
        }

        closeAlerts();
    }
};

// Constructing a UnitTest adds it to JUCE's list of tests, so this object is what makes the test
// run.
static CodeViewTest codeViewTest;
} // namespace ondara::testing
