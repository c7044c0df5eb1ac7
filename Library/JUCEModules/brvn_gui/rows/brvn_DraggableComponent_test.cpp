/*
 * Checks the grip's geometry and then whole drags made with simulated mouse events. A small
 * container stacks rows in the order of a ValueTree list and, on a drop, moves the dragged row's
 * node in that list. The test compares the row's look and position, the container's counters and
 * the list's order before, during and after the drag. A last case presses a grip that has no row
 * around it.
 */
namespace brvn
{
class DraggableComponentTest final : public juce::UnitTest
{
public:
    DraggableComponentTest() : juce::UnitTest ("Drag handles and draggable rows", "brvn_gui") {}

    /** A container as the participant list builds one: rows bound to the children of a list
        node, stacked top to bottom; a drop moves the row's node to the gap nearest the pointer
        and the rows follow the new order. */
    struct RowContainer : public juce::Component, public DraggableComponentContainer, private juce::ValueTree::Listener
    {
        struct Row : public DraggableComponent
        {
            explicit Row (juce::ValueTree node) : tree (node) { addAndMakeVisible (handle); }
            void resized() override { handle.setBounds (0, 0, 25, getHeight()); }

            juce::ValueTree tree;
            DragHandle handle;
        };

        explicit RowContainer (juce::ValueTree listNode) : list (listNode)
        {
            list.addListener (this);
            for (auto child : list)
                addAndMakeVisible (rows.add (new Row (child)));
            // Gives the rows their slots at once; their width follows when the container gets its
            // own size and this runs again.
            resized();
        }

        ~RowContainer() override { list.removeListener (this); }

        void resized() override
        {
            // Slots follow the order of the list, not of the rows array, which keeps its creation
            // order. After a drop, rows[0] is still the same row in a new place.
            for (int i = 0; i < list.getNumChildren(); ++i)
                if (auto* row = findRow (list.getChild (i)))
                    row->setBounds (0, i * rowHeight, getWidth(), rowHeight);
        }

        Row* findRow (const juce::ValueTree& node)
        {
            // Comparing two ValueTrees tests whether they share one node, not whether their
            // contents match, so rows with equal names stay distinct.
            for (auto* row : rows)
                if (row->tree == node)
                    return row;
            return nullptr;
        }

        int gapIndexFor (int y) const
        {
            // Adding half a row rounds to the nearest gap: y = 19 gives 0, y = 20 gives 1 and y =
            // 105 gives 3. The upper limit is the number of rows, as there is also a gap below the
            // last one.
            return juce::jlimit (0, list.getNumChildren(), (y + rowHeight / 2) / rowHeight);
        }

        // The events belong to the handle, which has moved with its row since the event was
        // made, so they no longer map onto the container; the row's own position does.
        void componentWasDragged (DraggableComponent* dragged, const juce::MouseEvent&) override
        {
            ++drags;
            dropLineY = getDropTargetYPosition (dragged->getPosition());
        }

        void componentWasDropped (DraggableComponent* dragged, const juce::MouseEvent&) override
        {
            ++drops;
            auto* row = dynamic_cast<Row*> (dragged);
            const auto from = list.indexOf (row->tree);
            auto to = gapIndexFor (dragged->getY());

            // The gap was counted with the row still in its old place. Taking the row out shifts
            // all later ones up by one, so moving from index 0 to gap 3 ends at index 2.
            if (to > from)
                --to;

            list.moveChild (from, to, nullptr);
            // Needed even when the order did not change: the row still lies where the pointer left
            // it and must snap back into its slot.
            resized();
        }

        int getDropTargetYPosition (const juce::Point<int>& position) override
        {
            return gapIndexFor (position.y) * rowHeight;
        }

        void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { ++orderChanges; }

        static constexpr int rowHeight = 40;
        juce::ValueTree list;
        juce::OwnedArray<Row> rows;
        // A dropLineY of -1 means that no drag has been reported yet; real gaps start at 0.
        int drags = 0, drops = 0, orderChanges = 0, dropLineY = -1;
    };

    static juce::ValueTree participantList (juce::StringArray names)
    {
        juce::ValueTree list ("PARTICIPANT_LIST");
        for (auto& name : names)
            list.appendChild (juce::ValueTree ("PARTICIPANT").setProperty ("name", name, nullptr), nullptr);
        return list;
    }

    static juce::String order (const juce::ValueTree& list)
    {
        juce::StringArray names;
        for (auto child : list)
            names.add (child["name"].toString());
        return names.joinIntoString (",");
    }

