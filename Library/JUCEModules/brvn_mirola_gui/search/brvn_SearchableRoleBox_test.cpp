/*
 * Checks the role picker from catalogue to node: how roles are displayed, looked up and ordered,
 * what the field shows at the start, and what choosing a row or leaving the field writes. Lookup
 * and search are called directly, while choosing and leaving go through keys, clicks and focus
 * changes in a test window. Each page has its own node and undo manager, so no block sees
 * another's role. The expected values depend on the contents of the role catalogue.
 */
namespace brvn
{
class SearchableRoleBoxTest final : public juce::UnitTest
{
public:
    SearchableRoleBoxTest() : juce::UnitTest ("Role search box", "brvn_mirola_gui") {}

    static juce::String dash() { return SearchableRole::separator(); }

    /** A participant's role list with one ROLE node, and a role box bound to it on a page. */
    struct Page
    {
        // The properties must be set before the box is built, because it reads the node once, in
        // its constructor. They bypass the undo manager, so an undo can't take the starting role
        // away.
        explicit Page (const juce::String& category = {}, const juce::String& detail = {}, bool withProperties = true)
            : node (withProperties ? ParticipantRole::createDefault() : juce::ValueTree ("ROLE"))
        {
            if (category.isNotEmpty() || detail.isNotEmpty())
            {
                node.setProperty ("category", category, nullptr);
                node.setProperty ("detail", detail, nullptr);
            }

            // A ValueTree is a handle to shared data, so what the box writes through its own copy
            // can be read back from the page's node.
            box = std::make_unique<SearchableRoleBox> (ParticipantRole (node, &undoManager), false);
            // Keeps the drop-down from closing by itself when the test program is not the active
            // application.
            box->isApplicationActive = [] { return true; };
            window.addAndMakeVisible (*box);
            window.addAndMakeVisible (otherField);
            box->setBounds (10, 10, 300, 30);
            otherField.setBounds (330, 10, 100, 30);
            window.show();
        }

        void leave()
        {
            window.focus (otherField);
            widgetTests::pump();
        }

        // A missing property reads as an empty text here, the same as one that was cleared;
        // hasProperty tells the two apart.
        juce::String category() const { return node["category"].toString(); }
        juce::String detail() const { return node["detail"].toString(); }

        // The undo manager, the node and the window are declared before the box, so they outlive
        // it.
        juce::UndoManager undoManager;
        juce::ValueTree node;
        widgetTests::TestWindow window { 460, 300 };
        std::unique_ptr<SearchableRoleBox> box;
        MirolaTextEditor otherField;
    };

