/*
 * Drives the two union session screens, the recording flow's and the credit wizard's, through a
 * real editor window with clicks and combo box choices. Each block builds a fresh fixture, acts as
 * a user would, and then compares three views: the rows a table shows, the sessions stored in the
 * tree and the current screen. Closing and reopening the window shows which rows were committed
 * and which were only staged and can be undone. Table messages arrive asynchronously, so the tests
 * pump before they read button states.
 */
#include "CreditSessionComponent.h"
#include "SessionComponent.h"
#include "credits/CreditSubtree.h"
#include "credits/ExitCreditScreen.h"
#include "frame/testing/EditorTestFixture.h"

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;

/** The editor with three studios and one union credit (a composer), open on the sessions
    screen. */
struct Sessions : brvn::pluginTests::EditorFixture
{
    Sessions()
    {
        // Stored out of order, so that the pop-up's sorted list differs from the stored one. The
        // studios and the credit must be in the tree before the editor opens.
        for (auto* name : { "beta", "Alpha", "gamma" })
        {
            juce::ValueTree studio (stateIds::StudioDataComponent);
            studio.setProperty (stateIds::studioName, name, nullptr);
            root().getChildWithName (stateIds::StudioGroup).appendChild (studio, nullptr);
        }

        credit = creditSubtree::addNewCredit (root());
        credit.setProperty (stateIds::isUnion, true, nullptr);
        // The composer role is what later makes the credit step lead on to the songwriter screen;
        // the last test uses "Producer" for the opposite case.
        addRole (credit, "Composer");
        open();
        showScreen (ids::session);
    }

    // Builds the nesting studio, roles list, session, role and attaches it last, so listeners to
    // the credit see one complete addition. The tree is passed by value, but it is a handle to a
    // shared node, so the caller's credit changes.
    static void addRole (juce::ValueTree target, const juce::String& role)
    {
        juce::ValueTree studio (stateIds::StudioRolesComponent);
        juce::ValueTree list (stateIds::RolesList);
        juce::ValueTree session ("Tracking");
        session.setProperty ("role0", role, nullptr);
        list.appendChild (session, nullptr);
        studio.appendChild (list, nullptr);
        target.getChildWithName (stateIds::RolesComponent).appendChild (studio, nullptr);
    }

    void showScreen (const juce::String& id)
    {
        navigation::showScreen (editor.get(), root(), id);
        brvn::widgetTests::pump (60);
    }

    SessionComponent& screen() { return childAs<SessionComponent> (ids::session); }
    CreditSessionComponent& creditStep() { return childAs<CreditSessionComponent> (ids::creditSession); }
    // Looked up on each call instead of being kept, because restoring the plug-in state may
    // replace the nodes.
    juce::ValueTree list() { return sessionList::find (root().getChildWithName (stateIds::EditSongInfoGroup)); }
    juce::String current() { return root()[stateIds::currentComponent].toString(); }
    // The base class adds its buttons before the derived screen adds anything, so their child
    // positions hold on both screens: 2 is Home, 3 Next and 4 Cancel. Changing the order in which
    // the base adds them breaks these tests.
    static juce::Component& next (juce::Component& screen) { return *screen.getChildComponent (3); }
    static juce::Component& home (juce::Component& screen) { return *screen.getChildComponent (2); }

    /** Adds a session through the pop-up, as a user does. */
    void add (juce::ImageButton& addButton, SessionPopup& popup, const juce::String& studio, const juce::String& time)
    {
        click (addButton);
        brvn::widgetTests::pump();
        // Noted between the two clicks, since the pop-up is hidden again once the row is added and
        // a test could no longer see that it had opened.
        popupWasShown = popup.isVisible();
        brvn::widgetTests::choose (popup.studioBox, studio);
        brvn::widgetTests::choose (popup.timeBox, time);
        brvn::widgetTests::pump();
        click (popup.addTimeButton);
        brvn::widgetTests::pump();
    }

    void add (const juce::String& studio, const juce::String& time)
    {
        add (screen().addButton, screen().popup, studio, time);
    }

