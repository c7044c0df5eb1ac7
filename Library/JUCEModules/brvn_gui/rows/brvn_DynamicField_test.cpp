/*
 * Tests repeatable rows from their layout up to a list that grows and shrinks, and then the
 * clickable SVG caption and the reading of SVG text. The list case binds each row's editor to a
 * node of a ValueTree and rebuilds the rows after a change, so the tree holds the data and the
 * rows are disposable. Clicks and deferred work arrive as messages, which is why the tests pump
 * the message loop before they check results.
 */
namespace brvn
{
class DynamicFieldTest final : public juce::UnitTest
{
public:
    DynamicFieldTest() : juce::UnitTest ("Dynamic field rows and SVG captions", "brvn_gui") {}

    /** A repeatable list as the pages build it: rows bound to the children of one list node.
        The first row adds, every other row removes itself. */
    struct RowList : public juce::Component
    {
        struct NamedRow : public DynamicField
        {
            NamedRow (bool removable, juce::ValueTree node)
                : DynamicField (removable ? "" : "Publisher", removable, 150, false), tree (node)
            {
                addAndMakeVisible (editor);
                // Ties the text to the node's property in both directions: typing changes the
                // tree, and a row built over an existing node starts with its name.
                editor.getTextValue().referTo (tree.getPropertyAsValue ("name", nullptr));
            }

            // Runs from the base class's resized, so the editor gets its bounds whenever the row
            // gets a new size.
            void setSubcomponentBounds (juce::Rectangle<int>& area) override { editor.setBounds (area); }

            juce::ValueTree tree;
            juce::TextEditor editor;
        };

        explicit RowList (juce::ValueTree listNode) : list (listNode) { rebuild(); }

        void rebuild()
        {
            rows.clear();

            for (int i = 0; i < list.getNumChildren(); ++i)
            {
                auto* row = rows.add (new NamedRow (i > 0, list.getChild (i)));
                addAndMakeVisible (row);
                // Comes after the row's constructor has finished, so the layout reaches the
                // override in NamedRow.
                row->setBounds (0, i * 30, 400, 30);

                if (i == 0)
                    row->onAddClicked = [this]
                    {
                        list.appendChild (juce::ValueTree ("PUBLISHER"), nullptr);
                        rebuild();
                    };
                else
                    row->onRemoveClicked = [this, i]
                    {
                        // Rebuilding deletes the row that runs this; defer as the pages do.
                        juce::MessageManager::callAsync (
                            [this, i]
                            {
                                list.removeChild (i, nullptr);
                                rebuild();
                            });
                    };
            }
        }

        juce::ValueTree list;
        juce::OwnedArray<NamedRow> rows;
    };

