/*
 * Runs the same steps on two pages with equal documents, one building rows as the view nears them
 * and one made to build them all, and expects no difference. Page loads a window, waits until its
 * rows are in, and turns its state into one string, so that a whole page is compared at once. The
 * height test covers what the others rest on: a row without components must still take up the
 * right space. The layout test keeps both pages open side by side, while the focus test opens them
 * in turn.
 */
#include "ParticipantListTestFixture.h"

namespace participantListTests
{
/** A page of many more rows than fit builds only the rows near the screen, and every change of
    the page gives what a page of built rows gives: the same places, heights, rows shown and
    numbering, and the focus reaching the same field. */
class ParticipantRowsOnDemandTest final : public juce::UnitTest
{
public:
    ParticipantRowsOnDemandTest() : juce::UnitTest ("Participant rows built near the screen", "participants") {}

    void runTest() override
    {
        // Heights come first because a wrong one shifts every row below it, and the layout
        // comparison that follows would then fail at many steps for that one cause.
        testHeightsRead();
        testChangesAgainstBuiltPage();
        testFocusAndTyping();
    }

private:
    /** Writers with publishers, engineers with studios (one twice), producers and bare rows,
        by turns: rows of five heights. */
    static std::vector<Person> manyPeople (int count)
    {
        std::vector<Person> people;

        for (int i = 0; i < count; ++i)
        {
            // Padding to three digits, 7 giving "P007", makes text order equal number order and
            // lets "P2" match only P200 to P299 among the names.
            const auto name = "P" + juce::String (i).paddedLeft ('0', 3);

            switch (i % 5)
            {
                case 0:
                    people.push_back ({ name, { { "Contributor", "Songwriter" } }, "North Songs", "1" });
                    break;
                case 1:
                    // Three roles but two studios, as Harbour comes twice: a height that counted
                    // studios by role would differ from one that counted them once.
                    people.push_back ({ name,
                                        { { "Engineer", "Mixing Engineer", "Harbour", "2" },
                                          { "Engineer", "Recording Engineer", "Harbour", "2" },
                                          { "Engineer", "Mastering Engineer", "Cove", "3" } } });
                    break;
                case 2:
                    people.push_back ({ name, { { "Production", "Producer" } } });
                    break;
                case 3:
                    people.push_back ({ name, { { "Contributor", "Songwriter" } } });
                    break;
                default:
                    // No roles and no publisher. P004, which the focus test opens, is of this kind
                    // because 4 % 5 is 4.
                    people.push_back ({ name });
                    break;
            }
        }

        return people;
    }

    void testHeightsRead()
    {
        beginTest ("a row not built is as high as its summary once built, whatever its roles and references");

        auto rin = makeDocument (manyPeople (10));
        auto list = rin.participantList.tree;
        // A case manyPeople() does not make: no name, and three publisher references of which two
        // name A under different order indexes, one of them with its last value empty.
        auto nameless = brvn::Participant (nullptr, false);
        brvn::ParticipantRole writer ("Contributor", "Songwriter");
        nameless.roleList.tree.appendChild (writer.tree, nullptr);
        nameless.publisherRefList.tree.appendChild (brvn::ParticipantPublisherRef ("1", "A", "50").tree, nullptr);
        nameless.publisherRefList.tree.appendChild (brvn::ParticipantPublisherRef ("2", "B", "50").tree, nullptr);
        nameless.publisherRefList.tree.appendChild (brvn::ParticipantPublisherRef ("3", "A", "").tree, nullptr);
        list.appendChild (nameless.tree, nullptr);

        for (const auto& node : list)
        {
            brvn::Participant participant (node, nullptr);
            // The real summary is built as the measure. desiredHeightFor() gets only the
            // participant's data, so the two can drift apart when the summary's layout is changed
            // in one place.
            CollapsedParticipantEditor built (participant);
            expectEquals (CollapsedParticipantEditor::desiredHeightFor (participant),
                          built.getDesiredHeight(),
                          participant.name.get());
        }
    }

    struct Page
    {
        explicit Page (bool everyRowBuilt, int people = 300)
        {
            // 1 << 24 is 16,777,216 px, far more than the page's height, so every row counts as
            // near the view. It has to be set before the document is loaded, so that it already
            // holds when the rows are added.
            if (everyRowBuilt)
                w.list().buildMarginPx = 1 << 24;

            w.state().editorRin.setRin (makeDocument (manyPeople (people)));
            // Rows are still being added after setRin() returns. A layout read before this ends
            // would compare unfinished pages.
            pumpUntil ([&] { return ! w.list().isAddingRows(); });
            pumpFor (20);
        }

        ParticipantEditorContainer& list() { return w.list(); }
        juce::Viewport& viewport() { return w.page->viewport; }

