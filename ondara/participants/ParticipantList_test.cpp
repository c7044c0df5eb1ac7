/*
 * Drives the participant list with small generated documents and checks three things after a
 * change: the rows on the page, the order indexes in the document, and the references between
 * participants. Tests that need a mouse, a menu or file loading open a ParticipantWindow; the
 * others build the container or page directly on an EditorState. Much of the list's work finishes
 * on later turns of the message loop, so the tests pump it before they look. The tests share one
 * temporary folder, in which they write files under different names, and no document state.
 */
#include "ParticipantListTestFixture.h"
#include "shell/ShellTestHelpers.h"

namespace participantListTests
{
using ondara::testing::AnsweringBoxes;
using ondara::testing::closeAlerts;
using ondara::testing::openAlertTitles;

/** The participant list on real RIN files, in a window: reordering by dragging, the filter,
    sorts and search, the header, import and writing into every loaded file. */
class ParticipantListTest final : public juce::UnitTest
{
public:
    // The second argument is the JUCE test category, by which a runner can pick this test out.
    ParticipantListTest() : juce::UnitTest ("Participant list", "participants") {}

    void runTest() override
    {
        // The order is not a dependency: each of these builds its own state, so one can be moved
        // or run alone.
        testDropBoundaries();
        testComparatorsAndLookups();
        testLayout();
        testRowsInSlices();
        testDragging();
        testFilterSortAndSearch();
        testImportCases();
        testImport();
        testWritingToLoadedFiles();
        testHeaderAndWizard();
    }

private:
    // Declared before folder, which is initialised from it; members are constructed in declaration
    // order.
    const brvn::testing::TemporaryFolder temporary { "participant_list" };
    const juce::File folder { temporary.getFolder() };

    // A publisher, a studio and a producer who names both: the references to follow.
    static std::vector<Person> threePeople()
    {
        // The indexes in Maria's references are list positions counted from 1: studio "2" is
        // Harbour Studio and publisher "1" is North Songs. Tests that move or merge these people
        // expect the numbers to change while the names stay. The "50" is her publisher split, used
        // to check that saving keeps it.
        return { { "North Songs", { { "Organization", "Publishing Company" } } },
                 { "Harbour Studio", { { "Studio", "Production" } } },
                 { "Maria", { { "Production", "Producer", "Harbour Studio", "2" } }, "North Songs", "1", "50" } };
    }

    juce::File load (ParticipantWindow& w, const brvn::Rin& rin, const juce::String& fileName)
    {
        // Goes through a real file rather than setRin, so encoding, decoding and the editor's own
        // loading are part of what the window tests exercise. The pump afterwards gives work
        // queued by the load a chance to run before the caller looks at the rows.
        const auto file = writeDocument (rin, folder.getChildFile (fileName));
        w.editor.loadRinFileWithWarnings (file, true, false);
        pumpFor (30);
        return file;
    }

    void testDropBoundaries()
    {
        // The cases surround each decision. With slots at 80 and 130 the midpoint is 105: y 104 is
        // 24 from the first and 26 from the second, so slot 0; y 105 is 25 from both, so the later
        // slot 1. The same tie at 155 gives slot 2. Pointers beyond either end, -40 and 900, stay
        // on the first and last slot.
        beginTest ("the drop slot nearest to the pointer; a tie goes to the later one; 80 without rows");

        // Three rows have four slots: one before each row and one after the last, so a valid
        // result runs from 0 to 3.
        const juce::Array<int> boundaries { 80, 130, 180, 230 };
        const struct
        {
            int y, slot;
        } cases[] = { { -40, 0 }, { 80, 0 }, { 104, 0 }, { 105, 1 }, { 106, 1 }, { 155, 2 }, { 229, 3 }, { 900, 3 } };

        // The y value is passed as the message so that a failure tells which case it was.
        for (auto& c : cases)
            expectEquals (ParticipantDragContainer::findNearestBoundary (boundaries, c.y), c.slot, juce::String (c.y));

        // A state with no document set has no rows and so no boundaries to compare; the pointer's
        // y of 500 must not influence the answer.
        EditorState state;
        brvn::LocalProfileManager profiles;
        ParticipantEditorContainer empty (state, profiles);
        expectEquals (empty.getDropTargetYPosition ({ 10, 500 }), 80);
    }

    void testComparatorsAndLookups()
    {
        // The comparators are applied to the rows directly, without the filter box, so that their
        // order is checked apart from the menu that normally chooses it.
        beginTest ("name order is code-point order; index order reads the leading number; getParticipantIf");

        // The two participants called Harbour Studio differ just in role. They let the lookup
        // below prove that its predicate counts and not the name alone.
        EditorState state;
        state.editorRin.setRin (makeDocument ({ { "a" },
                                                { "B" },
                                                { "Harbour Studio", { { "Studio", "Production" } } },
                                                { "Harbour Studio", { { "Production", "Producer" } } } }));
        brvn::LocalProfileManager profiles;
        ParticipantEditorContainer list (state, profiles);

        auto names = [&] { return shownNames (list); };
        // 10 and 9 are chosen because text order and number order disagree on them: as text "10"
        // comes before "9".
        list.editors[0]->participant.order_index = "10";
        list.editors[1]->participant.order_index = "9";

        // Upper-case letters have lower code points than lower-case ones (B is 66, H 72, a 97), so
        // ascending order puts "a" last, where an order that ignores case would put it first.
        ParticipantEditor::NameComparator ascending (true), descending (false);
        list.editors.sort (ascending, false);
        expectEquals (names(), juce::String ("B|Harbour Studio|Harbour Studio|a"));
        list.editors.sort (descending, false);
        // Just the start is compared, which is enough to show the direction has turned.
        expect (names().startsWith ("a|Harbour Studio"));

        ParticipantEditor::IndexComparator byIndex;
        // After the descending sort the last row is B, so its 9 becomes " 3x", which must read as
        // 3 despite the space and the letter. The indexes are then 10 for "a", 3 for B, and 3 and
        // 4 for the two studios, so "a" has to end last; compared as text, "10" would come first.
        list.editors.getLast()->participant.order_index = " 3x";
        // The second argument asks JUCE for a stable sort: rows with equal indexes, here the two
        // with 3, keep their present order.
        list.editors.sort (byIndex, true);
        expectEquals (list.editors[list.editors.size() - 1]->participant.name.get(), juce::String ("a"), "10 after 9");

        // Child 2 is the one with the Studio role; child 3 has the same name but is a producer.
        // Comparing trees tests for the same node, not for equal content.
        const auto studio =
            getParticipantIf (state, "Harbour Studio", [] (const brvn::Participant& p) { return p.isStudio(); });
        expect (studio.tree == state.editorRin.rin.participantList.tree.getChild (2));
        // The predicate accepts anyone, so the lower-case name alone makes this lookup fail: names
        // are matched with their case. A failed lookup yields a usable participant with no index
        // and no parent, so callers have to test for that rather than for null.
        const auto none = getParticipantIf (state, "harbour studio", [] (const brvn::Participant&) { return true; });
        expect (none.order_index.get().isEmpty() && ! none.tree.getParent().isValid(), "a detached new participant");
    }