    void runTest() override
    {
        beginTest ("caption, button and editor area");
        {
            struct Case
            {
                int width;
                juce::Rectangle<int> caption, button, editors;
            };

            // The caption asks for 150. At width 400 the button starts at 150 - 35 = 115 and the
            // editors get 400 - 150 = 250. At width 100 the caption is cut to 100, the button
            // starts at 65 and nothing is left for the editors.
            const Case cases[] = {
                { 400, { 0, 0, 150, 30 }, { 115, 0, 30, 30 }, { 150, 0, 250, 30 } },
                { 100, { 0, 0, 100, 30 }, { 65, 0, 30, 30 }, { 100, 0, 0, 30 } },
            };

            for (auto& c : cases)
            {
                struct Probe : public DynamicField
                {
                    Probe() : DynamicField ("Publisher", false, 150, true) {}
                    // Records the area that the base class hands out, so it can be compared
                    // without real editors.
                    void setSubcomponentBounds (juce::Rectangle<int>& area) override { given = area; }
                    juce::Rectangle<int> given;
                };

                Probe row;
                // Setting the size lays the row out at once, so no window is needed.
                row.setSize (c.width, 30);
                expect (row.label.getBounds() == c.caption, row.label.getBounds().toString());
                expect (row.activeButton->getBounds() == c.button, row.activeButton->getBounds().toString());
                expect (row.given == c.editors, row.given.toString());
            }
        }

        beginTest ("a row shows one button, which calls only its own callback");
        {
            for (bool removable : { false, true })
            {
                DynamicField row ("Publisher", removable, 150, false);
                int added = 0, removed = 0;
                row.onAddClicked = [&] { ++added; };
                row.onRemoveClicked = [&] { ++removed; };

                // Both buttons exist in each row, whichever is shown; only their parent tells them
                // apart.
                auto* shown = removable ? row.removeButton.get() : row.addButton.get();
                auto* hidden = removable ? row.addButton.get() : row.removeButton.get();
                expect (row.activeButton == shown);
                expect (shown->getParentComponent() == &row && shown->isVisible());
                expect (hidden->getParentComponent() == nullptr, "the other button is never a child");

                shown->triggerClick();
                // triggerClick only posts a message, so the callback has not run until the loop is
                // pumped.
                widgetTests::pump();
                expectEquals (added, removable ? 0 : 1);
                expectEquals (removed, removable ? 1 : 0);
            }

            DynamicField unset ("Publisher", true, 150, false);
            unset.removeButton->triggerClick();
            widgetTests::pump(); // no callback set: nothing to call, nothing fails
        }

        beginTest ("adding and removing rows of a bound list");
        {
            juce::ValueTree list ("PUBLISHER_LIST");
            list.appendChild (juce::ValueTree ("PUBLISHER").setProperty ("name", "First", nullptr), nullptr);
            // Copies of a ValueTree share one node, so changes made by the row list show up in the
            // list held here.
            RowList rowList (list);

            rowList.rows[0]->activeButton->triggerClick();
            widgetTests::pump();
            // The first click rebuilt the rows, so the button has to be fetched again; a pointer
            // kept from before would point to a deleted one.
            rowList.rows[0]->activeButton->triggerClick();
            widgetTests::pump();
            expectEquals (list.getNumChildren(), 3);
            expectEquals (rowList.rows.size(), 3);

            rowList.rows[1]->editor.setText ("Second", true);
            rowList.rows[2]->editor.setText ("Third", true);
            // The text reached the node through the bound value, with no separate saving step.
            expectEquals (list.getChild (2)["name"].toString(), juce::String ("Third"));

            rowList.rows[1]->activeButton->triggerClick();
            widgetTests::pump();
            // The first pump delivers the click, which only queues the removal as another message;
            // the second gives that message its turn.
            widgetTests::pump();
            expectEquals (list.getNumChildren(), 2);
            expectEquals (list.getChild (0)["name"].toString(), juce::String ("First"));
            expectEquals (list.getChild (1)["name"].toString(), juce::String ("Third"));
            // This is a newly built row at index 1. Its editor shows the name because it is bound
            // to the node that moved up from index 2.
            expectEquals (rowList.rows[1]->editor.getText(), juce::String ("Third"));
        }

        beginTest ("an SVG caption dims and clicks as one control, and not while disabled");
        {
            widgetTests::TestWindow window (300, 100);
            // The control takes its caption colour from its parents, so the black set here is what
            // it dims and later restores.
            window.setColour (juce::Label::textColourId, juce::Colours::black);
            SvgWithLabel link ("Add Publisher",
                               iconData::PlusButton_svg,
                               iconData::PlusButtonOver_svg,
                               iconData::PlusButtonDown_svg,
                               30);
            window.addAndMakeVisible (link);
            link.setBounds (10, 10, 200, 30);

            expect (link.button.getBounds() == juce::Rectangle<int> (0, 0, 30, 30));
            // The icon takes 30 of the 200 pixels and the caption the remaining 170.
            expect (link.label.getBounds() == juce::Rectangle<int> (30, 0, 170, 30));

            int clicks = 0;
            link.onClick = [&] { ++clicks; };

            window.show();
            const auto captionColour = [&] { return link.label.findColour (juce::Label::textColourId); };

            window.moveMouse (link.label, { 20, 15 });
            // Dimming replaces the alpha with 0x80, about half.
            expectEquals ((int) captionColour().getAlpha(), 0x80);
            expect (link.button.isOver(), "the icon shows its hover image over the caption");

            window.pressMouse (link.label, { 20, 15 });
            window.releaseMouse (link.label, { 20, 15 });
            window.click (link.button);
            // One press on the caption and one click on the icon, each counted once.
            expectEquals (clicks, 2);

            // The control covers x from 10 to 210 and y from 10 to 40, so this point lies outside
            // it.
            window.moveMouse (window, { 280, 80 });
            expect (captionColour() == juce::Colours::black, captionColour().toString());
            expect (! link.button.isOver());

            link.setEnabled (false);
            // This click also brings the pointer over the caption, so it tests both the callback
            // and the dimming of a disabled control.
            window.click (link.label, { 20, 15 });
            expectEquals (clicks, 2);
            expect (captionColour() == juce::Colours::black, "a disabled control does not dim");
        }

        beginTest ("the drawable of SVG text, and none for text that is not XML");
        {
            expect (SvgHelpers::createDrawableFromSvg (iconData::Magnifier_svg) != nullptr);
            expect (SvgHelpers::createDrawableFromSvg ("not <xml") == nullptr);
        }
    }
};

// Constructing the object registers the test with JUCE's list, as for any juce::UnitTest.
static DynamicFieldTest dynamicFieldTest;
} // namespace brvn
