/*
 * Exercises caption labels, the base text editor and clearText() on components that are never put
 * on screen. Layout checks use a look-and-feel whose font the test can change, and compute
 * expected positions from that font instead of fixed pixel numbers. Editor checks call the focus
 * and key handlers directly, then pump the message loop where the effect arrives through queued
 * messages.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
class LabelTest final : public juce::UnitTest
{
public:
    LabelTest() : juce::UnitTest ("Labels and base text editor", "brvn_gui") {}

    /** A look whose label font is chosen by the test. */
    struct FixedFontLook : public juce::LookAndFeel_V4
    {
        juce::Font getLabelFont (juce::Label&) override { return font; }
        juce::Font font { 16.0f };
    };

    void runTest() override
    {
        // Declared ahead of the labels that use it, so it outlives them; each of those labels is
        // detached from it before going out of scope.
        FixedFontLook look;

        beginTest ("the required marker sits 12 pixels after the text, as wide as the rest of the label");
        {
            Label label ("Name", true, false);
            label.setLookAndFeel (&look);
            label.setSize (200, 24);

            const auto textWidth = (int) std::ceil (look.font.getStringWidthFloat ("Name"));
            expectEquals (label.getTextWidth(), textWidth);
            expect (label.requiredLabel.getParentComponent() == &label);
            expect (label.requiredLabel.isVisible());
            // With text 35 pixels wide this expects { 47, 0, 153, 24 }: the gap of 12 comes off
            // the width as well.
            expect (label.requiredLabel.getBounds()
                        == juce::Rectangle<int> (textWidth + 12, 0, 200 - textWidth - 12, 24),
                    label.requiredLabel.getBounds().toString());
            expectEquals (label.requiredLabel.getText(), juce::String ("*"));
            expect (label.requiredLabel.findColour (juce::Label::textColourId) == juce::Colours::red);

            // The look-and-feel's font decides; it takes effect at the next layout.
            look.font = juce::Font (32.0f);
            label.sendLookAndFeelChange();
            // The label's size has not changed, so the layout is run by hand; only resized() moves
            // the marker.
            label.resized();
            expectEquals (label.requiredLabel.getX(), (int) std::ceil (look.font.getStringWidthFloat ("Name")) + 12);

            label.setText ("A caption far wider than the label itself", juce::dontSendNotification);
            label.resized();
            expectEquals (label.requiredLabel.getX(), label.getTextWidth() + 12, "not moved left of the text");
            // The marker starts beyond the label's right edge, where the remaining width would be
            // negative and is clamped to 0.
            expectEquals (label.requiredLabel.getWidth(), 0);

            label.setLookAndFeel (nullptr);
            // The next test uses the same look, so the font goes back to its starting size.
            look.font = juce::Font (16.0f);
        }

        beginTest ("only a label made required, or made without text, can show the marker");
        {
            Label notRequired ("Name", false, false);
            // Sets the flag on a marker without a parent: visible by its own account, yet not
            // drawn as part of the label.
            notRequired.requiredLabel.setVisible (true);
            expect (notRequired.requiredLabel.getParentComponent() == nullptr);

            Label empty;
            expect (empty.requiredLabel.getParentComponent() == &empty);
            expect (! empty.requiredLabel.isVisible());
            empty.setLookAndFeel (&look);
            empty.setText ("Later", juce::dontSendNotification);
            // Shown before the size is set, because resized() places the marker only when it is
            // visible.
            empty.requiredLabel.setVisible (true);
            empty.setSize (150, 20);
            empty.resized();
            expectEquals (empty.requiredLabel.getX(), empty.getTextWidth() + 12);
            empty.setLookAndFeel (nullptr);
        }

        beginTest ("a label edits only when made editable, single-line unless asked, never wrapping");
        for (auto multiLine : { false, true })
        {
            Label label ("Notes", false, multiLine);
            expect (! label.isEditableOnSingleClick() && ! label.isEditableOnDoubleClick());
            expect (label.getJustificationType() == juce::Justification::centredLeft);
            expect (! label.getWantsKeyboardFocus());

            // Lifts the constructor's non-editable state, as an owner would; showEditor() then
            // goes through createEditorComponent(), where multiLine is applied.
            label.setEditable (true);
            label.setSize (100, 20);
            label.showEditor();
            auto* editor = label.getCurrentTextEditor();
            expect (editor != nullptr);
            if (editor != nullptr)
            {
                expect (editor->isMultiLine() == multiLine);
            }
            // Passing true discards the edit. The label owns the editor, so the pointer must not
            // be used after this.
            label.hideEditor (true);
        }

        beginTest ("the base editor drops its selection on focus loss and treats Return by its kind");
        {
            TextEditor single (false);
            single.setText ("Hello world", false);
            single.setHighlightedRegion ({ 0, 5 });
            single.setCaretPosition (5);
            // Leaves "llo", characters 2 up to but not including 5, selected; setting the caret
            // just before had collapsed the first selection.
            single.setHighlightedRegion ({ 2, 5 });
            expect (! single.getHighlightedRegion().isEmpty());

            // The framework tells the editor's listeners of the focus loss asynchronously.
            static_cast<juce::Component&> (single).focusLost (juce::Component::focusChangedByTabKey);
            brvn::testing::pumpFor (30);
            expect (single.getHighlightedRegion().isEmpty());
            expectEquals (single.getText(), juce::String ("Hello world"));

            int returns = 0;
            // A single-line editor reports Return instead of inserting it. The report is posted as
            // a message, hence the pump before the count is checked.
            single.onReturnKey = [&returns] { ++returns; };
            single.setCaretPosition (single.getTotalNumChars());
            single.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            brvn::testing::pumpFor (30);
            expectEquals (returns, 1);
            expectEquals (single.getText(), juce::String ("Hello world"));

            TextEditor multi (true);
            multi.setText ("a", false);
            multi.setCaretPosition (1);
            multi.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            expect (multi.getText().containsChar ('\n'), "a line break was inserted");
            expect (multi.isMultiLine());
        }

        beginTest (
            "an editor emptied just after its focus left, or just after typing into a shared value, stays empty");
        {
            struct Case
            {
                const char* what;
                // focusLeft calls focusLost() before the emptying is queued, erasedByKeys deletes
                // the text by backspace ahead of clearText(), and sharedValue links the editor's
                // value to the model before typing.
                bool focusLeft, erasedByKeys, sharedValue;
            };

            const Case cases[] = {
                { "typed, then the focus left", true, false, false },
                { "typed, the focus left, then erased by keys", true, true, false },
                { "typed into a value shared with a model", false, false, true },
                { "typed into a shared value, then the focus left", true, false, true },
            };

            for (const auto& c : cases)
            {
                juce::TextEditor editor;
                // Stays empty in the rows that do not share it, so its check at the end carries
                // weight only for the shared ones.
                juce::Value model;

                // From here both refer to one value source, so text the editor writes to its value
                // also appears in the model.
                if (c.sharedValue)
                    editor.getTextValue().referTo (model);

                for (auto ch : juce::String ("typed"))
                    editor.keyPressed (juce::KeyPress ((int) ch, {}, ch));

                // As the window losing the display's focus does; the click that empties the
                // editor arrives after it, and the value's notice of the focus loss after that.
                if (c.focusLeft)
                    editor.focusLost (juce::Component::focusChangedDirectly);

                // Queued so that the emptying happens on a later turn of the message loop than the
                // typing and the focus loss. The editor is captured by reference, so the call has
                // to run in the pump below, before this iteration destroys it.
                juce::MessageManager::callAsync (
                    [&editor, c]
                    {
                        // Five backspaces remove the five letters of "typed", so clearText() meets
                        // an editor that is already empty and has to reset the value itself.
                        if (c.erasedByKeys)
                            for (int i = 0; i < 5; ++i)
                                editor.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));

                        clearText (editor);
                    });
                brvn::testing::pumpFor (50);
                // Checked only after the pump, when a late value notice would already have put the
                // text back.
                expectEquals (editor.getText(), juce::String(), c.what);
                expectEquals (model.toString(), juce::String(), c.what);
            }
        }
    }
};

static LabelTest labelTest;
} // namespace brvn