    void testLayout()
    {
        beginTest ("rows from y 91 with 10 px between them; desired height 141 + spacing + rows; rows alternate");

        // The window runs the page's resized, which gives the list its width and height; row
        // positions mean nothing before that.
        ParticipantWindow w;
        load (w, makeDocument (threePeople()), "layout.rin");
        auto& list = w.list();
        expectEquals (list.editors.size(), 3);

        // y is the expected top of the next row and sum collects the heights. Actual heights are
        // read from the rows, so the test fixes the spacing and not how tall a row is.
        int y = 91, sum = 0;

        for (auto* editor : list.editors)
        {
            expectEquals (editor->getY(), y);
            expectEquals (editor->getX(), 50);
            // Rows start collapsed, which the height check below relies on, as it sums the heights
            // in that state.
            expect (editor->isCollapsed());
            y += editor->getHeight() + 10;
            sum += editor->getDesiredHeight();
        }

        // The 20 is the two gaps of 10 between three rows; there is no gap after the last one.
        expectEquals (list.getDesiredHeight(), 141 + 20 + sum);
        // Checked on the second row and the first: the tint falls on odd positions counted from 0.
        expect (list.editors[1]->collapsedEditor->backgroundColour == brvn::theme_v2::lightPurpleBg);
        expect (list.editors[0]->collapsedEditor->backgroundColour == brvn::theme::whiteBackground);

        // The test data gives a publisher to Maria alone and leaves the other two without one, yet
        // their rows must still hold an entry to type into. Such blank entries have no name, which
        // is why references() passes over them.
        for (auto* editor : list.editors)
            expect (editor->participant.roleList.tree.getNumChildren() > 0
                        && editor->participant.publisherRefList.tree.getNumChildren() > 0,
                    "every row has a role and a publisher entry");

        // expandedEditor stays null until a later turn of the loop builds it, so code that touches
        // it has to wait as here or expand the row first.
        expect (pumpUntil (
                    [&]
                    {
                        for (auto* editor : list.editors)
                            if (editor->expandedEditor == nullptr)
                                return false;
                        return true;
                    },
                    4000),
                "the forms are built in the background");

        // The raw pointer is kept to compare identity: expanding must show the very form that was
        // built in the background, not replace it.
        auto* form = list.editors[0]->expandedEditor.get();
        list.editors[0]->setCollapsed (false);
        expect (list.editors[0]->expandedEditor.get() == form, "expanding builds nothing new");
        saveScreenshot (w.window, "participant_list_expanded");
        list.editors[0]->setCollapsed (true);
    }

    /** True when the page has one row per participant, in the list's order. */
    static bool rowsFollow (ParticipantEditorContainer& list, const juce::ValueTree& participants)
    {
        // Comparing sizes first catches a row that was added twice or is missing, and keeps the
        // loop below from running past the shorter list.
        if (list.editors.size() != participants.getNumChildren())
            return false;

        for (int i = 0; i < list.editors.size(); ++i)
            if (list.editors[i]->participant.tree != participants.getChild (i))
                return false;

        return true;
    }

