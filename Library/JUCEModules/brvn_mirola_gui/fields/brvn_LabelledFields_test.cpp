/*
 * Checks the captioned fields and two decorators, Labeled and Highlightable, by building each one
 * alone, giving it a size and comparing bounds, texts, focus order or drawn pixels. Layout cases
 * are tables of sizes with the exact rectangles expected, including fields too narrow for their
 * caption. Typing, clicks and choices go through the widgetTests helpers. Help pages are caught by
 * a replaced callback, so no browser is started.
 */
namespace brvn
{
class LabelledFieldsTest final : public juce::UnitTest
{
public:
    LabelledFieldsTest() : juce::UnitTest ("Labelled fields and decorators", "brvn_mirola_gui") {}

    // Exact equality, so a pixel blended with what lies beneath it does not count as red.
    static bool isRed (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y) == juce::Colours::red; }

    void runTest() override
    {
        using namespace widgetTests;
        using Rect = juce::Rectangle<int>;

        beginTest ("the caption takes its side, the widget the rest less a 1-pixel gap");
        {
            struct Case
            {
                LabelJustification placement;
                int labelWidth, width, height;
                Rect caption, widget;
            };
            // In a field 300 wide the left caption takes 0 to 120 and the widget starts after the
            // gap at 121, which leaves 179. In one 100 wide the caption takes everything, and with
            // no width left the gap is dropped too, so the widget sits at 100 and not at 101. Half
            // of 51 rounds down to 25 for the bottom caption, and the widget gets the odd pixel.
            // The value 7 is no known placement and gives the caption an empty rectangle.
            for (auto c :
                 { Case { LabelJustification::left, 120, 300, 30, { 0, 0, 120, 30 }, { 121, 0, 179, 30 } },
                   Case { LabelJustification::left, 120, 100, 30, { 0, 0, 100, 30 }, { 100, 0, 0, 30 } },
                   Case { LabelJustification::right, 100, 300, 30, { 200, 0, 100, 30 }, { 1, 0, 199, 30 } },
                   Case { LabelJustification::top, 120, 200, 50, { 0, 0, 200, 25 }, { 1, 25, 199, 25 } },
                   Case { LabelJustification::bottom, 120, 200, 51, { 0, 26, 200, 25 }, { 1, 0, 199, 26 } },
                   Case { static_cast<LabelJustification> (7), 120, 200, 30, { 0, 0, 0, 0 }, { 1, 0, 199, 30 } } })
            {
                ComponentWithLabel<MirolaTextEditor> field ("Title", c.labelWidth, c.placement, false);
                field.setSize (c.width, c.height);
                expect (field.label.getBounds() == c.caption, field.label.getBounds().toString());
                expect (field.component.getBounds() == c.widget, field.component.getBounds().toString());
            }
        }

        beginTest ("the caption comes before the widget in the focus order and marks a required field");
        {
            ComponentWithLabel<MirolaRequiredEditor> required ("Artist Name", 120, LabelJustification::left, true);
            expectEquals (required.label.getExplicitFocusOrder(), 0);
            expectEquals (required.component.getExplicitFocusOrder(), 1);
            expectEquals (required.label.getText(), juce::String ("Artist Name"));
            // Both conditions are needed: a component can be marked visible without having been
            // added to a parent, and then it is not drawn.
            expect (required.label.requiredLabel.isVisible()
                    && required.label.requiredLabel.getParentComponent() == &required.label);

            ComponentWithLabel<MirolaTextEditor> optional ("Notes", 120, LabelJustification::left, false);
            // For an optional field the mark exists as a member but is not added to the caption,
            // so its missing parent is what tells the two kinds apart.
            expect (optional.label.requiredLabel.getParentComponent() == nullptr);
        }

        beginTest ("an editor field runs its hook after every change and can be multi-line");
        {
            EditorWithLabel<MirolaTextEditor> field ("Lyrics", 120, LabelJustification::left, true, false);
            // The editor pointer is only a typed alias of the component member, so both names must
            // lead to the same object.
            expect (field.editor == &field.component);
            expect (field.editor->isMultiLine());
            // Typed before any hook is set, to show that an empty onTextChange is skipped and not
            // called.
            type (*field.editor, "ab");
            int changes = 0;
            field.onTextChange = [&] { ++changes; };
            type (*field.editor, "c");
            // The second argument asks for a change notification, so setting the text counts as a
            // change just as typing does. Editors report changes through the message loop, so the
            // count is read after a pump.
            field.editor->setText ("set", true);
            pump();
            expectEquals (changes, 2);
        }

        beginTest ("the identifier fields: caption, example, formatting editor and help button place");
        {
            GridField grid;
            IsrcField isrc;
            IswcField iswc;
            // Holds references into the three fields above, which therefore have to outlive the
            // loop. The three field types share no base below juce::Component, so their parts are
            // passed one by one.
            struct Case
            {
                juce::Component& field;
                juce::TextEditor& editor;
                Label& label;
                SvgButton& help;
                const char* caption;
                const char* example;
                int helpX;
                const char* typed;
                const char* formatted;
            };
            // The button starts 60 pixels left of the caption's right edge, so the 180-pixel GRid
            // caption puts it at 120 and the 120-pixel captions put it at 60. The typed samples
            // end where a group is complete, to show that the editor raises the case and adds the
            // separator at once: "usskg" becomes "US-SKG-".
            for (auto c : { Case { grid,
                                   *grid.field->editor,
                                   grid.field->label,
                                   *grid.helpButton,
                                   "GRid",
                                   "e.g. A1-2425G-ABC1234002-M",
                                   120,
                                   "a1",
                                   "A1-" },
                            Case { isrc,
                                   *isrc.field->editor,
                                   isrc.field->label,
                                   *isrc.helpButton,
                                   "ISRC",
                                   "e.g. US-SKG-19-12345",
                                   60,
                                   "usskg",
                                   "US-SKG-" },
                            Case { iswc,
                                   *iswc.field->editor,
                                   iswc.field->label,
                                   *iswc.helpButton,
                                   "ISWC",
                                   "e.g. T-034.524.680-C",
                                   60,
                                   "t034",
                                   "T-034." } })
            {
                c.field.setSize (500, 30);
                expectEquals (c.label.getText(), juce::String (c.caption));
                expectEquals (c.editor.getTextToShowWhenEmpty(), juce::String (c.example));
                expect (c.help.getBounds() == Rect (c.helpX, 0, 30, 30), c.help.getBounds().toString());
                type (c.editor, c.typed);
                expectEquals (c.editor.getText(), juce::String (c.formatted));
            }
        }

        beginTest ("the help button is a square of the field's height, cut where the field ends");
        {
            // The address is only stored for the click handler, and nothing clicks in this test.
            const juce::URL page ("https://example.invalid/ipn");
            struct Case
            {
                int labelWidth, width, height;
                Rect help;
            };
            // The left edge is the caption width less 60 and the width is cut at the field's right
            // edge. A field 70 wide leaves 70 - 60 = 10 pixels, and one 50 wide leaves none, held
            // at 0 so that the width does not go negative. A caption of 40 puts the button at -20,
            // partly outside the field, with its full width kept.
            for (auto c : { Case { 120, 400, 24, { 60, 0, 24, 24 } },
                            Case { 120, 70, 24, { 60, 0, 10, 24 } },
                            Case { 40, 400, 24, { -20, 0, 24, 24 } },
                            Case { 120, 50, 24, { 60, 0, 0, 24 } } })
            {
                HelpfulEditorField<MirolaTextEditor> field ("IPN", c.labelWidth, page);
                field.setSize (c.width, c.height);
                expect (field.helpButton->getBounds() == c.help, field.helpButton->getBounds().toString());
                expect (field.field->getBounds() == Rect (0, 0, c.width, c.height));
            }
        }

        beginTest ("clicking the help button of an identifier field opens the codes page");
        {
            IsrcField field;
            juce::StringArray opened;
            // The click handler looks the callback up when the click arrives, so replacing it
            // after construction is enough to keep the browser out of the test.
            field.launchHelpPage = [&] (const juce::URL& url, juce::Component*) { opened.add (url.toString (true)); };
            field.field->editor->setText ("US-SKG-19-12345", false);
            field.helpButton->triggerClick();
            pump();
            expectEquals (opened.joinIntoString ("|"), urls::getCodesPage());
            // Asking for help must not disturb a code that has already been entered.
            expectEquals (field.field->editor->getText(), juce::String ("US-SKG-19-12345"));
        }

        beginTest ("the update type offers None and four types; None clears the choice");
        {
            RinNotificationTypeField field;
            expectEquals (itemTexts (field.component).joinIntoString ("|"),
                          juce::String ("None|Insert|Update|Addition|Replace"));
            // "None" takes index 0, so the four types sit at indexes 1 to 4 and their ids happen
            // to match. Index 4 is "Replace".
            expectEquals (field.component.getItemId (4), 4);
            expectEquals (field.label.getText(), juce::String ("Update Type"));
            expectEquals (field.labelWidth, 120);

            juce::ValueTree rin ("RIN");
            // Binds the box's value to a document property, so the checks below see what a choice
            // stores: the item's text and not its id.
            field.component.valueBacker.value.referTo (rin.getPropertyAsValue ("update_type", nullptr));
            choose (field.component, "Addition");
            expectEquals (rin["update_type"].toString(), juce::String ("Addition"));
            // "None" is a command to clear and not a choice that stays: the box ends with nothing
            // selected and the property holds the empty text, not the word "None".
            choose (field.component, "None");
            expectEquals (field.component.getSelectedId(), 0);
            expectEquals (rin["update_type"].toString(), juce::String());
        }

        beginTest ("the yes/no field is a group of Yes and No, in that order");
        {
            YesNoField field;
            juce::StringArray options;
            // Reads the buttons in child order, which is the order they were added in, and passes
            // over children that are not buttons.
            for (auto* child : field.getChildren())
                if (auto* button = dynamic_cast<juce::Button*> (child))
                    options.add (button->getButtonText());
            expectEquals (options.joinIntoString ("|"), juce::String ("Yes|No"));
        }

        beginTest ("Labeled: a fixed-width caption on one side, the widget the rest");
        {
            // The caption asks for 225 of 100 pixels and is held to the field's width, which
            // leaves the widget an empty rectangle at the right edge. Unlike ComponentWithLabel,
            // this layout has no 1-pixel gap, as the second case shows, where the widget ends at
            // 200 and the caption begins there.
            Labeled<ComboBox> narrow ("Role", 225);
            narrow.setSize (100, 30);
            expect (narrow.label.getBounds() == Rect (0, 0, 100, 30));
            expect (narrow.component.getBounds() == Rect (100, 0, 0, 30));
            expectEquals (narrow.label.getText(), juce::String ("Role"));
            expectEquals (narrow.label.getExplicitFocusOrder(), 0);
            expectEquals (narrow.component.getExplicitFocusOrder(), 1);

            Labeled<MirolaTextEditor> right ("Session", 100);
            // Set before the size, so that the layout made by setSize already uses it.
            right.labelOnLeft = false;
            right.setSize (300, 30);
            expect (right.component.getBounds() == Rect (0, 0, 200, 30));
            expect (right.label.getBounds() == Rect (200, 0, 100, 30));
        }

        beginTest ("Highlightable: a 1-pixel red frame over the widget while highlighted");
        {
            Highlightable<ComboBox> box ("Time");
            box.setSize (200, 30);
            // Draws the box into an image at scale 1, so image pixels match component pixels, and
            // samples the middle of each edge: 0 and 199 across, 0 and 29 down. It also expects
            // the pixels just inside the left and top edges, and one in the middle, not to be red,
            // which a thicker frame or a filled box would fail.
            auto frameDrawn = [&box, this]
            {
                const auto image = box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);
                const bool edges =
                    isRed (image, 0, 15) && isRed (image, 199, 15) && isRed (image, 100, 0) && isRed (image, 100, 29);
                expect (! isRed (image, 1, 15) && ! isRed (image, 100, 1) && ! isRed (image, 100, 15),
                        "only one pixel wide");
                return edges;
            };

            expect (! box.isHighlighted());
            expect (! isRed (box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f), 0, 15));
            box.setHighlighted (true);
            // Highlighting twice must equal highlighting once: the single call with false further
            // down has to remove the frame, so the state is a flag and not a count.
            box.setHighlighted (true);
            expect (frameDrawn());
            box.setHighlighted (false);
            expect (! isRed (box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f), 0, 15));
        }
    }
};

// The constructor registers the object with JUCE's list of unit tests, so it has to exist before a
// runner goes through that list.
static LabelledFieldsTest labelledFieldsTest;
} // namespace brvn