    void runTest() override
    {
        using widgetTests::pump;

        beginTest (
            "the items: every catalogue role, category by category, shown as the name, an en dash and the category");
        {
            Page page;
            // The exact size of the catalogue: adding or removing a role means changing this
            // number.
            expectEquals (page.box->items.size(), 938);
            expectEquals (page.box->items[0].category, juce::String ("Brass"));
            expectEquals (page.box->items.getLast().category, juce::String ("Wind Instrument"));
            // The other checks build their texts from separator() itself, so the literal bytes
            // here are what pins it down.
            expectEquals (dash(), juce::String (juce::CharPointer_UTF8 (" \xe2\x80\x93 ")));

            SearchableRole role (rin1p1::roles::getRoleWithUserFacingValue ("Drum Machine", "Drums"));
            expectEquals (role.toString(), "Drum Machine" + dash() + "Drums");
            expect (role.isMatch ("MACHINE" + dash() + "dr"), "the whole display text is searched, in any case");
            expect (role.isMatch ({}));
            expect (! role.isMatch ("Machine - Drums"), "the separator is an en dash, not a hyphen");
        }

        beginTest ("an exact name comes first, once per category, then the other matches in catalogue order");
        {
            Page page;
            page.box->performSearch ("unknown");
            const auto rows = page.box->popup->items;
            expect (rows.size() >= 2);
            expectEquals (rows[0], "Unknown" + dash() + "Contributor");
            expectEquals (rows[1], "Unknown" + dash() + "Other Instrument");

            page.box->performSearch ("drums");
            const auto drumRows = page.box->popup->items;
            expectEquals (drumRows[0], "Drums" + dash() + "Drums");

            // Taken from the items in their own order, leaving out the one role named just
            // "Drums". That role must be row 0, hence the + 1 in the size and the i + 1 in the
            // comparison.
            juce::StringArray expectedOthers;
            for (auto& item : page.box->items)
                if (item.toString().containsIgnoreCase ("drums") && item.userFacingValue != "Drums")
                    expectedOthers.add (item.toString());

            expectEquals (drumRows.size(), expectedOthers.size() + 1);
            for (int i = 0; i < expectedOthers.size(); ++i)
                expectEquals (drumRows[i + 1], expectedOthers[i]);
            expect (drumRows.contains ("Drum Machine" + dash() + "Drums"), "the other roles of the category named so");
            expectEquals (page.box->popup->getHeight(), 220, "at most ten rows show");
        }

        beginTest ("fromString looks the role up by name in the named category");
        {
            // Text, then expected name and category. The hyphen in "Pre-Production" must not split
            // the name. "Drums" alone is looked up in the whole catalogue, but "Drums" with the
            // category Brass finds nothing, as a wrong category does not fall back to the other
            // ones.
            const std::tuple<juce::String, juce::String, juce::String> cases[] = {
                { "Unknown" + dash() + "Other Instrument", "Unknown", "Other Instrument" },
                { "Pre-Production" + dash() + "Studio", "Pre-Production", "Studio" },
                { "Drums", "Drums", "Drums" },
                { "Drums" + dash() + "Brass", "", "" },
                { "No Such Role" + dash() + "Drums", "", "" },
            };

            for (auto& [text, roleName, categoryName] : cases)
            {
                SearchableRole role;
                role.fromString (text);
                expectEquals (role.userFacingValue, roleName, text);
                expectEquals (role.category, categoryName, text);
                expect (role.rinFacingValue.isEmpty() == roleName.isEmpty());
            }
        }

        beginTest ("the field shows the node's role once; a category without detail shows the dash and the category");
        {
            Page chosen ("Guitar / Fretted", "Guitar");
            expectEquals (chosen.box->editor->getText(), "Guitar" + dash() + "Guitar / Fretted");
            expect (chosen.box->itemWasChosen);

            Page noDetail ("Studio", "");
            expectEquals (noDetail.box->editor->getText(), dash() + "Studio");

            Page empty;
            expectEquals (empty.box->editor->getText(), juce::String());
            expect (! empty.box->itemWasChosen);

            chosen.node.setProperty ("detail", "Bass Guitar", nullptr);
            expectEquals (
                chosen.box->editor->getText(), "Guitar" + dash() + "Guitar / Fretted", "read once, when built");
        }

        beginTest ("choosing a row writes that row's category and name, through the undo manager");
        {
            Page page;
            expect (page.window.focus (*page.box->editor));
            page.window.typeKeys ("unknown");
            expect (page.box->isMenuVisible());

            // Rows are 22 pixels high, so y = 33 is the middle of the second row, the "Unknown" of
            // Other Instrument.
            page.window.click (*page.box->popup->listBox, { 50, 22 + 11 });
            expectEquals (page.category(), juce::String ("Other Instrument"));
            expectEquals (page.detail(), juce::String ("Unknown"));
            expectEquals (page.box->editor->getText(), "Unknown" + dash() + "Other Instrument");

            page.leave();
            expectEquals (page.category(), juce::String ("Other Instrument"), "leaving after a choice keeps it");

            // Category is written before detail, so a single undo that empties the category must
            // have taken back both writes as one transaction.
            page.undoManager.undo();
            expectEquals (page.category(), juce::String());
        }

        beginTest ("leaving a field emptied or half typed clears the role; a text matching no role restores it");
        {
            // One way of leaving the field: what is typed, whether the field is emptied first, and
            // the node's values and the text expected afterwards.
            struct Case
            {
                juce::String typed;
                bool clearFirst;
                juce::String category, detail, shown;
            };

            const auto guitar = "Guitar" + dash() + "Guitar / Fretted";
            const Case cases[] = {
                { "", true, "", "", "" }, // emptied
                { "Gui", true, "", "", "" }, // part of a name, no choice
                { "x", false, "Guitar / Fretted", "Guitar", guitar }, // a stray key after the role
                { "zzqq", true, "Guitar / Fretted", "Guitar", guitar },
            };

            for (auto& c : cases)
            {
                Page page ("Guitar / Fretted", "Guitar");
                expect (page.window.focus (*page.box->editor));

                if (c.clearFirst)
                {
                    page.box->editor->selectAll();
                    page.window.pressKey (juce::KeyPress (juce::KeyPress::backspaceKey));
                }
                else
                {
                    // Puts the "x" after the whole role text, which then matches no role. Typed
                    // over a selected text it would stand alone and could match a role containing
                    // an x.
                    page.box->editor->moveCaretToEnd();
                }

                page.window.typeKeys (c.typed);
                page.leave();
                pump();

                expectEquals (page.category(), c.category, c.typed);
                expectEquals (page.detail(), c.detail, c.typed);
                expectEquals (page.box->editor->getText(), c.shown, c.typed);
                expect (! page.box->isMenuVisible());
            }

            // After a restore, leaving again untouched keeps the role.
            Page page ("Guitar / Fretted", "Guitar");
            // The restore marks the text as chosen, so the second leaving, with nothing typed,
            // must not clear the node.
            expect (page.window.focus (*page.box->editor));
            page.box->editor->moveCaretToEnd();
            page.window.typeKeys ("x");
            page.leave();
            expect (page.window.focus (*page.box->editor));
            page.leave();
            pump();
            expectEquals (page.category(), juce::String ("Guitar / Fretted"));
        }

        beginTest ("a node without a role: focusing and leaving only adds the two empty properties");
        {
            Page page ({}, {}, false);
            expect (! page.node.hasProperty ("category"));

            // Leaving the empty field runs the clearing callback, which sets both properties to
            // empty texts and thereby creates them on the bare node.
            expect (page.window.focus (*page.box->editor));
            page.leave();
            expect (page.node.hasProperty ("category") && page.node.hasProperty ("detail"));
            expectEquals (page.category(), juce::String());
            expectEquals (page.detail(), juce::String());
        }
    }
};

// Being constructed is enough to register the test with JUCE.
static SearchableRoleBoxTest searchableRoleBoxTest;
} // namespace brvn