    void testRowsInSlices()
    {
        // Twelve people against a limit of five rows at once leave seven to come, which gives the
        // cases below a moment when the list is half built.
        beginTest ("a long list's rows come a few per turn of the loop, the page at its size from the start; "
                   "what changes meanwhile reaches every row once");

        // Studios and producers by turns, every row as high as the others.
        std::vector<Person> people;

        // Zero padding makes the names P00 to P11, all of one length, so that no name is the
        // beginning of another. Even numbers are studios, which gives six studio choices to check.
        for (int i = 0; i < 12; ++i)
            people.push_back ({ "P" + juce::String (i).paddedLeft ('0', 2),
                                { i % 2 == 0 ? Role { "Studio", "Production" } : Role { "Production", "Producer" } } });

        struct Fixture
        {
            // The limits are set before a document is, because setRin adds the first rows straight
            // away. Time budgets of zero leave the count as what ends a slice, so the result does
            // not depend on the machine's speed.
            Fixture()
            {
                // The page is used without a window; giving it a size is enough to run resized and
                // lay the list out.
                page.setSize (1000, 600);
                list().rowsAddedAtOnce = 5;
                list().firstSliceMs = 0.0;
                list().sliceMs = 0.0;
            }

            ParticipantEditorContainer& list() { return page.container; }
            juce::ValueTree participants() { return state.editorRin.rin.participantList.tree; }

            // The order matters: page keeps references to state and profiles, so it must be
            // constructed after them and destroyed before them.
            EditorState state;
            brvn::LocalProfileManager profiles;
            ParticipantPage page { state, profiles };
        };

        {
            Fixture f;
            f.state.editorRin.setRin (makeDocument (people));
            // No pumping has happened yet, so these five were added inside setRin itself.
            expectEquals (f.list().editors.size(), 5, "the first rows at once");
            expect (f.list().isAddingRows());
            // Taken with 5 of 12 rows present. Equality with the height after the last row means
            // that the scroll bar does not move while rows arrive; it holds exactly because the
            // rows are equally high.
            const auto estimated = f.list().getDesiredHeight();

            pumpUntil ([&] { return ! f.list().isAddingRows(); });
            expect (rowsFollow (f.list(), f.participants()));
            expectEquals (f.list().getDesiredHeight(), estimated, "the page's height was known up front");

            // Another document: the rows of this one leave the page at once, and are deleted
            // over the next turns.
            const auto rowsOnPage = [&] (bool shownOnly)
            {
                // Counts the page's child components instead of list.editors, as rows waiting to
                // be deleted may still be children after they have left that array. With
                // shownOnly, hidden ones are left out.
                int rows = 0;

                // The list has other children too, such as the search field, so the cast picks out
                // the rows.
                for (auto* child : f.list().getChildren())
                    rows += dynamic_cast<ParticipantEditor*> (child) != nullptr && (! shownOnly || child->isVisible())
                                ? 1
                                : 0;

                return rows;
            };

            // Reads the shared items behind the studio menus, which have to follow the whole
            // document and not just the rows built so far.
            const auto studios = [&]
            {
                juce::StringArray names;

                for (const auto& item : f.list().roleReferenceItemManager.studioItems.tree)
                    names.add (item[brvn::RoleReferenceIds::name].toString());

                return names.joinIntoString (" ");
            };

            expectEquals (studios(), juce::String ("P00 P02 P04 P06 P08 P10"));

            // A file that opens over the list and does not come: the same rows, the same choices.
            const auto* firstRow = f.list().editors.getFirst();
            {
                // Empties the document's lists for the length of this scope and puts them back
                // when it ends, as happens while a file is being opened over them.
                EditorRin::ListsTakenOut takingOut (f.state.editorRin);
                expect (takingOut.takeOutFor (0.0));
                expectEquals (f.participants().getNumChildren(), 0);
                // Gives a delayed reaction to the emptied list time to happen; without the pump
                // the next check could pass too early.
                pumpFor (20);
                expectEquals (rowsOnPage (true), 12, "the rows stay while the list is out");
            }

            // The pointer shows that the rows were kept rather than rebuilt, which would have lost
            // what is open or typed in them.
            expect (f.list().editors.getFirst() == firstRow && rowsFollow (f.list(), f.participants()));
            expectEquals (studios(), juce::String ("P00 P02 P04 P06 P08 P10"), "the choices as they were");

            // Checked without pumping: the old rows must be out of sight by the time setRin
            // returns, and the deletion may follow later. The next lines tell the two apart with
            // rowsOnPage (true) and rowsOnPage (false).
            f.state.editorRin.setRin (makeDocument ({ { "A" }, { "B" } }));
            expectEquals (rowsOnPage (true), 2, "only the new document's rows show");
            expectEquals (studios(), juce::String(), "the studio choices are the new document's");
            expect (pumpUntil ([&] { return rowsOnPage (false) == 2; }), "the old rows are deleted");
            expect (rowsFollow (f.list(), f.participants()));

            // And followed again after the document came in.
            f.state.editorRin.setRin (makeDocument ({ { "S", { Role { "Studio", "Production" } } }, { "C" } }));
            // A second switch of documents, then a removal: the choices must come from the new
            // document's list and react to changes in it, not stay attached to the list before.
            expectEquals (studios(), juce::String ("S"));
            f.participants().removeChild (0, nullptr);
            expectEquals (studios(), juce::String());
        }

        const struct
        {
            // Names the case in failure messages.
            const char* change;
            // Runs while five rows exist and seven are still to come. Index 1 is thus a row
            // already built and index 9 one that is not, and the two take different paths.
            std::function<void (Fixture&)> make;
            // The participants expected in the document afterwards. In the case that adds one, the
            // trailing space is the new participant's empty name after the separator.
            const char* names;
        } changes[] = {
            { "a shown row removed",
              [] (Fixture& f) { f.participants().removeChild (1, nullptr); },
              "P00 P02 P03 P04 P05 P06 P07 P08 P09 P10 P11" },
            { "a row still to come removed",
              [] (Fixture& f) { f.participants().removeChild (9, nullptr); },
              "P00 P01 P02 P03 P04 P05 P06 P07 P08 P10 P11" },
            { "a participant added",
              [] (Fixture& f) { f.list().controller.addNewParticipant (brvn::Participant (nullptr, true)); },
              "P00 P01 P02 P03 P04 P05 P06 P07 P08 P09 P10 P11 " },
            { "a participant moved",
              [] (Fixture& f) { f.participants().moveChild (0, 11, nullptr); },
              "P01 P02 P03 P04 P05 P06 P07 P08 P09 P10 P11 P00" },
            { "Expand All",
              [] (Fixture& f) { f.page.header.expandAllButton->onClick(); },
              "P00 P01 P02 P03 P04 P05 P06 P07 P08 P09 P10 P11" },
            { "another document",
              [] (Fixture& f) {
                  f.state.editorRin.setRin (makeDocument ({ { "A" }, { "B" } }));
              },
              "A B" },
            { "the list taken out and put back",
              [] (Fixture& f)
              {
                  // Lives until the lambda returns, so the pump happens while the list is out, and
                  // the slices have to cope with turns of the loop in which there is nothing to
                  // add.
                  EditorRin::ListsTakenOut takingOut (f.state.editorRin);
                  takingOut.takeOutFor (0.0);
                  pumpFor (30);
              },
              "P00 P01 P02 P03 P04 P05 P06 P07 P08 P09 P10 P11" },
            { "the list taken out, another document shown",
              [] (Fixture& f)
              {
                  EditorRin::ListsTakenOut takingOut (f.state.editorRin);
                  takingOut.takeOutFor (0.0);
                  pumpFor (30);
                  // The new document is set while the old lists are still out. Leaving the lambda
                  // must not put the old participants back over it, so "A B" is what remains.
                  f.state.editorRin.setRin (makeDocument ({ { "A" }, { "B" } }));
              },
              "A B" },
        };

        for (const auto& c : changes)
        {
            Fixture f;
            f.state.editorRin.setRin (makeDocument (people));
            // Guards the case itself: if the rows were complete already, the change would not test
            // anything about slices.
            expect (f.list().isAddingRows(), c.change);
            c.make (f);
            pumpUntil ([&] { return ! f.list().isAddingRows(); });
            // Runs a little past the last slice so that a row added once too often would show up
            // in the size check of rowsFollow.
            pumpFor (20);

            juce::StringArray names;

            // Names come from the document and rowsFollow ties the rows to it, so a wrong document
            // and a wrong page fail separately.
            for (const auto& p : f.participants())
                names.add (p[brvn::ParticipantIds::name].toString());

            expectEquals (names.joinIntoString (" "), juce::String (c.names), c.change);
            expect (rowsFollow (f.list(), f.participants()), c.change);
        }

        beginTest ("rows that come late follow the role filter and the search in force");
        {
            Fixture f;
            // Both are set before the document, so each row meets them as it is created. "P1"
            // matches P10 and P11, and the Studio filter keeps the even one, P10, which lies
            // beyond the first five rows.
            f.state.editorRin.participantRoleFilter = "Studio";
            f.state.editorRin.participantSearchTerm = "P1";
            f.state.editorRin.setRin (makeDocument (people));
            pumpUntil ([&] { return ! f.list().isAddingRows(); });
            expectEquals (shownNames (f.list()), juce::String ("P10"));
            // Row 0 came with the first slice and is hidden here; reordering must be off for it
            // too, since positions on a filtered page are not positions in the list.
            expect (! f.list().editors[0]->collapsedEditor->dragEnabled);
        }
    }

