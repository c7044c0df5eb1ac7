/*
 * Checks the loaded-files list through a small panel that plays its owner: loading appends a node
 * to a tree, the tree's callbacks add or remove the row, and clicks on rows are recorded. The
 * tests therefore drive the list mostly through the tree and a simulated mouse, then read bounds,
 * captions, toggle states and the cross's visibility. Removal by the cross is asynchronous, so
 * that test has to run the message loop before it looks at the result. A separate page component
 * counts how often the list asks for a new layout.
 */
namespace brvn
{
class LoadedRinButtonListTest final : public juce::UnitTest
{
public:
    LoadedRinButtonListTest() : juce::UnitTest ("Loaded-RIN button list", "brvn_mirola_gui") {}

    /** The editor's loaded-files panel: a list kept in step with the "RIN_FILE_LIST" node. */
    struct Panel : private juce::ValueTree::Listener
    {
        // The listener is registered before anything is loaded, so each later load() creates its
        // row through valueTreeChildAdded().
        explicit Panel (bool withCrosses) : list (withCrosses)
        {
            files.addListener (this);
            window.addAndMakeVisible (list);
            list.setBounds (0, 0, 300, 100);
        }

        ~Panel() override { files.removeListener (this); }

        void load (const juce::String& path, const juce::String& track)
        {
            files.appendChild (RinFile (path, track, "Album", nullptr).tree, nullptr);
        }

        // The new child is the last one and the list appends its row last, which keeps row and
        // child indices equal; valueTreeChildRemoved() depends on that.
        void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child) override
        {
            auto* row = list.addNewRinButton (child);
            // A row that the radio group turns off hears a click too.
            row->onClick = [this, row]
            {
                if (row->getToggleState())
                    clicked.add (row->rinFile.path.get());
            };

            // A list made without crosses leaves removeButton null. The inner lambda holds its own
            // ValueTree handle to the node, so it does not need the row to find what to remove.
            if (row->removeButton != nullptr)
                row->removeButton->onClick = [this, node = child]
                {
                    // The cross belongs to the row being removed, so removal happens later.
                    juce::MessageManager::callAsync ([this, node] { files.removeChild (node, nullptr); });
                };
        }

        // The tree reports the index the child had before its removal, which is still the index of
        // its row.
        void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int index) override
        {
            list.removeRinButton (index);
        }

        juce::StringArray captions() const
        {
            juce::StringArray texts;
            for (auto* row : list.buttons)
                texts.add (row->label->getText());
            return texts;
        }