        /** Every row: name, number, shown, place and height; then the page's height and view. */
        juce::String layout()
        {
            // A row reads like "P004#5@320+40", with " open" added if it is expanded. A hidden row
            // gives no place or height, so bounds left over from before it was hidden cannot count
            // as a difference.
            juce::StringArray rows;

            for (auto* editor : list().editors)
                rows.add (editor->participant.name.get() + "#" + editor->participant.order_index.get()
                          + (editor->isVisible()
                                 ? "@" + juce::String (editor->getY()) + "+" + juce::String (editor->getHeight())
                                 : juce::String (" hidden"))
                          + (editor->isCollapsed() ? "" : " open"));

            return rows.joinIntoString (" ") + " | page " + juce::String (list().getHeight()) + " view "
                   + juce::String (viewport().getViewPositionY());
        }

        /** The shown rows that meet the view and have neither summary nor form. */
        juce::String unbuiltInView()
        {
            juce::StringArray missing;
            const auto view = viewport().getViewArea();

            // A null pointer marks a row that is not built, and which pointer counts depends on
            // the row's state: the summary if collapsed, the form if open. The result is empty
            // when nothing is missing.
            for (auto* editor : list().editors)
                if (editor->isVisible() && editor->getBounds().intersects (view)
                    && (editor->isCollapsed() ? editor->collapsedEditor == nullptr : editor->expandedEditor == nullptr))
                    missing.add (editor->participant.name.get());

            return missing.joinIntoString (" ");
        }

        // Returns the first row of that name, or null if there is none. The focus test uses the
        // result unchecked, so the name it asks for must be in the document.
        ParticipantEditor* row (const juce::String& name)
        {
            for (auto* editor : list().editors)
                if (editor->participant.name.get() == name)
                    return editor;

            return nullptr;
        }

        ParticipantWindow w { 1200, 800 };
    };

    void testChangesAgainstBuiltPage()
    {
        beginTest (
            "scrolling, opening, filter, search, sorts, removal, moves and edits of rows not built: as on a page "
            "of built rows, with only the rows near the view built");

        Page onDemand (false), built (true);
        // Guards the comparison itself: if the wide margin had no effect, both pages would build
        // on demand and their agreement would prove nothing.
        expectEquals (built.list().getNumBuiltRows(), 300, "the page to compare with builds every row");

        const auto scrollTo = [] (double fraction)
        {
            return [fraction] (Page& p)
            {
                // Worked out when the step runs, because filters and open rows change the page's
                // height. With a page of 10,000 px and a view of 700 px, 0.5 gives 4,650.
                const auto range = p.list().getHeight() - p.viewport().getViewHeight();
                p.viewport().setViewPosition (0, juce::roundToInt (range * fraction));
            };
        };

        // Sorting and "View All" go through the same property as the role filters, so setting one
        // replaces the one before.
        const auto setFilter = [] (const juce::String& filter)
        { return [filter] (Page& p) { p.w.state().editorRin.participantRoleFilter = filter; }; };

        // The steps build on each other: each starts from the scroll position, filter and open
        // rows that the last one left. Adding or moving a step changes what those after it test.
        const struct
        {
            const char* step;
            std::function<void (Page&)> make;
        } steps[] = {
            { "opened", [] (Page&) {} },
            { "scrolled to the middle", scrollTo (0.5) },
            { "scrolled to the end", scrollTo (1.0) },
            { "scrolled by the wheel",
              [] (Page& p)
              {
                  for (int i = 0; i < 10; ++i)
                      p.w.window.wheel (p.viewport(), { 300, 300 });
              } },
            { "back to the middle", scrollTo (0.5) },
            { "a row in view opened",
              [] (Page& p)
              {
                  // The view is cut by 200 px at top and bottom so that a row well inside it is
                  // chosen. The loop stops at the first, since opening it moves the rows below.
                  for (auto* editor : p.list().editors)
                      if (editor->getBounds().intersects (p.viewport().getViewArea().reduced (0, 200)))
                      {
                          editor->setCollapsed (false);
                          break;
                      }
              } },
            { "scrolled to the top with the row open", scrollTo (0.0) },
            { "the open row closed again",
              [] (Page& p)
              {
                  // The row was opened in the middle of the page and the view is now at the top,
                  // so this closes a row that is out of sight.
                  for (auto* editor : p.list().editors)
                      if (! editor->isCollapsed())
                          editor->setCollapsed (true);
              } },
            { "filtered to engineers", setFilter ("Engineer") },
            { "filtered, scrolled to the end", scrollTo (1.0) },
            { "searched within the filter", [] (Page& p) { p.w.state().editorRin.participantSearchTerm = "P2"; } },
            { "the search emptied", [] (Page& p) { p.w.state().editorRin.participantSearchTerm = juce::String(); } },
            { "sorted Z-A", setFilter ("Sort Z-A") },
            { "sorted, in the middle", scrollTo (0.5) },
            { "View All", setFilter ("View All") },
            { "a row far below removed", [] (Page& p) { p.w.participants().removeChild (280, nullptr); } },
            { "a row far below moved to the top", [] (Page& p) { p.w.participants().moveChild (270, 0, nullptr); } },
            { "a row far below given roles and publishers",
              [] (Page& p)
              {
                  // The wrapper edits the document's own node, so the new height has to come from
                  // the data, without a summary to ask.
                  brvn::Participant far (p.w.participants().getChild (250), nullptr);
                  far.roleList.tree.appendChild (brvn::ParticipantRole ("Contributor", "Composer").tree, nullptr);
                  far.publisherRefList.tree.appendChild (brvn::ParticipantPublisherRef ("1", "Far Songs", "").tree,
                                                         nullptr);
                  // Asked for once, after both edits, so that the page is laid out with the role
                  // and the publisher in place.
                  p.list().relayoutPage();
              } },
            { "at the end again", scrollTo (1.0) },
            { "a participant added",
              [] (Page& p) { p.list().controller.addNewParticipant (brvn::Participant (nullptr, true)); } },
        };

        for (const auto& s : steps)
        {
            // Both pages take the step and then get time to settle, so that rows coming into view
            // are built before anything is compared.
            for (auto* page : { &onDemand, &built })
            {
                s.make (*page);
                pumpFor (20);
            }

            expectEquals (onDemand.layout(), built.layout(), s.step);

            // The pictures are for looking at and decide nothing. A name comes out as
            // "rows_built_near_scrolled_to_the_end".
            for (const auto& [page, kind] : { std::pair { &onDemand, "near" }, std::pair { &built, "all" } })
                saveScreenshot (page->w.window,
                                juce::String ("rows_built_") + kind + "_"
                                    + juce::String (s.step).replaceCharacter (' ', '_'));

            expectEquals (onDemand.unbuiltInView(), juce::String(), juce::String ("rows in view built: ") + s.step);

            // The view (about 700 px) and twice the margin of 800 px either side hold at most
            // about a hundred rows of these heights, of the page's three hundred.
            const auto builtRows = onDemand.list().getNumBuiltRows();
            // Checked after every step, so rows built at earlier scroll positions and never let go
            // would add up towards the limit. The lower bound rules out a page that builds
            // nothing.
            expect (builtRows > 0 && builtRows < 120,
                    s.step + juce::String (": ") + juce::String (builtRows) + " built");
        }
    }

