/*
 * Checks which row views exist while a real window, viewport and page scroll, resize and hide a
 * list. The string from shown() gives the first and last row that have views, and the made counter
 * tells how often the factory ran. Both tests use the same list in turn, so the second starts from
 * the scroll position and row count the first left behind.
 */
namespace brvn
{
class OnScreenRowsTest final : public juce::UnitTest
{
public:
    OnScreenRowsTest() : juce::UnitTest ("Row views only on screen", "brvn_gui") {}

    /** A list of rows 40 high from y 100, each view named by its row. */
    struct List : public juce::Component
    {
        void resized() override { rows.setLayout ({ 10, 100, getWidth() - 20, 40 }, 40); }

        // Counts factory calls; a test sets it to 0 to measure a single step.
        int made = 0;
        OnScreenRows rows { *this,
                            [this] (int row)
                            {
                                ++made;
                                auto view = std::make_unique<juce::Component>();
                                // The name lets shown() find a view's row independently of
                                // getRowOf().
                                view->setName (juce::String (row));
                                return view;
                            } };
    };

    /** The rows that have views, as "first-last", and whether each view stands where its row is. */
    static juce::String shown (const List& list)
    {
        // The views come in row order, so the first and last names are the ends of the range.
        const auto views = list.rows.getViews();

        for (auto* view : views)
            if (view->getBounds() != list.rows.getRowBounds (view->getName().getIntValue()))
                return "misplaced " + view->getName();

        return views.isEmpty() ? juce::String ("none") : views.getFirst()->getName() + "-" + views.getLast()->getName();
    }

    void runTest() override
    {
        juce::Component window;
        window.setBounds (0, 0, 400, 700);
        // Without a window on the desktop nothing counts as showing, and no views would be made.
        window.addToDesktop (0);
        window.setVisible (true);

        Viewport viewport (nullptr, 16);
        viewport.setBounds (0, 0, 400, 300);
        window.addAndMakeVisible (viewport);

        juce::Component page;
        List list;
        page.addAndMakeVisible (list);
        // The list is not on screen yet, so this makes no views and the count below starts from 0.
        list.rows.setNumRows (100000);

        beginTest ("a list as tall as its 100,000 rows makes views for the rows on screen, and follows the page");
        {
            // 40 above the list on the page, then the list with its heading: rows start at y 140.
            list.setBounds (0, 40, 380, 100 + 100000 * 40);
            page.setSize (380, list.getBottom() + 50);
            // False leaves ownership with this function, where the page is a local variable.
            viewport.setViewedComponent (&page, false);
            const auto beyond = OnScreenRows::rowsBeyondScreen;

            // The view shows y 0-300 of the page: rows 0 to 4 (y 140 to 340), and 3 more.
            expectEquals (shown (list), "0-" + juce::String (4 + beyond));
            expectEquals (list.made, 5 + beyond);

            // The top edge lies 10 into row 50000. The 300 in view end 310 after that row's start,
            // inside row 50007, which covers 280 to 320.
            viewport.setViewPosition (0, 40 + 100 + 50000 * 40 + 10);
            expectEquals (shown (list), juce::String (50000 - beyond) + "-" + juce::String (50007 + beyond));
            expect (list.getChildren().size() < 20, "views for the rows on screen only");

            list.made = 0;
            // One step down drops row 49997 and makes row 50011; the views between are kept.
            viewport.setViewPosition (0, viewport.getViewPositionY() + 40);
            expectEquals (list.made, 1, "a scroll by one row makes one view");
            expect (list.rows.getView (50000 - beyond) == nullptr && list.rows.getView (50001 - beyond) != nullptr);

            // The viewport stops at its lowest position. The 50 below the list leave 250 for rows,
            // which touches 7 of them: 99993 to 99999, with 3 more above.
            viewport.setViewPosition (0, page.getHeight());
            expectEquals (shown (list), juce::String (100000 - 7 - beyond) + "-99999");

            // Now 550 are left for rows, 13.75 steps, so 14 rows are touched.
            viewport.setSize (400, 600);
            // Lets the watcher's asynchronous update run after the viewport has laid itself out.
            widgetTests::pump();
            expectEquals (
                shown (list), juce::String (100000 - 14 - beyond) + "-99999", "a taller view shows more rows");
        }

        beginTest ("rows added or cut at the end keep the other views; new rows make all views again");
        {
            viewport.setSize (400, 300);
            viewport.setViewPosition (0, 0);
            // Kept to show by its address that cutting later rows does not remake this view.
            auto* first = list.rows.getView (0);
            list.rows.setNumRows (3);
            expectEquals (shown (list), juce::String ("0-2"));
            expect (list.rows.getView (0) == first);
            expectEquals (list.rows.getRowOf (first), 0);
            expectEquals (list.rows.getRowOf (&list), -1);

            // A new view can be given the address of the old one, so count the views made.
            list.made = 0;
            list.rows.resetRows (2);
            expectEquals (shown (list), juce::String ("0-1"));
            expectEquals (list.made, 2, "new rows make all views again");

            // Hiding reaches the watcher synchronously, so no pump is needed before the check.
            list.setVisible (false);
            expectEquals (shown (list), juce::String ("none"), "a list not on screen has no views");
            list.setVisible (true);
            expectEquals (shown (list), juce::String ("0-1"));
            viewport.setViewedComponent (nullptr, false);
        }
    }
};

static OnScreenRowsTest onScreenRowsTest;
} // namespace brvn
