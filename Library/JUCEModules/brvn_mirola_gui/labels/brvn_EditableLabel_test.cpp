/*
 * Drives the editable labels the way a user would and checks colours, pencil, editors and the
 * values behind them. Hovering is simulated by calling the mouse handlers with hand-made events,
 * and the drawing is checked on snapshots, so neither needs a window. Sections that type or press
 * keys put the label in a shown TestWindow first, because the open editor depends on it. The
 * colours that labels rest in are shared by the process, so the first section compares against
 * what it finds instead of fixed values.
 */
namespace brvn
{
class EditableLabelTest final : public juce::UnitTest
{
public:
    EditableLabelTest() : juce::UnitTest ("Editable labels", "brvn_mirola_gui") {}

    // The component stands both as the one that receives the event and as the one where it began,
    // with no modifiers, no clicks and no drag. The position is in the component's own
    // coordinates.
    static juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
                                 position,
                                 {},
                                 0.0f,
                                 0.0f,
                                 0.0f,
                                 0.0f,
                                 0.0f,
                                 &c,
                                 &c,
                                 juce::Time::getCurrentTime(),
                                 position,
                                 juce::Time::getCurrentTime(),
                                 0,
                                 false);
    }

    // Calling the handler directly works for a label without size or window and leaves the real
    // pointer alone.
    static void hover (juce::Component& c) { c.mouseEnter (mouseAt (c, { 5.0f, 5.0f })); }
    // The point must lie outside the label: EditableLabel::mouseExit ignores an exit that ends on
    // the visible pencil.
    static void leave (juce::Component& c) { c.mouseExit (mouseAt (c, { -5.0f, -5.0f })); }

    /** Sends a key through the window's key handling, to the focused component and its key
        listeners, as the keyboard does. */
    static void sendKey (juce::Component& window, const juce::KeyPress& key)
    {
        // A component without a native window has no peer; then no key is sent.
        if (auto* peer = window.getPeer())
            peer->handleKeyPress (key);
        widgetTests::pump();
    }

    void runTest() override
    {
        using namespace widgetTests;

        beginTest ("hovering lights the label and shows the pencil; leaving restores the shared resting colours");
        {
            EditableLabel first ("first");
            hover (first);
            expect (first.findColour (juce::Label::backgroundColourId) == juce::Colour (0xffe9e9e9));
            expect (first.findColour (juce::Label::outlineColourId) == juce::Colour (0xffc2c2c2));
            expect (first.editIcon.isVisible());
            leave (first);
            expect (! first.editIcon.isVisible());

            // The resting colours are those of the first label hovered in the process, which is
            // this one only when no other test hovered a label before (all tests in one process).
            const auto restingOutline = first.findColour (juce::Label::outlineColourId);
            const auto restingBackground = first.findColour (juce::Label::backgroundColourId);
            // Guards against the highlight having been stored as the resting colour.
            expect (restingBackground != juce::Colour (0xffe9e9e9));

            EditableLabel coloured ("coloured");
            // Colours of its own, set before the first hover, show that leaving brings back the
            // shared pair and not what this label had.
            coloured.setColour (juce::Label::backgroundColourId, juce::Colours::blue);
            coloured.setColour (juce::Label::outlineColourId, juce::Colours::green);
            hover (coloured);
            leave (coloured);
            expect (coloured.findColour (juce::Label::backgroundColourId) == restingBackground,
                    "the first label's colours");
            expect (coloured.findColour (juce::Label::outlineColourId) == restingOutline);
        }

        beginTest ("the pencil sits in a square at the right end, inside a 2-pixel margin");
        {
            struct Case
            {
                int width, height;
                juce::Rectangle<int> icon;
            };
            // At 10 by 24 the margin leaves 6 by 20, so the pencil is 6 wide, keeps the height of
            // 20 and starts at 10 - 2 - 6 = 2. At 3 by 3 nothing is left: both sides become 0 and
            // x is 3 - 2 - 0 = 1.
            for (auto c : { Case { 120, 24, { 98, 2, 20, 20 } },
                            Case { 10, 24, { 2, 2, 6, 20 } },
                            Case { 3, 3, { 1, 2, 0, 0 } } })
            {
                EditableLabel label ("cell");
                label.setSize (c.width, c.height);
                expect (label.editIcon.getBounds() == c.icon, label.editIcon.getBounds().toString());
            }

            EditableLabel label ("x");
            // Both start as true so that the check fails unless the call clears them.
            bool self = true, children = true;
            label.editIcon.getInterceptsMouseClicks (self, children);
            expect (! self && ! children, "clicks reach the label");
        }

        beginTest ("the pencil is drawn on a translucent dark square inset by one pixel");
        {
            EditableLabel label ("cell");
            label.setSize (120, 24);
            // A picture that could not be decoded would be a null image with a width of 0.
            expectEquals (label.editIcon.image.getWidth(), 44);
            // The snapshot paints the pencil directly, although it is hidden while the label is
            // not hovered. It measures 20 by 20.
            const auto image = label.editIcon.createComponentSnapshot (label.editIcon.getLocalBounds(), false, 1.0f);
            expectEquals (image.getPixelAt (0, 10).getAlpha(), (juce::uint8) 0, "outside the inset");
            // The point (2, 10) lies on the bare backdrop: the square begins at x = 1 and the
            // pencil at x = 5, and half way down the rounded corners are far away.
            const auto square = image.getPixelAt (2, 10);
            // A difference of 2 is allowed for rounding when the colour is blended and read back.
            expect (std::abs ((int) square.getAlpha() - 0x80) <= 2, juce::String (square.getAlpha()));
            expect (square.getRed() == square.getBlue() && square.getRed() < 0x60, square.toString());
            // The pencil, drawn 10 pixels wide inside the 18-pixel square, is white.
            juce::Colour brightest;
            // The loops cover the 10 by 10 pixels of the pencil, from 1 + 4 = 5 up to 14. The
            // picture is 44 pixels wide and shrunk to 10, which mixes its edges with the backdrop,
            // so the brightest pixel is tested against a threshold and not against pure white.
            for (int x = 5; x < 15; ++x)
                for (int y = 5; y < 15; ++y)
                    if (image.getPixelAt (x, y).getBrightness() > brightest.getBrightness())
                        brightest = image.getPixelAt (x, y);
            expect (brightest.getBrightness() > 0.75f, brightest.toString());
        }

        beginTest ("a click opens a borderless editor with the label's justification");
        {
            CentredEditableLabel label ("cell");
            // These are the three arguments the constructor gives to setEditable; the last one
            // means that losing the focus commits.
            expect (label.isEditableOnSingleClick() && label.isEditableOnDoubleClick()
                    && ! label.doesLossOfFocusDiscardChanges());
            expect (label.getJustificationType() == juce::Justification::centred);
            label.setSize (100, 20);
            label.showEditor();
            auto* editor = label.getCurrentTextEditor();
            expect (editor != nullptr);
            if (editor != nullptr)
            {
                expect (editor->getBorder() == juce::BorderSize<int> (0));
                expect (editor->getJustificationType() == juce::Justification::centred);
                // The editor fills the label because EditableLabel::resized calls the base
                // version, which lays it out.
                expect (editor->getBounds() == label.getLocalBounds());
            }
            label.hideEditor (true);
        }

        beginTest ("numeric labels take digits up to their limit");
        {
            // An open label editor is modal, and stays open only while the label is on screen.
            TestWindow window;
            window.show();

            struct Case
            {
                int limit;
                const char* typed;
                const char* accepted;
            };
            // With a limit of 2 the third digit is refused; in "a1b" the letters drop out one by
            // one and the 1 remains; a limit of 0 lets all thirteen digits in.
            for (auto c :
                 { Case { 2, "123", "12" }, Case { 2, "a1b", "1" }, Case { 0, "1234567890123", "1234567890123" } })
            {
                // Made anew in each turn, so the previous label has left the window before the
                // next one is added.
                NumericEditableLabel label ("number", c.limit);
                window.addAndMakeVisible (label);
                label.setBounds (0, 10, 100, 20);
                label.showEditor();
                type (*label.getCurrentTextEditor(), c.typed);
                // Asked for again instead of kept from before the typing, since an editor that
                // closed meanwhile would have been deleted.
                if (auto* editor = label.getCurrentTextEditor())
                    expectEquals (editor->getText(), juce::String (c.accepted), c.typed);
                else
                    expect (false, "the editor stays open");
                label.hideEditor (true);
            }

            // Starts empty, so all nine places are free and the tenth typed digit is the one
            // refused.
            EditableSSNLabel ssn ("");
            window.addAndMakeVisible (ssn);
            ssn.setBounds (0, 10, 100, 20);
            ssn.showEditor();
            type (*ssn.getCurrentTextEditor(), "1234567890");
            if (auto* editor = ssn.getCurrentTextEditor())
                expectEquals (editor->getText(), juce::String ("123456789"));
            ssn.hideEditor (true);
        }

        beginTest ("the SSN label shows the last four digits and edits all nine");
        {
            struct Case
            {
                const char* ssn;
                const char* shown;
            };
            // Four characters are the boundary: up to there the number is shown whole, beyond it
            // the front is cut off.
            for (auto c :
                 { Case { "123456789", "6789" }, Case { "123", "123" }, Case { "1234", "1234" }, Case { "", "" } })
                expectEquals (EditableSSNLabel (c.ssn).getText(), juce::String (c.shown), c.ssn);

            TestWindow window;
            window.show();
            juce::ValueTree performer ("PERFORMER");
            performer.setProperty ("ssn", "123456789", nullptr);
            // The constructor needs the number itself, as it sets the shown text from it. Linking
            // the value to the tree on the next line does not refresh the label, which is why both
            // are given the same number.
            EditableSSNLabel label (performer["ssn"].toString());
            label.ssnValue.referTo (performer.getPropertyAsValue ("ssn", nullptr));
            window.addAndMakeVisible (label);
            label.setBounds (0, 10, 120, 24);
            label.showEditor();
            expectEquals (label.getCurrentTextEditor()->getText(), juce::String ("123456789"));

            // Return ends the edit: editorAboutToBeHidden stores the nine digits through ssnValue
            // into the tree, then leaves four in the editor for juce::Label to copy.
            label.getCurrentTextEditor()->setText ("987654321", true);
            press (*label.getCurrentTextEditor(), juce::KeyPress::returnKey);
            pump();
            expect (label.getCurrentTextEditor() == nullptr);
            expectEquals (performer["ssn"].toString(), juce::String ("987654321"));
            expectEquals (label.getText(), juce::String ("4321"), "never the whole number");

            // Shown anew only when an edit ends.
            performer.setProperty ("ssn", "111112222", nullptr);
            pump();
            expectEquals (label.getText(), juce::String ("4321"));
        }

        beginTest ("the address reads as one line, the address line always first");
        {
            struct Case
            {
                const char* address;
                const char* city;
                const char* state;
                const char* postCode;
                const char* shown;
            };
            // An empty city leaves no doubled comma, but an empty address line keeps its place, so
            // the second case starts with a comma.
            for (auto c : { Case { "12 Main St", "", "TN", "37203", "12 Main St, TN, 37203" },
                            Case { "", "Nashville", "", "", ", Nashville" },
                            Case { "1 Elm", "Austin", "TX", "73301", "1 Elm, Austin, TX, 73301" },
                            Case { "", "", "", "", "" } })
            {
                EditableAddressLabel label (c.address, c.city, c.state, c.postCode);
                expectEquals (label.getAddressString(), juce::String (c.shown));
                // The constructor has already put the joined line into the label, without any
                // edit.
                expectEquals (label.getText(), juce::String (c.shown));
            }
        }

        beginTest ("the address editor: four fields in two rows, writing into the values as the user types");
        {
            TestWindow window;
            EditableAddressLabel label ("12 Main St", "", "TN", "37203");
            window.addAndMakeVisible (label);
            label.setBounds (10, 10, 300, 60);
            window.show();

            label.showEditor();
            pump();
            // juce::Label returns the editor as a plain juce::TextEditor; the cast reaches the
            // four fields and also proves that the label's own createEditorComponent was used.
            auto* editor = dynamic_cast<EditableAddressLabel::AddressEditor*> (label.getCurrentTextEditor());
            expect (editor != nullptr);
            if (editor == nullptr)
                return;

            // For 300 by 60 both rows are 30 high. The city takes 300 / 2 = 150, the state a third
            // of the other 150, and the post code the 100 that remain.
            expect (editor->addressEditor.getBounds() == juce::Rectangle<int> (0, 0, 300, 30));
            expect (editor->cityEditor.getBounds() == juce::Rectangle<int> (0, 30, 150, 30));
            expect (editor->stateEditor.getBounds() == juce::Rectangle<int> (150, 30, 50, 30));
            expect (editor->postCodeEditor.getBounds() == juce::Rectangle<int> (200, 30, 100, 30));
            expectEquals (editor->addressEditor.getText(), juce::String ("12 Main St"));
            expectEquals (editor->cityEditor.getTextToShowWhenEmpty(), juce::String ("City"));
            expect (! editor->getWantsKeyboardFocus());

            if (! editor->addressEditor.hasKeyboardFocus (false))
            {
                logMessage ("The virtual screen gives no keyboard focus; Tab and Escape are not tested");
                label.hideEditor (true);
                // This leaves runTest as a whole, so the section on required fields runs only
                // where the screen gives keyboard focus.
                return;
            }

            juce::StringArray visited;
            // Names the focused field by its hint. It holds a plain pointer to the open editor, so
            // it may be called only until that editor closes.
            auto focused = [editor]
            {
                for (auto* field :
                     { &editor->addressEditor, &editor->cityEditor, &editor->stateEditor, &editor->postCodeEditor })
                    if (field->hasKeyboardFocus (false))
                        return field->getTextToShowWhenEmpty();
                return juce::String ("none");
            };
            // Focus starts on the address line, so four Tabs pass through the other three fields
            // and wrap round to it.
            for (int i = 0; i < 4; ++i)
            {
                sendKey (window, juce::KeyPress (juce::KeyPress::tabKey));
                visited.add (focused());
            }
            expectEquals (visited.joinIntoString ("|"), juce::String ("City|State|Post Code|Address"));

            // One more Tab from the address line puts the focus on the city, where both the typing
            // and the Escape below take place.
            sendKey (window, juce::KeyPress (juce::KeyPress::tabKey));
            type (editor->cityEditor, "Nashville");
            expectEquals (label.cityValue.toString(), juce::String ("Nashville"), "typed straight into the value");

            // The key reaches the focused city field, whose onEscapeKey hands it to the outer
            // editor, and that one makes the label close. The city survives because it was written
            // into the value while typing.
            sendKey (window, juce::KeyPress (juce::KeyPress::escapeKey));
            expect (label.getCurrentTextEditor() == nullptr, "Escape closes the editor");
            expectEquals (label.cityValue.toString(), juce::String ("Nashville"), "what was typed stays");

            // A second editor is created here; the pointer taken above belongs to the closed one
            // and must not be used any more.
            label.showEditor();
            pump();
            sendKey (window, juce::KeyPress (juce::KeyPress::returnKey));
            expect (label.getCurrentTextEditor() == nullptr, "Return closes it too");
            pump();
            expectEquals (label.getText(), juce::String ("12 Main St, Nashville, TN, 37203"));

            // A change made elsewhere shows only after the next edit.
            label.stateValue = "KY";
            pump();
            expectEquals (label.getText(), juce::String ("12 Main St, Nashville, TN, 37203"));
        }

        beginTest ("editable labels take the red frame of a required field");
        {
            Highlightable<EditableSSNLabel> ssn ("123456789");
            // This label and the next are merely constructed, which shows that the wrapper accepts
            // their constructor arguments.
            Highlightable<EditableAddressLabel> address ("1 Elm", "", "", "");
            Highlightable<EditableLabel> plain ("name");
            ssn.setSize (100, 20);
            ssn.setHighlighted (true);
            const auto image = ssn.createComponentSnapshot (ssn.getLocalBounds(), true, 1.0f);
            // A pixel on the left edge, half way down the 20-pixel height, lies on the frame and
            // clear of the text.
            expect (image.getPixelAt (0, 10) == juce::Colours::red);
            expectEquals (ssn.getText(), juce::String ("6789"));
        }
    }
};

// Constructing the object registers it with juce::UnitTest, so it has to exist before a runner
// collects the tests.
static EditableLabelTest editableLabelTest;
} // namespace brvn