    void testDragging()
    {
        beginTest (
            "dragging the third row by its grip above the first, with the list scrolled, moves its node to the front");

        // The low window leaves the viewport 250 px under the 70 px header, less than the list
        // needs, so that it can scroll.
        ParticipantWindow w (1000, 320);
        load (w, makeDocument (threePeople()), "drag.rin");
        auto& list = w.list();
        auto& viewport = w.page->viewport;
        viewport.setViewPosition (0, 20);
        pumpFor (30);
        // A viewport limits its position to what the content allows, so this confirms that list
        // and viewport coordinates really differ by 20 in the drag that follows.
        expectEquals (viewport.getViewPositionY(), 20, "the list is scrolled");

        auto* third = list.editors[2];
        auto& row = *third->collapsedEditor;
        // The grip appears when the pointer is over the row, so the mouse has to enter the row
        // before the grip can be pressed.
        w.window.moveMouse (row, { row.getWidth() - 220, 20 });
        pumpFor (30);
        expect (row.dragHandle->isVisible(), "the grip shows under the pointer");

        auto& grip = *row.dragHandle;
        w.window.moveMouse (grip, grip.getLocalBounds().getCentre());
        w.window.pressMouse (grip, grip.getLocalBounds().getCentre());

        // Points are in the list's coordinates, not the grip's. Pumping after each step lets the
        // page react as it would to a moving hand.
        auto dragTo = [&] (juce::Point<int> p)
        {
            w.window.dragMouse (list, p);
            pumpFor (20);
        };

        // Moves up in steps to y 86, which is nearest to the slot at 80 above the first row.
        for (int y : { 230, 180, 130, 100, 86 })
            dragTo ({ 300, y });

        // Has to be checked before the release, which takes the line away.
        expect (list.showDropLine);
        expectEquals (list.dropLineY, 80);
        saveScreenshot (w.window, "participant_list_dragging");
        w.window.releaseMouse (list, { 300, 86 });
        pumpFor (50);

        expectEquals (listed (w.participants()), juce::String ("Maria:1 North Songs:2 Harbour Studio:3"));
        // Maria moved from 3 to 1 and pushed the other two down, so her references went from 1 to
        // 2 and from 2 to 3. The name after "=" is looked up by index, which shows that the
        // numbers still reach the right people.
        expectEquals (references (w.participants()),
                      juce::String ("Maria->North Songs@2=North Songs Maria->Harbour Studio@3=Harbour Studio"));
        expectEquals (shownNames (list), juce::String ("Maria|North Songs|Harbour Studio"));
        expect (! list.showDropLine);

        beginTest ("releasing a row next to its own place changes nothing");
        {
            // The first row is now Maria's. Dropping it at y 84 hits the slot at 80, directly
            // before itself, which is where it already is.
            auto& first = *list.editors[0]->collapsedEditor;
            w.window.moveMouse (first, { first.getWidth() - 220, 20 });
            auto& handle = *first.dragHandle;
            w.window.pressMouse (handle, handle.getLocalBounds().getCentre());
            dragTo ({ 300, 84 });
            w.window.releaseMouse (list, { 300, 84 });
            pumpFor (30);
            expectEquals (listed (w.participants()), juce::String ("Maria:1 North Songs:2 Harbour Studio:3"));
            // The row followed the pointer during the drag, so even without a change in the
            // document the layout has to put it back.
            expectEquals (list.editors[0]->getY(), 91, "back in its place");
        }

        beginTest ("saving and reading back keeps the participants, roles, references and split");
        {
            // Overwrites the file that this test loaded, then decodes it afresh, so the comparison
            // is with what reached the disk.
            const auto file = folder.getChildFile ("drag.rin");
            expect (EditorCommandTarget::saveRinToFile (w.state().editorRin.rin, file, false, nullptr));
            const auto back = brvn::RinXmlDecoder::decodeFile (file);
            expect (back.decoded);
            expectEquals (listed (back.rin.participantList.tree), listed (w.participants()));
            expectEquals (references (back.rin.participantList.tree), references (w.participants()));
            // Wraps the decoded node in a Participant to reach its lists by name; the null is the
            // undo manager, as nothing here is to be undone.
            const brvn::Participant maria (back.rin.participantList.tree.getChild (0), nullptr);
            expectEquals (maria.publisherRefList.tree.getChild (0)[brvn::PublisherRefIds::split].toString(),
                          juce::String ("50"));
            expectEquals (maria.roleList.tree.getChild (0)[brvn::RoleIds::detail].toString(),
                          juce::String ("Producer"));
        }
    }

