/*
 * Checks the code-formatting filters through the editors that use them, and then the validation
 * that colours an editor's outline. Most blocks are tables: a row gives a starting text, an action
 * and the expected text, and gets a fresh editor so that rows cannot affect each other. The
 * outline block is the exception: it reuses its editors, so the order of its rows matters, and it
 * needs real keyboard focus. It comes last because it returns from the whole test when no focus
 * can be had.
 */
namespace brvn
{
class InputFiltersTest final : public juce::UnitTest
{
public:
    InputFiltersTest() : juce::UnitTest ("Input filters and validated editors", "brvn_mirola_gui") {}

    enum class Code
    {
        grid,
        isrc,
        iswc
    };

    // Returns the editors through their common base, so one table can mix the three codes.
    static std::unique_ptr<MirolaTextEditor> makeEditor (Code code)
    {
        switch (code)
        {
            case Code::grid:
                return std::make_unique<GridEditor>();
            case Code::isrc:
                return std::make_unique<IsrcEditor>();
            case Code::iswc:
                return std::make_unique<IswcEditor>();
        }
        // The cases above return for every enumerator; this covers a value outside the enum.
        return {};
    }

    void runTest() override
    {
        using namespace widgetTests;

        beginTest ("typing upper-cases, drops what is not a letter or digit, and places the separators");
        {
            struct Case
            {
                Code code;
                const char* typed;
                const char* shown;
            };
            // Trace of "usskg1912345": the second letter is followed by index 2, a separator
            // position, so "US-" appears at once; "SKG" then fills 3 to 5 and brings the hyphen at
            // 6, "19" the one at 9, and "12345" ends at index 14. That makes 15 characters, the
            // full length. A hyphen that is typed is dropped, so "us-skg" does not get two.
            for (auto c : { Case { Code::isrc, "u", "U" },
                            Case { Code::isrc, "us", "US-" },
                            Case { Code::isrc, "usskg1912345", "US-SKG-19-12345" },
                            Case { Code::isrc, "usskg19123456", "US-SKG-19-12345" }, // a sixteenth is refused
                            Case { Code::isrc, "us-skg", "US-SKG-" },
                            Case { Code::iswc, "t", "T-" },
                            Case { Code::iswc, "t0345246801", "T-034.524.680-1" },
                            Case { Code::grid, "a1", "A1-" },
                            Case { Code::grid, "A12425GABC1234002M", "A1-2425G-ABC1234002-M" },
                            Case { Code::isrc, "#", "" } })
            {
                auto editor = makeEditor (c.code);
                type (*editor, c.typed);
                expectEquals (editor->getText(), juce::String (c.shown), c.typed);
            }

            auto accented = makeEditor (Code::isrc);
            // Both are letters, but not ASCII ones. The character filter runs before upper-casing,
            // so they are dropped rather than converted.
            accented->insertTextAtCaret (juce::String::fromUTF8 (u8"\u00e9\u00df"));
            expectEquals (accented->getText(), juce::String());
        }

        beginTest ("pasting formats as if the text were appended to the whole current text");
        {
            struct Case
            {
                Code code;
                const char* before;
                bool selectAll;
                const char* pasted;
                const char* after;
            };
            // In the third row the selected text still counts for the position: formatting starts
            // at index 15, past the last separator, so the pasted code gets no hyphens. In the
            // fourth, 8 characters are present and 7 fit. The 9 lands on index 8 and brings the
            // hyphen at 9, giving "9-123456", which is cut to "9-12345".
            for (auto c : { Case { Code::isrc, "", false, "us-skg-19-12345", "US-SKG-19-12345" },
                            Case { Code::iswc, "", false, "t-034.524.680-1", "T-034.524.680-1" },
                            Case { Code::isrc, "US-SKG-19-12345", true, "USSKG1912345", "USSKG1912345" },
                            // The separators count against the length too.
                            Case { Code::isrc, "US-SKG-1", false, "9123456", "US-SKG-19-12345" },
                            Case { Code::grid, "A1-2425G-ABC1234002-", false, "MXY", "A1-2425G-ABC1234002-M" } })
            {
                auto editor = makeEditor (c.code);
                // setText does not pass through the input filter, so the starting text goes in as
                // written; insertTextAtCaret below does.
                editor->setText (c.before, false);
                if (c.selectAll)
                    editor->selectAll();
                else
                    editor->setCaretPosition (editor->getTotalNumChars());
                editor->insertTextAtCaret (c.pasted);
                expectEquals (editor->getText(), juce::String (c.after), c.pasted);
            }
        }

        beginTest (
            "deleting the last character takes a separator's leading character along; other deletions are plain");
        {
            enum class Action
            {
                backspaceAtEnd,
                backspaceAt3,
                selectAllAndDelete,
                deleteAtEnd,
                deleteBeforeLast
            };
            struct Case
            {
                Code code;
                const char* before;
                Action action;
                const char* after;
            };
            // Only a deletion of exactly the last character, when it is a separator, takes one
            // more. "US-" has length 3 and a separator at index 2, so the text is cut to its first
            // character. In "US-S" the last character is a letter and goes alone. Selecting
            // everything is a different range, so it deletes normally, and so does the hyphen at
            // index 2 inside a longer code.
            for (auto c : { Case { Code::isrc, "US-", Action::backspaceAtEnd, "U" },
                            Case { Code::isrc, "US-S", Action::backspaceAtEnd, "US-" },
                            Case { Code::isrc, "US-SKG-", Action::backspaceAtEnd, "US-SK" },
                            Case { Code::iswc, "T-", Action::backspaceAtEnd, "" },
                            Case { Code::iswc, "T-034.", Action::backspaceAtEnd, "T-03" },
                            Case { Code::isrc, "US-SKG-", Action::selectAllAndDelete, "" },
                            Case { Code::isrc, "US-SKG-19-12345", Action::backspaceAt3, "USSKG-19-12345" },
                            Case { Code::isrc, "US-", Action::deleteAtEnd, "US-" },
                            Case { Code::isrc, "US-", Action::deleteBeforeLast, "U" } })
            {
                auto editor = makeEditor (c.code);
                // Done before the callback is installed, so the starting text cannot be counted as
                // a change.
                editor->setText (c.before, false);
                int textChanges = 0;
                editor->onTextChange = [&textChanges] { ++textChanges; };

                switch (c.action)
                {
                    case Action::backspaceAtEnd:
                        editor->setCaretPosition (editor->getTotalNumChars());
                        press (*editor, juce::KeyPress::backspaceKey);
                        break;
                    case Action::backspaceAt3:
                        editor->setCaretPosition (3);
                        press (*editor, juce::KeyPress::backspaceKey);
                        break;
                    case Action::selectAllAndDelete:
                        editor->selectAll();
                        press (*editor, juce::KeyPress::backspaceKey);
                        break;
                    case Action::deleteAtEnd:
                        editor->setCaretPosition (editor->getTotalNumChars());
                        press (*editor, juce::KeyPress::deleteKey);
                        break;
                    // Deleting forwards from in front of the last character removes the same range
                    // as a backspace at the end, so "US-" becomes "U" here too.
                    case Action::deleteBeforeLast:
                        editor->setCaretPosition (editor->getTotalNumChars() - 1);
                        press (*editor, juce::KeyPress::deleteKey);
                        break;
                }

                expectEquals (editor->getText(), juce::String (c.after), c.before);
                // Wrapping one side in a String compares the characters, not the two pointers. A
                // row whose text stays the same is not held to a count of one.
                if (juce::String (c.before) != c.after)
                    expectEquals (textChanges, 1, "one text change per deletion");
            }
        }

        beginTest ("a bound value follows the formatted text");
        {
            juce::ValueTree tree ("RECORDING");
            IsrcEditor editor;
            editor.getTextValue().referTo (tree.getPropertyAsValue ("isrc", nullptr));
            type (editor, "us");
            expectEquals (tree["isrc"].toString(), juce::String ("US-"));
            // One key press removes both the hyphen and the S, and the tree has to end with what
            // the editor shows, not with "US".
            press (editor, juce::KeyPress::backspaceKey);
            expectEquals (tree["isrc"].toString(), juce::String ("U"));
        }

        beginTest ("formatEntireString places the separators in front of following characters only");
        {
            IsrcInputFilter isrc;
            IswcInputFilter iswc;
            GridInputFilter grid;
            struct Case
            {
                juce::TextEditor::InputFilter* filter;
                const char* text;
                const char* formatted;
            };
            // formatEntireString is not part of juce::TextEditor::InputFilter, so the pointer
            // serves only to tell which of the three local filters to call.
            auto format = [&] (const Case& c)
            {
                if (c.filter == &isrc)
                    return isrc.formatEntireString (c.text);
                if (c.filter == &iswc)
                    return iswc.formatEntireString (c.text);
                return grid.formatEntireString (c.text);
            };
            // Existing separators are stripped first, so "U-S-S" becomes "USS" and then "US-S".
            // "US-" loses its hyphen because nothing follows it. Unlike typing, this neither
            // changes case nor cuts: the last row has 16 characters and grows to 19, beyond the
            // code's 15.
            for (auto c : { Case { &isrc, "USSKG1912345", "US-SKG-19-12345" },
                            Case { &isrc, "US-", "US" },
                            Case { &isrc, "us-sk", "us-sk" },
                            Case { &isrc, "U-S-S", "US-S" },
                            Case { &isrc, "", "" },
                            Case { &iswc, "T0345246801", "T-034.524.680-1" },
                            Case { &iswc, "T-034.52", "T-034.52" },
                            Case { &grid, "A12425GABC1234002M", "A1-2425G-ABC1234002-M" },
                            Case { &isrc, "USSKG19123456789", "US-SKG-19-123456789" } })
                expectEquals (format (c), juce::String (c.formatted), c.text);

            expectEquals (isrc.getSeparatorCharacters(), juce::String ("-"));
            expectEquals (iswc.getSeparatorCharacters(), juce::String ("-."));
            expectEquals (grid.getMaxLength(), 21);

            // Index 2 takes the hyphen and c lands on 3, so the slash at 4 comes right after it:
            // "ab-c/def".
            AutoFormattingInputFilter<AlphanumericInputFilter> repeated (10, { { 2, "-" }, { 2, "." }, { 4, "/" } });
            expectEquals (repeated.formatEntireString ("abcdef"),
                          juce::String ("ab-c/def"),
                          "a repeated position keeps its first separator");
            // The dot is never placed, yet it still counts as a separator character and is
            // stripped from input.
            expectEquals (repeated.getSeparatorCharacters(), juce::String ("-./"));
        }

        beginTest ("the outline turns red when the field is left with an invalid code, and only then");
        {
            // Declared before the editors, so they are destroyed first and leave a window that
            // still exists.
            TestWindow window;
            IsrcEditor isrc;
            IswcEditor iswc;
            GridEditor grid;
            // A place to move the focus to; leaving the editor under test is what triggers its
            // validation.
            MirolaTextEditor other;
            int y = 0;
            for (auto* e : { (juce::Component*) &isrc,
                             (juce::Component*) &iswc,
                             (juce::Component*) &grid,
                             (juce::Component*) &other })
            {
                window.addAndMakeVisible (e);
                // y grows before it is used, so the editors sit at 30, 60, 90 and 120 without
                // overlapping.
                e->setBounds (0, y += 30, 300, 24);
            }
            window.show();

            // Without focus there is no focus loss to test. The return leaves runTest altogether,
            // so a block added after this one would be skipped too.
            if (! window.focus (isrc))
            {
                logMessage ("The virtual screen gives no keyboard focus; validation on focus loss is not tested");
                return;
            }

            struct Case
            {
                MirolaTextEditor& editor;
                const char* text;
                bool red;
            };
            const auto normal = isrc.validOutlineColour;
            // The fourth row depends on the third: an empty field is not judged, so the red from
            // "XX" remains. The pairs for iswc and grid differ only in their last character, so
            // checking the pattern alone would not tell them apart.
            for (auto c : { Case { isrc, "US-SKG-19-1234", true },
                            Case { isrc, "US-SKG-19-12345", false },
                            Case { isrc, "XX-SKG-19-12345", true }, // no such country
                            Case { isrc, "", true }, // empty: keeps the red it had
                            Case { iswc, "T-034.524.680-1", false },
                            Case { iswc, "T-034.524.680-2", true },
                            Case { grid, "A1-2425G-ABC1234002-M", false },
                            Case { grid, "A1-2425G-ABC1234002-X", true } })
            {
                window.focus (c.editor);
                c.editor.setText (c.text, true);
                window.focus (other);
                const auto outline = c.editor.findColour (juce::TextEditor::outlineColourId);
                expect (outline == (c.red ? juce::Colours::red : normal), c.text);
                expectEquals (c.editor.getText(), juce::String (c.text), "the text stays");
            }

            // A new editor has no earlier red to keep, so this shows that leaving an empty field
            // does not itself turn the outline red.
            IsrcEditor fresh;
            window.addAndMakeVisible (fresh);
            window.focus (fresh);
            window.focus (other);
            expect (fresh.findColour (juce::TextEditor::outlineColourId) == fresh.validOutlineColour,
                    "empty from the start: normal");
        }
    }
};

static InputFiltersTest inputFiltersTest;
} // namespace brvn