    // What the table shows, whether or not it has been written, such as "gamma 9:00 AM-11:45
    // AM|beta 2:00 PM-5:00 PM". Compared with stored(), it separates shown rows from written ones.
    static juce::String rowsOf (const SessionsTable& table)
    {
        juce::StringArray rows;

        for (int i = 0; i < table.rows.size(); ++i)
            rows.add (table.getArrayOfStudios()[i] + " " + table.getArrayOfStartTimes()[i] + "-"
                      + table.getArrayOfEndTimes()[i]);

        return rows.joinIntoString ("|");
    }

    // What the tree holds, in child order, with each node's type in front, as in "Session0:beta
    // 2:00 PM-5:00 PM". The type is included so that the numbering of the rows is checked along
    // with their values.
    juce::String stored()
    {
        juce::StringArray sessions;

        for (const auto& session : list())
            sessions.add (session.getType().toString() + ":" + session[stateIds::sessionStudio].toString() + " "
                          + session[stateIds::sessionStartTime].toString() + "-"
                          + session[stateIds::sessionEndTime].toString());

        return sessions.joinIntoString ("|");
    }

    juce::ValueTree credit;
    bool popupWasShown = false;
};
} // namespace

class SessionComponentTest final : public juce::UnitTest
{
public:
    SessionComponentTest() : juce::UnitTest ("Plug-in union sessions screens", "corvina") {}