    void testFilterSortAndSearch()
    {
        ParticipantWindow w;
        // The list order differs from both name orders, and lower-case names are mixed in, so that
        // a filter, a sort and the original order each give a recognisable result. Cy names the
        // studio at index 3, which the search below needs.
        load (w,
              makeDocument ({ { "Zed", { { "Engineer", "Mixing Engineer" } } },
                              { "amy", { { "Voice", "Lead Vocals" } } },
                              { "harbour room", { { "Studio", "Production" } } },
                              { "North Songs", { { "Organization", "Publishing Company" } } },
                              { "Bo", { { "Contributor", "Songwriter" } } },
                              { "Label", { { "Organization", "Distribution Company" } } },
                              { "Cy", { { "Production", "Producer", "harbour room", "3" } } } }),
              "filter.rin");
        auto& list = w.list();
        auto& box = w.page->header.roleFilterBox->component;
        auto& importButton = *w.page->header.importParticipantsButton;

        beginTest ("the filter items show their sets; the sorts order by name; View All restores the list order");
        {
            const struct
            {
                // Exactly the menu text, which is also what the document's filter property stores.
                const char* item;
                // The sets are not plain category matches. Organization also takes in the studio,
                // Performer takes the Voice role, and Writer + Publisher takes the songwriter and
                // the publishing company but not the distribution company. Production leaves out
                // harbour room, whose category is Studio though its detail is "Production".
                const char* shown;
            } cases[] = {
                { "Engineer", "Zed" },
                { "Studio", "harbour room" },
                { "Organization", "harbour room|North Songs|Label" },
                { "Production", "Cy" },
                { "Performer", "amy" },
                { "Engineer + Studio", "Zed|harbour room" },
                { "Writer + Publisher", "North Songs|Bo" },
                { "Contributor", "Bo" },
            };

            for (auto& c : cases)
            {
                expect (brvn::widgetTests::choose (box, c.item), c.item);
                // The combined items keep the list order too: North Songs comes before Bo although
                // the item names writers first.
                expectEquals (shownNames (list), juce::String (c.shown), c.item);
                expectEquals (w.state().editorRin.participantRoleFilter.get(), juce::String (c.item));
                expect (! importButton.isEnabled(), "no import while filtered");
            }

            expect (brvn::widgetTests::choose (box, "View All"));
            // Id 0 is JUCE's value for no selection: View All acts as a command that clears the
            // box, and the empty filter string goes with it.
            expectEquals (box.getSelectedId(), 0);
            expectEquals (w.state().editorRin.participantRoleFilter.get(), juce::String());
            expectEquals (shownNames (list), juce::String ("Zed|amy|harbour room|North Songs|Bo|Label|Cy"));

            expect (brvn::widgetTests::choose (box, "Sort A-Z"));
            // Code-point order again: amy and harbour room follow Zed because lower-case letters
            // come after upper-case ones.
            expectEquals (shownNames (list), juce::String ("Bo|Cy|Label|North Songs|Zed|amy|harbour room"));
            expect (! importButton.isEnabled());
            expect (brvn::widgetTests::choose (box, "Sort Z-A"));
            expectEquals (shownNames (list), juce::String ("harbour room|amy|Zed|North Songs|Label|Cy|Bo"));
            // A sort rearranges the rows and leaves the document alone, which is what lets View
            // All bring the original order back.
            expectEquals (listed (w.participants()),
                          juce::String ("Zed:1 amy:2 harbour room:3 North Songs:4 Bo:5 Label:6 Cy:7"),
                          "sorting changes no order index");

            // A drop slot in a sorted page does not say where the participant belongs in the list,
            // so dragging is off until View All.
            for (auto* editor : list.editors)
                expect (! editor->collapsedEditor->dragEnabled, "no reordering while sorted");

            expect (brvn::widgetTests::choose (box, "View All"));
            expectEquals (shownNames (list), juce::String ("Zed|amy|harbour room|North Songs|Bo|Label|Cy"));
            expect (importButton.isEnabled());
            expect (list.editors[0]->collapsedEditor->dragEnabled);
        }

        beginTest ("the search matches any property below a participant, ignoring case, within the filter");
        {
            auto& field = list.searchField->component;
            // Typed in capitals while the data is in lower case. harbour room matches by its own
            // name and Cy by the studio reference inside a role, two levels below the participant.
            field.setText ("HARBOUR", true);
            pumpFor (30);
            expectEquals (w.state().editorRin.participantSearchTerm.get(), juce::String ("HARBOUR"));
            expectEquals (shownNames (list), juce::String ("harbour room|Cy"));
            expect (! importButton.isEnabled());

            // Filter and search both have to match: harbour room satisfies the search but not
            // Production, so Cy alone remains.
            expect (brvn::widgetTests::choose (box, "Production"));
            expectEquals (shownNames (list), juce::String ("Cy"), "the search keeps narrowing the filter");

            // Emptying the search must not lift the filter. Cy stays the one row and import stays
            // off until View All clears the filter as well.
            field.setText ({}, true);
            pumpFor (30);
            expectEquals (shownNames (list), juce::String ("Cy"));
            expect (! importButton.isEnabled());
            expect (brvn::widgetTests::choose (box, "View All"));
            expect (importButton.isEnabled());
        }
    }