        // Members are destroyed in reverse order, so the list goes before the window that shows
        // it, and the tree outlives both.
        juce::ValueTree files { "RIN_FILE_LIST" };
        widgetTests::TestWindow window { 300, 100 };
        LoadedRinButtonList list;
        juce::StringArray clicked;
    };

    void runTest() override
    {
        using widgetTests::pump;

        beginTest ("rows follow the loaded files: 20 pixels each, file names, cut by a short list");
        {
            Panel panel (true);
            panel.load ("/music/one/Song A.rin", "1");
            panel.load ("/music/two/Song B.rin", "2");
            panel.load ("/elsewhere/Song C.rin", "10");

            // Three rows of 20 pixels; the desired height does not depend on the 100 pixels the
            // list was given.
            expectEquals (panel.list.getDesiredHeight(), 60);
            expectEquals (panel.captions().joinIntoString ("|"), juce::String ("Song A.rin|Song B.rin|Song C.rin"));
            for (int i = 0; i < 3; ++i)
                expect (panel.list.buttons[i]->getBounds() == juce::Rectangle<int> (0, 20 * i, 300, 20));

            // After two full rows 10 of the 50 pixels are left, and the third row is cut to that.
            panel.list.setSize (300, 50);
            expectEquals (panel.list.buttons[2]->getHeight(), 10);
            expectEquals (panel.list.buttons[1]->getHeight(), 20);

            // Removing the middle child shows that the index from the tree reaches the right row:
            // the first and last captions remain.
            panel.files.removeChild (1, nullptr);
            expectEquals (panel.captions().joinIntoString ("|"), juce::String ("Song A.rin|Song C.rin"));
            // With two rows left, index 5 is out of range and must leave both in place.
            panel.list.removeRinButton (5);
            expectEquals (panel.list.buttons.size(), 2);

            // Each row's track number, caption and cross in their places.
            auto* row = panel.list.buttons[0];
            expect (row->removeButton->getBounds() == juce::Rectangle<int> (0, 0, 23, 20));
            // The caption starts after the 23 pixels of the cross and the 17 of the track number,
            // at 40, and takes the other 260 of 300.
            expect (row->label->getBounds() == juce::Rectangle<int> (40, 0, 260, 20));
            expect (row->getTrackNumberArea() == juce::Rectangle<int> (23, 0, 17, 20));

            // Narrower than the cross column: the cross shrinks to 20, and the widths of caption
            // and track number stop at 0 instead of going negative.
            row->setSize (20, 20);
            expect (row->removeButton->getBounds() == juce::Rectangle<int> (0, 0, 20, 20));
            expectEquals (row->label->getWidth(), 0);
            expectEquals (row->getTrackNumberArea().getWidth(), 0);
        }

        beginTest ("removing a row asks the page around the viewport to lay itself out");
        {
            // Stands for the page that layOutPage() looks for: the parent of the nearest viewport
            // around the list.
            struct PageWithList : public juce::Component
            {
                PageWithList() : list (false)
                {
                    addAndMakeVisible (viewport);
                    // The list is a member of the page, so false tells the viewport not to delete
                    // it.
                    viewport.setViewedComponent (&list, false);
                }
                void resized() override
                {
                    // The page is never given a size in this test, so the count starts at 0 and
                    // rises when the list calls resized() on it.
                    ++layouts;
                    viewport.setBounds (getLocalBounds());
                }

                juce::Viewport viewport;
                LoadedRinButtonList list;
                int layouts = 0;
            };

            PageWithList page;
            auto file = RinFile ("/a/Song.rin", "1", "", nullptr).tree;
            page.list.addNewRinButton (file);
            expectEquals (page.layouts, 1);
            // Nothing is removed at index 5, yet the page is laid out again, which makes the count
            // 2.
            page.list.removeRinButton (5);
            expectEquals (page.layouts, 2);
        }

        beginTest ("one selected row at a time; the \"*\" stays with the selected file");
        {
            Panel panel (false);
            panel.load ("/music/Song A.rin", "1");
            panel.load ("/music/Song B.rin", "2");
            panel.window.show();

            auto* a = panel.list.buttons[0];
            auto* b = panel.list.buttons[1];
            // Group 0 would mean no radio group, and selecting one row would then leave the others
            // on.
            expect (a->getRadioGroupId() == panel.list.getButtonGroupId() && panel.list.getButtonGroupId() != 0);
            LoadedRinButtonList other (false);
            expect (other.getButtonGroupId() != panel.list.getButtonGroupId());

            panel.window.click (*a);
            expect (a->getToggleState() && ! b->getToggleState());
            a->updateTextForModificationState (true);
            expectEquals (a->label->getText(), juce::String ("Song A.rin*"));

            // In a radio group a click on the selected button does not turn it off; the row must
            // not end up unselected.
            panel.window.click (*a);
            expect (a->getToggleState(), "clicking the selected row keeps it selected");

            panel.window.click (*b);
            expect (b->getToggleState() && ! a->getToggleState());
            // Nobody resets the caption here: turning the row off runs buttonStateChanged(), which
            // drops the marker.
            expectEquals (a->label->getText(), juce::String ("Song A.rin"));
            // Song A appears twice because the second click found it still on. The click on B also
            // turns A off, and the toggle check in onClick keeps that from being recorded as a
            // third entry.
            expectEquals (panel.clicked.joinIntoString ("|"),
                          juce::String ("/music/Song A.rin|/music/Song A.rin|/music/Song B.rin"));

            // The selected row's pale accent fill.
            juce::Image image (juce::Image::ARGB, 300, 20, true);
            {
                juce::Graphics g (image);
                b->paintEntireComponent (g, false);
            }
            // A point near the top and to the right of the short caption, so the fill is read and
            // not the text.
            const auto fill = image.getPixelAt (200, 2);
            // An alpha of 0.25 * 255 = 63.75 rounds to 64, or 0x40. ARGB pixels store colours
            // multiplied by alpha, so at this alpha one stored step is about 4 when read back,
            // hence the tolerance on the colour channels.
            expect (fill.getAlpha() == 0x40 && std::abs ((int) fill.getRed() - 0x85) < 4 && fill.getGreen() < 4
                        && std::abs ((int) fill.getBlue() - 0xd1) < 4,
                    fill.toString());
        }

        beginTest ("the cross shows while the pointer is on the row or the cross, and removes the file");
        {
            Panel panel (true);
            panel.load ("/music/Song A.rin", "1");
            panel.load ("/music/Song B.rin", "2");
            panel.window.show();
            auto* a = panel.list.buttons[0];
            auto* cross = a->removeButton.get();
            // The row adds its cross as a hidden child, so it stays out of sight until the pointer
            // arrives.
            expect (! cross->isVisible());

            panel.window.moveMouse (*a, { 150, 10 });
            expect (cross->isVisible());
            // x = 10 lies within the 23 pixels of the cross: the row gets an exit event here, but
            // the position is still inside its bounds.
            panel.window.moveMouse (*a, { 10, 10 });
            expect (cross->isVisible(), "moving onto the cross keeps it");
            // The two rows end at y = 40, so y = 90 is bare window. The pointer leaves from the
            // cross, and the row hears of it through its exit listener.
            panel.window.moveMouse (panel.window, { 150, 90 });
            expect (! cross->isVisible(), "leaving the row over the cross hides it");
            expect (! a->isOver());

            panel.window.moveMouse (*a, { 150, 10 });
            panel.window.moveMouse (panel.window, { 150, 90 });
            expect (! cross->isVisible(), "leaving the row hides it");

            // Selected: the cross is on, but a repaint with the pointer elsewhere hides it.
            a->setToggleState (true, juce::sendNotificationSync);
            expect (cross->isVisible());
            juce::Image image (juce::Image::ARGB, 300, 20, true);
            {
                juce::Graphics g (image);
                a->paintEntireComponent (g, false);
            }
            expect (! cross->isVisible());

            panel.window.click (*cross);
            // The cross queued the removal with callAsync, so the file goes once the message loop
            // has run.
            pump();
            expectEquals (panel.files.getNumChildren(), 1);
            expectEquals (panel.captions().joinIntoString ("|"), juce::String ("Song B.rin"));
        }

        beginTest ("without crosses, hovering changes only the button's hover state");
        {
            Panel panel (false);
            panel.load ("/music/Song A.rin", "1");
            panel.window.show();
            auto* a = panel.list.buttons[0];
            expect (a->removeButton == nullptr);
            expectEquals (a->getNumChildComponents(), 2, "the caption and the unused selection bar");

            // With removeButton null the row's mouse handlers must skip the cross and still pass
            // the event to the base class, which tracks the hover state.
            panel.window.moveMouse (*a, { 150, 10 });
            expect (a->isOver());
            panel.window.moveMouse (panel.window, { 150, 90 });
            expect (! a->isOver());
        }
    }
};

// The constructor of juce::UnitTest registers the object in the global list of tests, from which a
// runner picks it up.
static LoadedRinButtonListTest loadedRinButtonListTest;
} // namespace brvn