    void runTest() override
    {
        beginTest ("the pop-up offers the studios sorted and adds rows with the preset times");
        {
            Sessions fixture;
            auto& popup = fixture.screen().popup;
            juce::StringArray offered;

            for (int i = 0; i < popup.studioBox.getNumItems(); ++i)
                offered.add (popup.studioBox.getItemText (i));

            expectEquals (offered.joinIntoString ("|"), juce::String ("Alpha|beta|gamma"));
            // Nothing is chosen yet, so there is no row to add.
            expect (! popup.addTimeButton.isEnabled());

            fixture.add ("beta", "2:00 PM - 5:00 PM");
            expect (fixture.popupWasShown && ! popup.isVisible());
            auto& row = *fixture.screen().table.rows[0];
            // The ids advance by quarter hours: from 2:00 PM to 5:00 PM is three hours, or 12
            // steps, and 57 + 12 = 69.
            expectEquals (row.startBox.getSelectedId(), 57);
            expectEquals (row.endBox.getSelectedId(), 69);
            // Adding clears the studio choice, so the next session does not start with the
            // previous studio.
            expectEquals (popup.studioBox.getSelectedId(), 0);
            fixture.add ("Alpha", "10:00 AM - 1:00 PM");
            fixture.screenshot ("sessions");
            expect (Sessions::next (fixture.screen()).isEnabled());

            // A click at Next's place on the screen, not on the button object, so this also checks
            // that nothing lies over the button.
            fixture.window.click (fixture.screen(), { 344, 660 });
            expectEquals (fixture.stored(),
                          juce::String ("Session0:beta 2:00 PM-5:00 PM|Session1:Alpha 10:00 AM-1:00 PM"));
            expectEquals (fixture.current(), ids::samples);
        }

        beginTest ("Next is enabled exactly while no row reads Other, after adds, changes and deletes");
        {
            Sessions fixture;
            auto& screen = fixture.screen();
            fixture.add ("gamma", "Other - Other");
            // Home commits the rows just as Next does, so an unfinished row must block both.
            expect (! Sessions::next (screen).isEnabled() && ! Sessions::home (screen).isEnabled());

            fixture.add ("beta", "2:00 PM - 5:00 PM"); // a complete row after an Other one
            // The row added last is complete, but the state has to come from all rows, not from
            // the latest change.
            expect (! Sessions::next (screen).isEnabled());

            auto& other = *screen.table.rows[0];
            brvn::widgetTests::choose (other.startBox, "9:00 AM");
            brvn::widgetTests::pump();
            // The start time is set but the end still reads Other, and one open time is enough to
            // block.
            expect (! Sessions::next (screen).isEnabled());
            // 9:00 AM is five hours, or 20 quarter hours, before 2:00 PM, and 57 - 20 = 37.
            expectEquals (other.startBox.getSelectedId(), 37);
            brvn::widgetTests::choose (other.endBox, "11:45 AM");
            brvn::widgetTests::pump();
            expect (Sessions::next (screen).isEnabled());

            fixture.add ("Alpha", "Other - Other");
            fixture.add ("Alpha", "10:00 AM - 1:00 PM");
            expect (! Sessions::next (screen).isEnabled());
            // The rows are now gamma, beta, Alpha with Other and Alpha with times, so index 2 is
            // the unfinished one. Deleting it leaves complete rows only, and Next must come back
            // without a further edit.
            fixture.click (screen.table.rows[2]->deleteButton); // the only Other row among others
            brvn::widgetTests::pump();
            expect (Sessions::next (screen).isEnabled());
            expectEquals (Sessions::rowsOf (screen.table),
                          juce::String ("gamma 9:00 AM-11:45 AM|beta 2:00 PM-5:00 PM|Alpha 10:00 AM-1:00 PM"));
            // The row that was fourth moves up and must be renumbered from 3 to 2, or its delete
            // button would point past the end.
            expectEquals (screen.table.rows[2]->index, 2);

            // Cancel drops the rows: none reaches the tree.
            fixture.window.click (screen, { 89, 659 });
            // The list was empty when the screen loaded, so reloading after the undo leaves no
            // rows.
            expectEquals (screen.table.rows.size(), 0);
            expectEquals (fixture.list().getNumChildren(), 0);
            expectEquals (fixture.current(), ids::recordLabel);
        }

        beginTest ("eleven stored sessions load in the order of their numbers; five rows scroll");
        {
            Sessions fixture;

            // Stored last to first: each row is found by its node's name.
            for (int i = 11; --i >= 0;)
            {
                // Counts from 10 down to 0, so child order would show Room 10 first, and sorting
                // the names as text would put Session10 before Session2. Only reading the number
                // gives Room 0 to Room 10.
                juce::ValueTree session (stateIds::sessionRowPrefix + juce::String (i));
                session.setProperty (stateIds::sessionStudio, "Room " + juce::String (i), nullptr);
                // Row 3 gets a spelling that is not among the box's items. It must still be shown
                // as stored, with no item selected (id 0), instead of being lost.
                session.setProperty (stateIds::sessionStartTime, i == 3 ? "09:00 AM" : "9:00 AM", nullptr);
                session.setProperty (stateIds::sessionEndTime, "1:00 PM", nullptr);
                fixture.list().appendChild (session, nullptr);
            }

            // This screen is the current one, so it does not follow the appended rows by itself;
            // changing this property makes it load again.
            fixture.root().setProperty (stateIds::loadFromRINRefreshToggle, true, nullptr);
            brvn::widgetTests::pump();
            auto& table = fixture.screen().table;
            expectEquals (table.rows.size(), 11);
            expectEquals (table.rows.getLast()->studioText, juce::String ("Room 10"));
            expectEquals (table.rows[3]->startBox.getText(), juce::String ("09:00 AM"));
            expectEquals (table.rows[3]->startBox.getSelectedId(), 0);
            expectEquals (table.rows.getFirst()->studioText, juce::String ("Room 0"));
            // Eleven rows of 105 make 1155. The table is 430 high, so four rows (420) fit and a
            // fifth already needs the scroll bar.
            expectEquals (table.content.getHeight(), 11 * 105);

            for (int i = 0; i < table.rows.size(); ++i)
                expect (table.rows[i]->getBounds() == juce::Rectangle<int> (0, i * 105, 343, 105),
                        table.rows[i]->getBounds().toString());

            expect (table.viewport.getVerticalScrollBar().isVisible());
            expect (Sessions::next (fixture.screen()).isEnabled());

            // One row among many still to be given its times holds Next back, wherever it lies.
            for (const auto other : { 0, 6, 10 })
            {
                fixture.list()
                    .getChildWithName (stateIds::sessionRowPrefix + juce::String (other))
                    .setProperty (stateIds::sessionEndTime, "Other", nullptr);
                // The value is flipped because setting a property to the value it already has
                // notifies no listener, and the table would keep its old rows.
                fixture.root().setProperty (stateIds::loadFromRINRefreshToggle,
                                            ! (bool) fixture.root()[stateIds::loadFromRINRefreshToggle],
                                            nullptr);
                brvn::widgetTests::pump();
                expect (! Sessions::next (fixture.screen()).isEnabled(), juce::String (other));
                // Put back so that the next round has a single unfinished row again; the table
                // picks this up with that round's reload.
                fixture.list()
                    .getChildWithName (stateIds::sessionRowPrefix + juce::String (other))
                    .setProperty (stateIds::sessionEndTime, "1:00 PM", nullptr);
            }
        }

        beginTest ("the credit step edits the same list; Next leads to the songwriter and the screen follows");
        {
            Sessions fixture;
            fixture.showScreen (ids::creditSession);
            auto& step = fixture.creditStep();
            // The credit is a composer's, so a further step follows and the screen offers Next in
            // place of DONE.
            expect (Sessions::next (step).isVisible() && ! step.doneButton.isVisible());
            expectEquals (step.getTarget(), ids::songwriter);

            fixture.add (step.addButton, step.popup, "gamma", "10:00 AM - 1:00 PM");
            fixture.window.click (step, { 344, 660 });
            expectEquals (fixture.current(), ids::songwriter);
            expectEquals (fixture.stored(), juce::String ("Session0:gamma 10:00 AM-1:00 PM"));
            // The recording flow's screen was not current while the credit step wrote the list, so
            // its table has reloaded by itself.
            expectEquals (Sessions::rowsOf (fixture.screen().table), juce::String ("gamma 10:00 AM-1:00 PM"));

            // Closing on the songwriter step keeps what Next committed.
            fixture.close();
            expectEquals (fixture.stored(), juce::String ("Session0:gamma 10:00 AM-1:00 PM"));

            juce::MemoryBlock chunk;
            fixture.processor.getStateInformation (chunk);
            // Emptied first, so that the sessions found afterwards can only have come from the
            // saved state.
            fixture.list().removeAllChildren (nullptr);
            fixture.processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
            expectEquals (fixture.stored(),
                          juce::String ("Session0:gamma 10:00 AM-1:00 PM"),
                          "the sessions travel in the host chunk");
        }

        beginTest ("a time changed on either screen survives a close; the next window's Cancel takes it back");
        {
            for (const auto& id : { ids::creditSession, ids::session })
            {
                // Put into each message, because both screens run through the same checks and a
                // failure must say which one it was.
                const juce::String what (id);
                Sessions fixture;
                fixture.add ("gamma", "2:00 PM - 5:00 PM");
                // Next commits 2:00 PM directly, which makes it the value that Cancel has to
                // return to further down.
                fixture.click (Sessions::next (fixture.screen()));
                fixture.showScreen (id);
                auto* table = id == ids::session ? &fixture.screen().table : &fixture.creditStep().table;
                expectEquals (Sessions::rowsOf (*table), juce::String ("gamma 2:00 PM-5:00 PM"), what + ": shown");
                // An empty table has already failed the check above; going on would index a row
                // that does not exist.
                if (table->rows.isEmpty())
                    continue;
                // Changed but not committed with Next, so only closing the window can carry 2:15
                // PM into the tree.
                brvn::widgetTests::choose (table->rows[0]->startBox, "2:15 PM");
                brvn::widgetTests::pump();

                fixture.close();
                expectEquals (fixture.stored(), juce::String ("Session0:gamma 2:15 PM-5:00 PM"), what + ": closed");

                fixture.open();
                brvn::widgetTests::pump (60);
                // Closing destroyed the editor and its tables, so the pointer has to be taken
                // again from the new window.
                table = id == ids::session ? &fixture.screen().table : &fixture.creditStep().table;
                expectEquals (Sessions::rowsOf (*table), juce::String ("gamma 2:15 PM-5:00 PM"), what + ": reopened");
                fixture.click (*fixture.childAs<QXBaseComponent> (id).getChildComponent (4)); // CANCEL
                // The staged write can still be undone although the window that made it is gone:
                // 2:15 PM goes back to the committed 2:00 PM.
                expectEquals (fixture.stored(), juce::String ("Session0:gamma 2:00 PM-5:00 PM"), what + ": Cancel");
                expectEquals (Sessions::rowsOf (fixture.screen().table), juce::String ("gamma 2:00 PM-5:00 PM"));
                // Both tables must agree with the list, the one on the cancelled screen and the
                // one that was not on show.
                expectEquals (Sessions::rowsOf (fixture.creditStep().table), juce::String ("gamma 2:00 PM-5:00 PM"));
            }
        }

        beginTest ("the credit step follows the list while it is hidden, and Exit takes its rows back");
        {
            Sessions fixture;
            fixture.showScreen (ids::creditSession);
            // The credit step has now been shown once and is hidden again, so the row added next
            // reaches it only through its following of the list.
            fixture.showScreen (ids::session);
            fixture.add ("beta", "10:00 AM - 1:00 PM");
            fixture.click (Sessions::next (fixture.screen()));
            expectEquals (Sessions::rowsOf (fixture.creditStep().table), juce::String ("beta 10:00 AM-1:00 PM"));

            // A row staged on the credit step and the credit abandoned: the step shows the list
            // again, so that the next credit's Next does not commit the abandoned row.
            fixture.showScreen (ids::creditSession);
            auto& step = fixture.creditStep();
            // Left uncommitted on purpose: closing stages this row, which is why the tree holds
            // two sessions below.
            fixture.add (step.addButton, step.popup, "gamma", "2:00 PM - 5:00 PM");
            fixture.close();
            expectEquals (fixture.stored(),
                          juce::String ("Session0:beta 10:00 AM-1:00 PM|Session1:gamma 2:00 PM-5:00 PM"));
            fixture.open();
            brvn::widgetTests::pump (60);
            fixture.click (Sessions::home (fixture.creditStep()));
            // Home on the credit step leads to the exit screen first, and its button abandons the
            // credit. That undoes the staged gamma row but not the beta row, which Next had
            // committed earlier.
            fixture.click (fixture.childAs<ExitCreditScreen> (ids::exitCredit).exitButton);
            expectEquals (fixture.current(), ids::creditScreen);
            expectEquals (fixture.stored(), juce::String ("Session0:beta 10:00 AM-1:00 PM"));
            expectEquals (Sessions::rowsOf (fixture.creditStep().table), juce::String ("beta 10:00 AM-1:00 PM"));
        }

        beginTest ("a credit without a songwriter role gets DONE, which commits and hands the credit back");
        {
            Sessions fixture;
            // A second credit beside the fixture's composer. It becomes the current one through
            // its id, and the property set after that makes the screens read it.
            auto producer = creditSubtree::addNewCredit (fixture.root());
            Sessions::addRole (producer, "Producer");
            fixture.root()
                .getChildWithName (stateIds::CreditGroup)
                .setProperty (stateIds::currentCreditUUID, producer[stateIds::creditUUID], nullptr);
            fixture.root().setProperty (stateIds::loadFromRINRefreshToggle, true, nullptr);
            fixture.showScreen (ids::creditSession);
            auto& step = fixture.creditStep();
            expect (step.doneButton.isVisible() && ! Sessions::next (step).isVisible());

            fixture.add (step.addButton, step.popup, "Alpha", "Other - Other");
            // DONE stands in for Next here and obeys the same rule: no commit while a row reads
            // Other.
            expect (! step.doneButton.isEnabled());
            brvn::widgetTests::choose (step.table.rows[0]->startBox, "12:00 PM");
            brvn::widgetTests::choose (step.table.rows[0]->endBox, "12:45 PM");
            brvn::widgetTests::pump();
            expect (step.doneButton.isEnabled());
            fixture.click (step.doneButton);
            expectEquals (fixture.current(), ids::creditScreen);
            expectEquals (fixture.stored(), juce::String ("Session0:Alpha 12:00 PM-12:45 PM"));
            // DONE wrote the shared list, so the recording flow's table shows the row although it
            // was added on the other screen.
            expectEquals (Sessions::rowsOf (fixture.screen().table), juce::String ("Alpha 12:00 PM-12:45 PM"));
        }
    }
};

// JUCE unit tests add themselves to a global list when constructed, so this one static object is
// enough for a test runner to find the class.
static SessionComponentTest sessionComponentTest;