    /** The shown document's participants after importing the file's into it. */
    juce::ValueTree importInto (brvn::Rin shown, const brvn::Rin& imported, const juce::String& fileName)
    {
        // Uses no window and does not pump the loop: with the answer supplied in advance, the
        // import is finished when the call returns.
        EditorState state;
        state.editorRin.setRin (shown);
        brvn::LocalProfileManager profiles;
        ParticipantEditorContainer list (state, profiles);
        brvn::FileDialogs::ScriptedAnswers dialogs;
        // The answer must be queued before the import asks for its file.
        dialogs.answerNext ({ writeDocument (imported, folder.getChildFile (fileName)) });
        list.controller.promptForFileAndImportParticipants();
        // A ValueTree is a counted handle, so the returned list outlives the local state it came
        // from.
        return state.editorRin.rin.participantList.tree;
    }

    void testImportCases()
    {
        beginTest ("import into an empty document keeps the file's numbering; another ISNI is another person; "
                   "a role already held is not added again");

        // With nobody to match or follow, the three are appended in order and get 1, 2 and 3
        // again, so their references need no change.
        const auto intoEmpty = importInto (makeDocument ({}), makeDocument (threePeople()), "three.rin");
        expectEquals (listed (intoEmpty), juce::String ("North Songs:1 Harbour Studio:2 Maria:3"));
        expectEquals (references (intoEmpty),
                      juce::String ("Maria->North Songs@1=North Songs Maria->Harbour Studio@2=Harbour Studio"));

        auto withIsni = [] (brvn::Rin rin, const juce::String& isni)
        {
            // The temporary Participant wraps the node and does not copy it, so the assignment
            // lands in rin's own tree.
            brvn::Participant (rin.participantList.tree.getChild (0), nullptr).isni = isni;
            return rin;
        };
        // Equal names are not enough when both sides carry an ISNI and the numbers differ: the
        // second Ann is appended with index 2.
        const auto twoAnns = importInto (withIsni (makeDocument ({ { "Ann" } }), "0000000111111111"),
                                         withIsni (makeDocument ({ { "Ann" } }), "0000000222222222"),
                                         "ann.rin");
        expectEquals (listed (twoAnns), juce::String ("Ann:1 Ann:2"));

        // The file repeats both people and adds one role to Maria. Expected is a merge: no new
        // participant, Producer kept once and Lead Vocals added after it.
        const std::vector<Person> shown { { "Harbour Studio", { { "Studio", "Mixing" } } },
                                          { "Maria", { { "Production", "Producer", "Harbour Studio", "1" } } } };
        const std::vector<Person> file {
            { "Harbour Studio", { { "Studio", "Mixing" } } },
            { "Maria", { { "Production", "Producer", "Harbour Studio", "1" }, { "Voice", "Lead Vocals" } } }
        };
        const auto merged = importInto (makeDocument (shown), makeDocument (file), "maria-again.rin");
        expectEquals (listed (merged), juce::String ("Harbour Studio:1 Maria:2"));
        juce::StringArray roles;

        for (const auto& role : merged.getChild (1).getChildWithName (brvn::ParticipantIds::ROLE_LIST))
            roles.add (role[brvn::RoleIds::detail].toString());

        expectEquals (roles.joinIntoString ("|"), juce::String ("Producer|Lead Vocals"));
    }

    void testImport()
    {
        ParticipantWindow w;
        // Stays in place for the whole test; each import below queues its own answer just before
        // pressing the button.
        brvn::FileDialogs::ScriptedAnswers dialogs;
        load (w, makeDocument (threePeople()), "shown.rin");

        beginTest ("an import completes the same people and appends the others with references that follow them");
        {
            // In the file: the same publisher (at 2), a new writer naming it and a new studio.
            auto other = makeDocument (
                { { "Dan", { { "Production", "Songwriter", "Pier Studio", "3" } }, "North Songs", "2", "25" },
                  { "North Songs", { { "Organization", "Publishing Company" } } },
                  { "Pier Studio", { { "Studio", "Production" } } } });
            // The shown North Songs has no email, so this one may be filled in by the import.
            brvn::Participant (other.participantList.tree.getChild (1), nullptr).email = "songs@north.example";
            dialogs.answerNext ({ writeDocument (other, folder.getChildFile ("import.rin")) });
            w.page->header.importParticipantsButton->onClick();
            pumpFor (50);

            // Dan is 1 in the file and Pier Studio 3; they follow the three shown people as 4 and
            // 5, while North Songs is recognised and not added again.
            expectEquals (listed (w.participants()),
                          juce::String ("North Songs:1 Harbour Studio:2 Maria:3 Dan:4 Pier Studio:5"));
            // Dan's publisher changes from 2 to 1, its place in the shown list, and his studio
            // from 3 to 5. Pier Studio stands after Dan in the file, so its new index is not yet
            // fixed when Dan is reached.
            expectEquals (references (w.participants()),
                          juce::String ("Maria->North Songs@1=North Songs Maria->Harbour Studio@2=Harbour Studio "
                                        "Dan->North Songs@1=North Songs Dan->Pier Studio@5=Pier Studio"));
            expectEquals (brvn::Participant (w.participants().getChild (0), nullptr).email.get(),
                          juce::String ("songs@north.example"),
                          "an empty property is completed");
            expectEquals (w.list().editors.size(), 5);
        }

        beginTest ("importing a file that does not decode names it and changes nothing");
        {
            const auto broken = folder.getChildFile ("broken.rin");
            // The elements are never closed, so parsing itself fails before anything could be
            // merged.
            broken.replaceWithText ("<RecordingInformationNotification><unclosed>");
            const auto before = listed (w.participants());
            AnsweringBoxes boxes;
            dialogs.answerNext ({ broken });
            w.page->header.importParticipantsButton->onClick();
            // The box is shown on a later turn of the loop, hence the wait before its title and
            // message are read.
            expect (pumpUntil ([&] { return boxes.titles.size() > 0; }, 2000));
            expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Could not import participants"));
            // Just the beginning is compared, since the words in the brackets are the parser's.
            expect (
                boxes.messages[0].startsWith ("broken.rin could not be read: it is not well-formed XML at line 1 ("),
                boxes.messages[0]);
            expectEquals (listed (w.participants()), before);
        }
    }

