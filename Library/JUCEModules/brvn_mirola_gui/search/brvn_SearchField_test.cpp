/*
 * Drives the search field, the glowing wrapper, the glowing combo box and the glowing search field
 * through key presses, clicks, selections and focus changes, then checks bounds, colours and
 * callbacks. Clicks and some change notifications arrive through the message loop, so pump() runs
 * before results that come later are checked. The two tests of automatic glowing put their widget
 * in a shown window, since they select items or move the focus; the others use bare components.
 */
namespace brvn
{
class SearchFieldTest final : public juce::UnitTest
{
public:
    SearchFieldTest() : juce::UnitTest ("Search fields and glowing components", "brvn_mirola_gui") {}

    void runTest() override
    {
        using widgetTests::pump;

        beginTest ("a search field: the glass inside its left edge, Return and the glass run the search");
        {
            SearchField<MirolaTextEditor> field;
            field.setSize (200, 30);
            // The glass sits 3 pixels in and fits the shorter side: min(200, 30) - 6 = 24 wide,
            // and 30 - 6 = 24 high.
            expect (field.searchButton->getBounds() == juce::Rectangle<int> (3, 3, 24, 24),
                    field.searchButton->getBounds().toString());
            expect (field.getBorder() == juce::BorderSize<int> (5, 35, 1, 3));
            expect (! field.isMultiLine());

            // Without onSearch, Return does nothing.
            field.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            pump();

            int searches = 0;
            field.onSearch = [&] { ++searches; };
            field.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            // triggerClick() posts its click instead of running it, so the count must still be 0
            // before the loop turns.
            expectEquals (searches, 0, "the search runs on a later turn of the message loop");
            pump();
            pump();
            expectEquals (searches, 1);

            field.searchButton->triggerClick();
            pump();
            expectEquals (searches, 2);
        }

        beginTest ("a wrapper keeps a 3-pixel margin, never a negative size");
        {
            // Each side loses 6 pixels and is clamped at 0: a width of 5 would otherwise give -1,
            // and a height of 2 would give -4.
            const std::tuple<int, int, juce::Rectangle<int>> cases[] = {
                { 200, 40, { 3, 3, 194, 34 } },
                { 5, 40, { 3, 3, 0, 34 } },
                { 100, 2, { 3, 3, 94, 0 } },
            };

            for (auto& [w, h, expected] : cases)
            {
                GlowingComponent<juce::Label> wrapper ("caption", "text");
                wrapper.setSize (w, h);
                expect (wrapper.component.getBounds() == expected, wrapper.component.getBounds().toString());
                expect (! wrapper.isGlowing());
            }
        }

        beginTest ("a glowing combo box glows while an item is selected, with one shadower");
        {
            widgetTests::TestWindow window (300, 100);
            GlowingComboBox<ResettableComboBox> filter ("View All");
            window.addAndMakeVisible (filter);
            filter.setBounds (10, 10, 200, 36);
            filter.component.addItem ("Engineer", 1);
            filter.component.addItem ("Producer", 2);
            window.show();

            const auto outline = filter.outlineColour;
            expect (! filter.isGlowing(), "a new box does not glow");

            expect (widgetTests::choose (filter.component, "Engineer"));
            expect (filter.isGlowing());
            expect (filter.glow != nullptr);
            expect (filter.component.findColour (juce::ComboBox::outlineColourId) == theme::accentColour);
            expect (filter.component.findColour (juce::ComboBox::focusedOutlineColourId) == theme::accentColour);
            // Kept to compare addresses: setGlowing() must reuse the shadower when one selection
            // follows another.
            const auto* shadower = filter.glow.get();

            expect (widgetTests::choose (filter.component, "Producer"));
            expect (filter.glow.get() == shadower, "the shadower is kept, not replaced");

            // "View All" means no selection here: the id returns to 0, and comboBoxChanged() then
            // drops the glow and restores both saved outline colours.
            expect (widgetTests::choose (filter.component, "View All"));
            expectEquals (filter.component.getSelectedId(), 0);
            expect (! filter.isGlowing());
            expect (filter.component.findColour (juce::ComboBox::outlineColourId) == outline);
            expect (filter.component.findColour (juce::ComboBox::focusedOutlineColourId)
                    == filter.focusedOutlineColour);
        }

        beginTest ("a glowing search field glows while it holds text, blanks included");
        {
            widgetTests::TestWindow window (300, 100);
            GlowingSearchField search;
            window.addAndMakeVisible (search);
            search.setBounds (10, 10, 200, 36);
            window.show();

            int changes = 0;
            search.onSearchTextChanged = [&] { ++changes; };
            auto& field = search.component;
            const auto outline = search.outlineColour;

            expect (window.focus (field));
            widgetTests::type (field, " ");
            expect (search.isGlowing(), "a blank counts as text");
            expect (field.findColour (juce::TextEditor::outlineColourId) == theme::accentColour);
            expect (field.findColour (juce::TextEditor::shadowColourId) == theme::accentColour);
            expectEquals (changes, 1);

            // The true asks for a change notification, which is what makes updateGlow() run and
            // see the empty text.
            field.setText ({}, true);
            pump();
            expect (! search.isGlowing(), "clearing removes the glow at the next change notification");
            expect (field.findColour (juce::TextEditor::outlineColourId) == outline);
            expect (field.findColour (juce::TextEditor::shadowColourId) == search.shadowColour);

            widgetTests::type (field, "Ana");
            expect (search.isGlowing());
            // Without a notification updateGlow() is not called, so the glow outlives the text
            // until textEditorFocusLost() checks again.
            field.setText ({}, false);
            expect (search.isGlowing(), "the glow follows notifications only");
            expect (window.moveFocusAway());
            pump();
            expect (! search.isGlowing(), "leaving an empty field removes the glow");
        }
    }
};

// Its constructor registers the test in JUCE's static list, from which runners take their tests.
static SearchFieldTest searchFieldTest;
} // namespace brvn