    void testFocusAndTyping()
    {
        beginTest (
            "a row being edited keeps its form and what is typed while it scrolls away; Tab reaches the next row");

        // One page at a time: a window's focus is the program's.
        const auto run = [this] (bool everyRowBuilt)
        {
            // The page is local to the lambda, so its window is gone before the next run opens
            // another.
            Page p (everyRowBuilt);
            auto* row = p.row ("P004");
            // Opening the row has to create its form at once, as the next line reads
            // expandedEditor without a check.
            row->setCollapsed (false);
            auto& field = row->expandedEditor->fields->nameField.component;
            field.grabKeyboardFocus();
            // Focus may arrive late from the window system, and keys typed before then would miss
            // the field.
            expect (pumpUntil ([&] { return field.hasKeyboardFocus (false); }, 3000), "the name field has the focus");
            p.w.window.typeKeys ("xy");
            // This is past the last possible position; the viewport limits it to the end of the
            // page, which takes P004 near the top out of view.
            p.viewport().setViewPosition (0, p.list().getHeight());
            pumpFor (20);

            // Destroying the form would take the focused field with it, and the "z" typed next
            // would be lost.
            expect (row->expandedEditor != nullptr, "the form scrolled away stays");
            p.w.window.typeKeys ("z");
            expectEquals (row->participant.name.get(), juce::String ("P004xyz"), "typed before and while away");

            // From the form's last field on to the next row, scrolled away as it is.
            for (int i = 0; i < 200; ++i)
            {
                auto* focused = juce::Component::getCurrentlyFocusedComponent();

                // Tab is pressed until the focus leaves the row, so the test need not know how
                // many fields the form has. The limit of 200 ends the loop if the focus never
                // leaves.
                if (focused == nullptr || ! row->isParentOf (focused))
                    break;

                p.w.window.pressKey (juce::KeyPress (juce::KeyPress::tabKey, {}, '\t'));
            }

            auto* focused = juce::Component::getCurrentlyFocusedComponent();
            juce::String reached ("outside the rows");

            // The component's runtime type is added to the name, so landing in the right row but
            // on another kind of component still counts as a difference.
            for (auto* editor : p.list().editors)
                if (focused != nullptr && editor->isParentOf (focused))
                    reached = editor->participant.name.get() + " " + typeid (*focused).name();

            // Returned as strings because the page and its components end with this call.
            return std::pair { reached, p.layout() };
        };

        const auto onDemand = run (false);
        const auto built = run (true);
        expectEquals (onDemand.first, built.first, "Tab reaches the same row and component");
        // Equality alone would also hold if both runs ended outside the rows, so the next row is
        // asked for by name.
        expect (onDemand.first.startsWith ("P005"), onDemand.first);
        // The layout includes the view position, so any scrolling that the focus change caused is
        // compared too.
        expectEquals (onDemand.second, built.second);
    }
};

static ParticipantRowsOnDemandTest participantRowsOnDemandTest;
} // namespace participantListTests