    void testWritingToLoadedFiles()
    {
        beginTest ("Add to All Loaded RINs writes the participant once into each readable file, with its own index "
                   "and references, and leaves the others byte for byte");

        // Each load adds a file to those the editor has open, and the last one loaded is the one
        // shown. That is why the files to be written to come first and threePeople comes last.
        ParticipantWindow w;
        const auto plain = load (w, makeDocument ({ { "Solo", { { "Voice", "Lead Vocals" } } } }), "plain.rin");
        const auto withStudio = load (
            w, makeDocument ({ { "A" }, { "B" }, { "Harbour Studio", { { "Studio", "Production" } } } }), "studio.rin");
        const auto listsMaria = load (w, makeDocument ({ { "Maria", { { "Production", "Producer" } } } }), "maria.rin");
        const auto damaged = folder.getChildFile ("damaged.rin");
        juce::File shown;

        {
            // Loaded while it is well formed and then damaged on disk: the editor still lists it,
            // but reading it again at the moment of writing fails.
            const auto good = writeDocument (makeDocument ({ { "X" } }), damaged);
            w.editor.loadRinFileWithWarnings (good, false, false);
            damaged.replaceWithText ("<RecordingInformationNotification><broken");
        }

        shown = load (w, makeDocument (threePeople()), "shown-all.rin");
        // The contents are taken before the command runs. Comparing whole texts also catches a
        // file that was written again with the same meaning but other formatting.
        const auto damagedBytes = damaged.loadFileAsString();
        const auto mariaBytes = listsMaria.loadFileAsString();
        const auto shownBytes = shown.loadFileAsString();

        auto* maria = w.list().editors[2];
        // Expanding comes first because the form may not have been built in the background yet,
        // and the next step needs its menu.
        maria->setCollapsed (false);
        AnsweringBoxes boxes;
        // triggerClick posts the click rather than running it, so the result box has to exist
        // beforehand and the wait below is needed. The box names the files left out, so once it
        // appears they have been dealt with.
        maria->expandedEditor->menu->addToAllButton.triggerClick();
        pumpUntil ([&] { return boxes.titles.size() > 0; }, 3000);

        auto read = [] (const juce::File& f) { return brvn::RinXmlDecoder::decodeFile (f).rin.participantList.tree; };
        // Maria is 3 in the shown document but gets the next free index of each file: 2 after
        // Solo, and 4 after the three in studio.rin.
        expectEquals (listed (read (plain)), juce::String ("Solo:1 Maria:2"));
        // Neither North Songs nor Harbour Studio is in plain.rin. Keeping her old numbers would
        // make them point at other people there.
        expectEquals (references (read (plain)), juce::String(), "references to nobody in that file are emptied");
        expectEquals (listed (read (withStudio)), juce::String ("A:1 B:2 Harbour Studio:3 Maria:4"));
        // Harbour Studio is third in this file, so the reference goes from 2 to 3. The publisher
        // is not there, so that reference is emptied.
        expectEquals (references (read (withStudio)), juce::String ("Maria->Harbour Studio@3=Harbour Studio"));
        expectEquals (listsMaria.loadFileAsString(), mariaBytes, "a file that lists the person already");
        expectEquals (damaged.loadFileAsString(), damagedBytes, "a file that does not decode");
        expectEquals (shown.loadFileAsString(), shownBytes, "the shown file is left to Save");

        expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Some files were left unchanged"));
        // The message must name the files that were passed over and leave out the one that was
        // written, checked on the next lines.
        expect (boxes.messages[0].contains ("maria.rin") && boxes.messages[0].contains ("damaged.rin"),
                boxes.messages[0]);
        expect (! boxes.messages[0].contains ("plain.rin"));
    }