    void runTest() override
    {
        beginTest ("the grip's six dots");
        {
            using R = juce::Rectangle<int>;
            const juce::Array<R> expected { R (5, 0, 5, 5),   R (15, 0, 5, 5), R (5, 10, 5, 5),
                                            R (15, 10, 5, 5), R (5, 20, 5, 5), R (15, 20, 5, 5) };
            expect (DragHandle::getDotBounds (25, 25) == expected);

            // The last row is cut to what the height leaves.
            const auto cut = DragHandle::getDotBounds (25, 22);
            expect (cut[4] == juce::Rectangle<int> (5, 20, 5, 2), cut[4].toString());
        }

        beginTest ("dragging a row: translucent with outline and shadow, then dropped once in the new order");
        {
            auto list = participantList ({ "Ana", "Ben", "Cleo", "Dev" });
            RowContainer container (list);
            widgetTests::TestWindow window (300, 200);
            window.addAndMakeVisible (container);
            container.setBounds (window.getLocalBounds());
            window.show();
            // The shadow is made of extra children of the container, so this count serves as the
            // baseline during and after the drag.
            const auto childrenBeforeDrag = container.getNumChildComponents();

            auto* ana = container.rows[0];
            // Both links were found through parentHierarchyChanged when the row was added; nothing
            // here sets them by hand.
            expect (ana->container == &container);
            expect (ana->handle.target == ana);

            window.moveMouse (ana->handle, { 10, 20 });
            window.pressMouse (ana->handle, { 10, 20 });
            expect (ana->isBeingDragged);
            // A component stores its alpha in 8 bits, so 0.7 does not read back exactly, while 1.0
            // does.
            expectWithinAbsoluteError (ana->getAlpha(), 0.7f, 0.01f);
            expect (ana->handle.colour == juce::Colours::darkgrey);
            widgetTests::pump();
            expect (container.getNumChildComponents() > childrenBeforeDrag, "the shadow is drawn beside the row");

            // Down past Cleo: the pointer ends in the container at y = 125.
            window.dragMouse (container, { 10, 70 });
            window.dragMouse (container, { 10, 125 });
            expect (container.drags >= 2);
            // The press was 20 below the row's top, so a pointer at 125 puts the top at 105. That
            // is nearest to gap 3, and 3 * 40 = 120.
            expectEquals (container.dropLineY, 120);
            expect (ana->getY() == 105, "the row follows the pointer: " + juce::String (ana->getY()));

            window.releaseMouse (container, { 10, 125 });
            widgetTests::pump();
            expectEquals (container.drops, 1);
            expect (! ana->isBeingDragged);
            expectEquals (ana->getAlpha(), 1.0f);
            expectEquals (order (list), juce::String ("Ben,Cleo,Ana,Dev"));
            expectEquals (container.orderChanges, 1);
            // Ana is now at index 2, so her slot starts at 2 * 40 = 80 instead of the 105 where
            // she was dropped.
            expectEquals (ana->getY(), 80);

            expectEquals (container.getNumChildComponents(), childrenBeforeDrag, "no shadow after the drop");

            // The image starts fully transparent. The pixel checked below is the top left corner
            // of Ana's new slot, which the outline would colour and the grip's dots do not reach.
            juce::Image image (juce::Image::ARGB, 300, 200, true);
            {
                juce::Graphics g (image);
                container.paintEntireComponent (g, false);
            }
            expect (image.getPixelAt (0, 80).getAlpha() == 0, "no outline after the drop");
        }

        beginTest ("a handle outside any draggable row only changes its colour");
        {
            widgetTests::TestWindow outer (100, 40);
            // A plain component stands where a row would be. The grip has a grandparent, so the
            // search for a row does run, and finds none.
            juce::Component inner;
            DragHandle handle;
            outer.addAndMakeVisible (inner);
            inner.addAndMakeVisible (handle);
            inner.setBounds (0, 0, 100, 40);
            handle.setBounds (0, 0, 25, 40);
            expect (handle.target == nullptr);

            outer.show();
            outer.moveMouse (handle, { 5, 5 });
            // Becoming visible had turned the grip light grey, so grey shows that the pointer's
            // arrival was noticed.
            expect (handle.colour == juce::Colours::grey);
            outer.pressMouse (handle, { 5, 5 });
            expect (handle.colour == juce::Colours::darkgrey);
            outer.dragMouse (handle, { 5, 30 });
            outer.releaseMouse (handle, { 5, 30 });
            // The pointer is released at y = 30, still over the grip, so it shows the hover
            // colour.
            expect (handle.colour == juce::Colours::grey);
            expect (inner.getPosition() == juce::Point<int> (0, 0));
            // This point is still over the inner component but right of the grip, which is 25
            // wide.
            outer.moveMouse (outer, { 90, 35 });
            expect (handle.colour == juce::Colours::lightgrey);
        }
    }
};

// Constructing the object adds it to JUCE's list of unit tests, where a runner finds it.
static DraggableComponentTest draggableComponentTest;
} // namespace brvn