    void testHeaderAndWizard()
    {
        beginTest ("the header's layout in 1000 px, and its chevron");
        {
            EditorState state;
            brvn::LocalProfileManager profiles;
            ParticipantEditorContainer list (state, profiles);
            ParticipantEditorContainer::HeaderComponent header (list, list.controller, state.editorRin);
            // 70 is the height that the page gives the header; the positions below depend on the
            // width of 1000.
            header.setSize (1000, 70);

            // Gives the left and right edge together, so touching neighbours are easy to see:
            // collapse ends at 388, where expand begins. From 548 to 573 there is a gap, which
            // holds the divider.
            auto span = [] (juce::Component& c) { return juce::String (c.getX()) + "-" + juce::String (c.getRight()); };
            expectEquals (span (*header.addParticipantButton), juce::String ("773-983"));
            expectEquals (span (*header.importParticipantsButton), juce::String ("573-773"));
            expectEquals (span (*header.expandAllButton), juce::String ("388-548"));
            expectEquals (span (*header.collapseAllButton), juce::String ("228-388"));
            expectEquals (span (*header.roleFilterBox), juce::String ("28-228"));
            expectEquals (header.roleFilterBox->getY(), 19);

            // The ids are part of the check, since the box is read by id. View All has the largest
            // 32-bit signed value, well away from the others, which run from 2 to 11.
            juce::StringArray items;
            for (int i = 0; i < header.roleFilterBox->component.getNumItems(); ++i)
                items.add (juce::String (header.roleFilterBox->component.getItemId (i)) + ":"
                           + header.roleFilterBox->component.getItemText (i));
            expectEquals (items.joinIntoString ("|"),
                          juce::String ("2147483647:View All|2:Engineer|3:Production|4:Organization|5:Contributor|"
                                        "6:Studio|7:Performer|8:Writer + Publisher|9:Engineer + Studio|10:Sort A-Z|"
                                        "11:Sort Z-A"));

            // The chevron, drawn on a see-through box: strong while the box is enabled, faint when not.
            auto chevronAlpha = [&] (bool enabled)
            {
                // Drawn on a clear image with background and outline see-through, so any opacity
                // found in the scanned area comes from the arrow.
                auto& box = header.roleFilterBox->component;
                box.setEnabled (enabled);
                box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
                box.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
                box.setColour (juce::ComboBox::arrowColourId, juce::Colours::black);
                juce::Image picture (juce::Image::ARGB, 200, 40, true);
                juce::Graphics g (picture);
                header.theme->drawComboBox (g, 200, 40, false, 0, 0, 0, 0, box);
                juce::uint8 strongest = 0;

                // The area spans where the chevron is drawn. The strongest pixel is taken because
                // smoothed edges are fainter than the line itself.
                for (int x = 170; x <= 190; ++x)
                    for (int y = 16; y <= 24; ++y)
                        strongest = juce::jmax (strongest, picture.getPixelAt (x, y).getAlpha());

                return (int) strongest;
            };

            // On a scale to 255, an enabled arrow must reach 192, and a disabled one must lie
            // between 32 and 64: clearly weaker, but still visible.
            expect (chevronAlpha (true) >= 0xc0, juce::String (chevronAlpha (true)));
            const auto faint = chevronAlpha (false);
            expect (faint >= 0x20 && faint <= 0x40, juce::String (faint));
            // The helper left the box disabled; this puts it back before the header is drawn.
            header.roleFilterBox->component.setEnabled (true);

            auto image = header.createComponentSnapshot (header.getLocalBounds());
            // 560 lies inside the gap between the expand and import buttons; the pixel 4 to its
            // left must be plain background, so the divider is narrow.
            expect (image.getPixelAt (560, 35) == brvn::theme::offWhiteBackground, "the divider");
            expect (image.getPixelAt (556, 35) == brvn::theme::whiteBackground);
        }

        ParticipantWindow w;
        // The empty second argument leaves the document without a main artist, which the first
        // case needs.
        load (w, makeDocument ({ { "Ann", { { "Voice", "Lead Vocals" } } } }, {}), "noartist.rin");

        beginTest ("Add Participant asks for the main artist first");
        {
            AnsweringBoxes boxes;
            w.page->header.addParticipantButton->onClick();
            // The box comes later than the click, so the wait is needed; the check that there is
            // no wizard is then made after the refusal.
            pumpUntil ([&] { return boxes.titles.size() > 0; }, 2000);
            expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Cannot add participant"));
            expect (w.list().newParticipantWizard == nullptr);
        }

        beginTest ("the wizard opens below the rows, once; Enter Manually adds an expanded participant and closes it");
        {
            // Set straight in the document; the same button must now pass its check without a
            // reload.
            w.state().editorRin.rin.recording.artist_name = "The Band";
            w.page->header.addParticipantButton->onClick();
            // Typed between two presses to show what the second one does: there is still one
            // wizard, but its fields are empty again.
            w.list().newParticipantWizard->emailEditor->setText ("typed@mirola.example");
            w.page->header.addParticipantButton->onClick();
            pumpFor (30);
            auto* wizard = w.list().newParticipantWizard.get();
            int wizards = 0;

            // Counted among the page's children, because a second wizard could be on the page
            // without newParticipantWizard pointing to it.
            for (auto* child : w.list().getChildren())
                wizards += dynamic_cast<NewParticipantWizard*> (child) != nullptr ? 1 : 0;

            expectEquals (wizards, 1);
            expect (wizard->emailEditor->getText().isEmpty());
            // Spaced like another row: 10 px under the last one.
            expectEquals (wizard->getY(), w.list().editors[0]->getBottom() + 10);
            expectEquals (wizard->getHeight(), 300);
            saveScreenshot (w.window, "participant_list_wizard");

            // wizard is a plain pointer to an object the list owns, and this click ends that
            // object, so it must not be used from here on.
            w.window.click (*wizard->enterManuallyButton);
            pumpFor (50);
            expectEquals (w.list().editors.size(), 2);
            auto* added = w.list().editors[1];
            expect (! added->isCollapsed(), "shown expanded");
            // A participant entered by hand starts with one role and one publisher entry, so that
            // the open form has fields to fill in.
            expectEquals (added->participant.roleList.tree.getNumChildren(), 1);
            expectEquals (added->participant.publisherRefList.tree.getNumChildren(), 1);
            expect (w.list().newParticipantWizard == nullptr, "the wizard has gone");
            // One open row is enough to switch dragging off for the others too: the row tested
            // here is itself collapsed.
            expect (! w.list().editors[0]->collapsedEditor->dragEnabled, "no reordering while a row is open");

            w.page->header.collapseAllButton->onClick();
            // Dragging comes back as soon as the last open row is closed.
            expect (added->isCollapsed() && w.list().editors[0]->collapsedEditor->dragEnabled);
            w.page->header.expandAllButton->onClick();
            expect (! w.list().editors[0]->isCollapsed());
            // Leaves the rows collapsed for the next case, which uses the delete button of the
            // collapsed row.
            w.page->header.collapseAllButton->onClick();
        }

        beginTest ("Remove Participant asks, then removes exactly that participant's row");
        {
            // Prepared before the click, with the answer "Remove" for the question that will come.
            AnsweringBoxes boxes ({ "Remove" });
            // Row 1 is the participant added by hand in the case before, so this case relies on
            // that one having run.
            w.list().editors[1]->collapsedEditor->deleteButton->triggerClick();
            pumpUntil ([&] { return w.list().editors.size() == 1; }, 2000);
            expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Remove Participant"));
            expectEquals (boxes.messages[0], juce::String ("Are you sure you want to delete the participant?"));
            // Ann is left with index 1, which shows that the row pressed was removed and not the
            // first one.
            expectEquals (listed (w.participants()), juce::String ("Ann:1"));
        }
    }
};

// Constructing a juce::UnitTest enters it in JUCE's list of tests, so this object is what makes
// the test available to a runner.
static ParticipantListTest participantListTest;
} // namespace participantListTests
