/*
 * Drives the credit list in a running editor through clicks, keys and typed text, then reads the
 * outcome from the state tree, the visible children and the rows. The fixture opens the editor
 * when it is built, and its addCredit() stands in for the wizard by filling a credit node and
 * raising isReadyToLoad. Animated changes are checked after the message loop has been pumped for
 * longer than the slide lasts. Sections start from a fixture of their own, except the last, which
 * goes on with the restored project of the section before it.
 */
#include "CreditSubtree.h"
#include "frame/testing/EditorTestFixture.h"

#include <brvn_fonts/brvn_fonts.h>
#include <brvn_fonts/testing/brvn_GlyphBoxes.h>

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;
using Row = CreditScreenWidget::CreditScreenWidgetRow;

/** The editor on the credit list. */
struct CreditList : brvn::pluginTests::EditorFixture
{
    CreditList() { open(); }

    /** A finished credit, as the wizard hands it back. */
    juce::ValueTree
        addCredit (const juce::String& name, const juce::StringArray& roles = {}, const juce::String& studio = {})
    {
        // addNewCredit() also makes the node the current credit. The screen answers isReadyToLoad
        // for the current credit alone, so a node appended by hand would not get its row this way.
        auto credit = creditSubtree::addNewCredit (root());
        auto rolesNode = credit.getChildWithName (stateIds::RolesComponent);
        rolesNode.setProperty (stateIds::nameToAppear, name, nullptr);

        // Without roles no studio entry is made, and the row's roles text stays empty.
        if (! roles.isEmpty())
        {
            juce::ValueTree entry (stateIds::StudioRolesComponent);
            entry.setProperty (stateIds::studioId, studio, nullptr);
            juce::ValueTree list (stateIds::RolesList);
            // The node's type is free here: rolesText() walks the sessions by index and does not
            // read their type.
            juce::ValueTree session ("Tracking");

            for (int i = 0; i < roles.size(); ++i)
                session.setProperty ("role" + juce::String (i), roles[i], nullptr);

            list.appendChild (session, nullptr);
            entry.appendChild (list, nullptr);
            rolesNode.appendChild (entry, nullptr);
        }

        // The flag goes up last because the screen rebuilds its list from inside this call; roles
        // attached later would be missing from the row.
        credit.setProperty (stateIds::isReadyToLoad, true, nullptr);
        brvn::widgetTests::pump();
        return credit;
    }

    // Looked up at each call, so that a section which closes and reopens the editor gets the new
    // screen and not a stale reference.
    CreditScreenComponent& screen() { return childAs<CreditScreenComponent> (ids::creditScreen); }
    CreditScreenWidget& list() { return screen().creditList; }
    juce::ValueTree group() { return root().getChildWithName (stateIds::CreditGroup); }

    // Reads the labels in display order instead of the tree, so a list that was not rebuilt shows
    // up as a difference.
    juce::StringArray rowNames()
    {
        juce::StringArray names;
        for (int i = 0; i < list().getNumRows(); ++i)
            names.add (list().getRow (i)->nameLabel.getText());
        return names;
    }
};
} // namespace

class CreditScreenComponentTest final : public juce::UnitTest
{
public:
    CreditScreenComponentTest() : juce::UnitTest ("Plug-in credit list", "corvina") {}

    void runTest() override
    {
        beginTest ("an empty list shows the picture; a handed-back credit shows its name and roles, flags reset");
        {
            CreditList fixture;
            auto& screen = fixture.screen();
            expect (screen.firstCreditImage.isVisible());

            fixture.window.click (screen.newCreditButton);
            expect (! screen.firstCreditImage.isVisible(), "the picture goes as soon as a credit is started");
            expectEquals (fixture.list().getNumRows(), 0, "a credit being added is not listed yet");
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::addCreditSearch);
            // Its one undoable step makes the credit current: the exit pop-up's roll-back makes
            // the one before it current again.
            auto& first = fixture.processor.getFirstUndoManager();
            expect (first.canUndo());
            first.undo();
            expect (! first.canUndo());
            expectEquals (fixture.group()[stateIds::currentCreditUUID].toString(), juce::String());
            // Undo takes back which credit is current but leaves the node in the group, so the
            // picture would still be hidden. Removing the node by hand brings it back through
            // valueTreeChildRemoved().
            expectEquals (fixture.group().getNumChildren(), 1);
            fixture.group().removeAllChildren (nullptr);
            expect (screen.firstCreditImage.isVisible());

            // The studio has to be in its group before the credit is handed over, because its name
            // is looked up while the row is being built.
            auto studio = juce::ValueTree (stateIds::StudioDataComponent);
            studio.setProperty (stateIds::studioId, "s1", nullptr);
            studio.setProperty (stateIds::studioName, "Studio A", nullptr);
            fixture.root().getChildWithName (stateIds::StudioGroup).appendChild (studio, nullptr);

            auto pat = fixture.addCredit ("Pat", { "Vocals", "Guitar" }, "s1");
            expectEquals (fixture.rowNames().joinIntoString (","), juce::String ("Pat"));
            expectEquals (fixture.list().getRow (0)->getRolesLines().joinIntoString ("|"),
                          juce::String ("Vocals, Guitar (Studio A)"));
            // The screen itself lowers both flags once it has listed the credit.
            expect (! static_cast<bool> (pat[stateIds::isReadyToLoad])
                    && ! static_cast<bool> (pat[stateIds::isBeingModified]));
            // With an invalid studio group the id finds no name, so the roles come without
            // brackets.
            expectEquals (CreditScreenComponent::rolesText (pat, {}), juce::String ("Vocals, Guitar"));
        }

        beginTest ("the search matches names and roles in any letter case; closing it lists every credit again");
        {
            CreditList fixture;
            fixture.addCredit ("Pat Lee", { "Vocals" });
            fixture.addCredit ("Kim", { "PRODUCER" });
            auto& screen = fixture.screen();

            fixture.window.click (screen.searchButton);
            // The slide takes 100 ms, so 300 ms lets it finish. The width of 185 is that of the
            // open box.
            brvn::widgetTests::pump (300);
            expectEquals (screen.searchBox.getWidth(), 185);
            fixture.type (screen.searchBox, "produc");
            expectEquals (fixture.rowNames().joinIntoString (","), juce::String ("Kim"));
            // This search has to match by name, since "LEE" occurs in neither credit's roles,
            // while the one before matched by role.
            fixture.type (screen.searchBox, "LEE");
            expectEquals (fixture.rowNames().joinIntoString (","), juce::String ("Pat Lee"));

            // Closing empties the box, and that change alone must bring back both rows in their
            // old order.
            fixture.window.click (screen.searchButton);
            brvn::widgetTests::pump (300);
            expectEquals (screen.searchBox.getWidth(), 0);
            expectEquals (fixture.rowNames().joinIntoString (","), juce::String ("Pat Lee,Kim"));
        }

        beginTest ("a row expands on a click, one at a time; its actions open notes, the edit and the delete pop-up");
        {
            CreditList fixture;
            auto pat = fixture.addCredit ("Pat", { "Vocals" });
            auto kim = fixture.addCredit ("Kim", { "Drums" });
            auto* first = fixture.list().getRow (0);
            auto* second = fixture.list().getRow (1);

            fixture.window.click (first->rowButton);
            expect (first->isExpanded() && first->getHeight() == 110 && first->notesButton.isShowing());
            fixture.window.click (second->rowButton);
            // Opening the second row folds the first from 110 back to 65 pixels, which puts the
            // top of the second at 65.
            expect (! first->isExpanded() && first->getHeight() == 65 && second->isExpanded());
            expectEquals (second->getY(), 65);
            fixture.window.click (second->rowButton);
            expect (! second->isExpanded());

            fixture.window.click (first->rowButton);
            fixture.window.click (first->notesButton);
            // Notes open over the list, so both screens are visible. The edit button further down
            // replaces the list instead.
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::creditScreen + "," + ids::notes);
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::notes);
            // Kim was added last and was current until now; the row's action has to make its own
            // credit current.
            expectEquals (fixture.group()[stateIds::currentCreditUUID].toString(),
                          pat[stateIds::creditUUID].toString());
            fixture.childAs<QXBaseComponent> (ids::creditScreen).navigateToNextComponent (ids::creditScreen);

            // Fetched again after the navigation, since the list is cleared and refilled when the
            // screen loads and an earlier row pointer may no longer be valid.
            auto* kimRow = fixture.list().getRow (1);
            fixture.window.click (kimRow->rowButton);
            fixture.window.click (kimRow->editButton);
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::addCreditSearch);
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::addCreditSearch);
            expect (static_cast<bool> (kim[stateIds::isBeingModified]));
            expectEquals (fixture.group()[stateIds::currentCreditUUID].toString(),
                          kim[stateIds::creditUUID].toString());
        }

        beginTest ("delete leaves the list current and shows the pop-up; deleting the last credit shows the picture");
        {
            CreditList fixture;
            fixture.addCredit ("Pat");
            auto* row = fixture.list().getRow (0);
            fixture.window.click (row->rowButton);
            fixture.window.click (row->deleteButton);
            auto& popup = fixture.childAs<DeleteCreditScreen> (ids::deleteCredit);
            expect (popup.isVisible());
            // The pop-up is shown without becoming the current component, so the state still names
            // the list.
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::creditScreen);
            fixture.click (popup.deleteButton);
            // The pop-up removes the node from the tree, and the screen follows through
            // valueTreeChildRemoved(), which empties the list and shows the picture.
            expectEquals (fixture.list().getNumRows(), 0);
            expect (fixture.screen().firstCreditImage.isVisible());
            expectEquals (fixture.group()[stateIds::currentCreditUUID].toString(), juce::String());
        }

        beginTest ("roles lines wrap at 265 pixels; a word wider than that gets a line of its own and the list ends");
        {
            const auto font = brvn::fonts::sairaCondensedRegular().withHeight (26.0f).withExtraKerningFactor (0.012f);
            // 120 letters without a space, which leaves no place to break inside the 265 pixels.
            const auto wide = juce::String::repeatedString ("Wide", 30);
            const auto lines = creditList::breakIntoLines ("Vocals, " + wide + " Guitar, Bass, Drums, Keys", font, 265);
            expectEquals (lines.size(), 3);
            expectEquals (lines[0], juce::String ("Vocals,"));
            // The break falls in front of the space, so the space stays at the start of the new
            // line and is not dropped.
            expectEquals (lines[1], " " + wide);
            expect (creditList::breakIntoLines ({}, font, 265).isEmpty());
            // A wide word at the very start must not leave an empty line above itself.
            expectEquals (creditList::breakIntoLines (wide, font, 265).size(), 1);

            // Widths are rounded up before the comparison, so a line of 265.2 pixels counts as 266
            // and fails.
            for (const auto& line : creditList::breakIntoLines (
                     juce::String::repeatedString ("Backing Vocals, ", 12).trimEnd(), font, 265))
                expect (std::ceil (font.getStringWidthFloat (line)) <= 265.0f, line);

            CreditList fixture;
            fixture.addCredit (wide + " Name", { "Vocals", wide, "Guitar" });
            auto* row = fixture.list().getRow (0);
            expectEquals (row->getRolesLines().size(), 3);
            // A row with one line of roles is 65 high; the two further lines here add 60.
            expectEquals (row->getCollapsedHeight(), 125);
            // The label keeps the whole name, however little of it fits in the row.
            expectEquals (row->nameLabel.getText(), wide + " Name");
            expect (row->nameLabel.isShowing());
        }

        beginTest ("song and artist: typed into the tree at once, shown as a button after Return, editable again");
        {
            CreditList fixture;
            auto& screen = fixture.screen();
            fixture.type (screen.songField, "Night Drive");
            // The text is in the tree before Return is pressed, because the editor is bound to the
            // property. The binding has no undo manager, hence the empty history checked next.
            expectEquals (fixture.group()[stateIds::song].toString(), juce::String ("Night Drive"));
            expect (! fixture.processor.getFirstUndoManager().canUndo());
            fixture.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            // The move to the artist field and the song's swap to a button are seen after the
            // message loop has run. The swap is caused by the song field losing the focus.
            brvn::widgetTests::pump();
            expect (screen.artistField.hasKeyboardFocus (true));
            expect (! screen.songField.isVisible() && screen.songButton.isVisible());
            expectEquals (screen.songButton.getFieldText(), juce::String ("Night Drive"));
            expect (screen.songButton.getTextWidth() > 20);

            // The artist is still empty, so fieldEdited() returns before it hides the editor.
            fixture.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            expect (screen.artistField.isVisible(), "an empty field stays an editor");

            fixture.window.click (screen.songButton, { 5, 15 });
            expect (screen.songField.isVisible() && screen.songField.hasKeyboardFocus (true));
            fixture.close();

            // Written while the editor is closed, so the new screen has to choose the button in
            // its constructor and not through an edit.
            fixture.group().setProperty (stateIds::artist, "The Band", nullptr);
            fixture.open();
            expect (fixture.screen().artistButton.isVisible());
            expectEquals (fixture.screen().artistButton.getFieldText(), juce::String ("The Band"));
        }

        beginTest ("the recording menu slides up and leads to the record label and the lyrics screens");
        {
            CreditList fixture;
            auto& screen = fixture.screen();
            fixture.window.click (screen.recordingMenuButton);
            // The slide takes 150 ms; 397 is the top of the menu's open position.
            brvn::widgetTests::pump (400);
            expectEquals (screen.recordingMenu.getY(), 397);
            expect (screen.recordingMenu.isVisible());
            fixture.window.click (screen.recordingMenu.lyricsButton);
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::lyrics);
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::lyrics);

            // The menu is opened a second time to show that leaving the screen with it open does
            // not stop it from working.
            fixture.screen().navigateToNextComponent (ids::creditScreen);
            fixture.window.click (screen.recordingMenuButton);
            brvn::widgetTests::pump (400);
            expect (screen.recordingMenu.isShowing());
            fixture.window.click (screen.recordingMenu.closeButton);
            brvn::widgetTests::pump (400);
            // Closing returns the menu to where resized() parks it, just below an area 700 pixels
            // high.
            expectEquals (screen.recordingMenu.getY(), 700);
        }

        beginTest ("a restored project named in every script: song, artist and credits drawn without a box");
        {
            namespace glyphs = brvn::glyphTests;
            const auto names = glyphs::namesInEveryScript();
            const auto song = names[2] + " " + names[7];
            const auto artist = names[4] + " " + names[0];

            // Declared outside the inner block so that the saved state outlives the first fixture.
            // That fixture is gone before the next one is built, so the project can pass between
            // them through these bytes alone.
            juce::MemoryBlock chunk;
            {
                CreditList saved;
                saved.group().setProperty (stateIds::song, song, nullptr);
                saved.group().setProperty (stateIds::artist, artist, nullptr);
                for (auto& name : names)
                    saved.addCredit (name, { "Vocals" });
                saved.close();
                saved.processor.getStateInformation (chunk);
            }

            CreditList fixture;
            // The editor is closed during the restore, so the screen is built from the restored
            // tree and the live refresh of an open screen plays no part.
            fixture.close();
            fixture.processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
            fixture.open();
            brvn::widgetTests::pump (200);
            auto& screen = fixture.screen();

            for (auto* field : { &screen.songButton, &screen.artistButton })
            {
                const auto text = field->getFieldText();
                // Guards the check below: an empty or wrong text could be drawn without a box and
                // pass for the wrong reason.
                expect (text == song || text == artist, text);
                // The helper is handed a way to change the text of this very component. An empty
                // result means no character came out as a box.
                expectEquals (glyphs::charactersDrawnAsBoxes (*field, text, [&] (auto& t) { field->setFieldText (t); }),
                              juce::String(),
                              text);
            }

            expectEquals (fixture.rowNames().joinIntoString ("|"), names.joinIntoString ("|"));
            for (int i = 0; i < fixture.list().getNumRows(); ++i)
            {
                auto& label = fixture.list().getRow (i)->nameLabel;
                const auto text = label.getText();
                expectEquals (glyphs::charactersDrawnAsBoxes (
                                  label, text, [&] (auto& t) { label.setText (t, juce::dontSendNotification); }),
                              juce::String(),
                              text);
            }
            fixture.screenshot ("credit_list_scripts");

            // A right-to-left name too long for its row keeps its start, cut in reading order.
            auto& first = fixture.list().getRow (0)->nameLabel;
            const auto bounds = first.getBounds();
            const auto name = first.getText();
            // 70 pixels is narrow enough to force a cut. The bounds and the name were kept above
            // so that the row can be put back afterwards.
            first.setSize (70, bounds.getHeight());
            const auto asDrawn = first.createComponentSnapshot (first.getLocalBounds(), false, 1.0f);
            const auto cut = brvn::fonts::cutInReadingOrder (name, first.getFont(), (float) first.getWidth());
            // The cut must have happened, and what stands before the three dots must be the
            // beginning of the name, not its end.
            expect (cut != name && cut.endsWith ("...") && name.startsWith (cut.dropLastCharacters (3)), cut);
            first.setText (cut, juce::dontSendNotification);
            // If the label draws the ready-cut text exactly as it drew the full name, then its own
            // drawing cut the name at the same place.
            expect (glyphs::sameImage (first.createComponentSnapshot (first.getLocalBounds(), false, 1.0f), asDrawn),
                    "the row draws the name's start: " + cut);
            first.setText (name, juce::dontSendNotification);
            first.setBounds (bounds);

            beginTest ("the credit list draws a name in reading order, its letter-spacing between clusters only");
            // juce::String takes a plain char pointer as ASCII, so text beyond that has to be
            // marked as UTF-8.
            const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };
            const juce::String shaped[] = {
                utf8 (
                    "\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7\xe0\xa4\xbf\xe0\xa4\xa4\xe0\xa4\xbf\xe0\xa4\x9c "
                    "\xe0\xa4\xb6\xe0\xa5\x8d\xe0\xa4\xb0\xe0\xa5\x80\xe0\xa4\xb5\xe0\xa4\xbe\xe0\xa4\xb8\xe0\xa5\x8d\xe0\xa4\xa4"
                    "\xe0\xa4\xb5"), // Devanagari
                utf8 (
                    "\xe0\xae\x87\xe0\xae\xb3\xe0\xaf\x88\xe0\xae\xaf\xe0\xae\xb0\xe0\xae\xbe\xe0\xae\x9c\xe0\xae\xbe"), // Tamil
                utf8 (
                    "\xe0\xa6\x95\xe0\xa6\xbf\xe0\xa6\xb6\xe0\xa7\x8b\xe0\xa6\xb0 \xe0\xa6\x95\xe0\xa7\x81\xe0\xa6\xae\xe0\xa6\xbe"
                    "\xe0\xa6\xb0"), // Bengali
                utf8 (
                    "\xe1\x9e\x9f\xe1\x9f\x8a\xe1\x9e\xb8\xe1\x9e\x93 \xe1\x9e\x9f\xe1\x9f\x92\xe1\x9e\x9a\xe1\x9e\xb8"), // Khmer
                utf8 ("\xe1\x80\x99\xe1\x80\xbc\xe1\x80\x94\xe1\x80\xba\xe1\x80\x99\xe1\x80\xac"), // Myanmar
                utf8 (
                    "\xd9\x85\xd9\x8f\xd8\xad\xd9\x8e\xd9\x85\xd9\x8e\xd9\x91\xd8\xaf \xd8\xb9\xd8\xa8\xd8\xaf"), // Arabic, marks
                utf8 (
                    "\xd9\x85\xdb\x8c\xe2\x80\x8c\xd8\xae\xd9\x88\xd8\xa7\xd9\x87\xd9\x85 \xd9\x86\xd8\xa7\xd9\x85"), // Persian
                utf8 ("DJ \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 2000"), // mixed
            };
            auto& label = fixture.list().getRow (1)->nameLabel;
            const auto before = label.getText();
            const auto font = label.getFont();
            // The kerning factor is a share of the font height. A height of 26 with a factor of
            // 0.012 would give 0.312 pixels between clusters.
            const auto spacing = font.getExtraKerningFactor() * font.getHeight();
            expect (spacing > 0.0f, "the list's font is letter-spaced");
            for (auto& text : shaped)
            {
                label.setText (text, juce::dontSendNotification);
                const auto drawn = glyphs::glyphsDrawnBy (label);
                // The helper describes the first thing out of order, so an empty string means the
                // glyphs follow the reading order.
                expectEquals (glyphs::readingOrderFault (glyphs::linesDrawn (drawn), text), juce::String(), text);

                // Against the same name laid out without letter-spacing: from one glyph drawn to
                // the next, at most one spacing more, and none between the joined letters of a word.
                juce::GlyphArrangement plain;
                // The same bounds, justification and limits are used in both layouts, which leaves
                // the letter-spacing as their one difference.
                brvn::fonts::addFittedText (plain,
                                            font.withExtraKerningFactor (0.0f),
                                            text,
                                            label.getLocalBounds().toFloat(),
                                            label.getJustificationType(),
                                            1,
                                            1.0f);
                const auto xs = [] (const std::vector<glyphs::GlyphRecorder::Drawn>& list)
                {
                    std::vector<std::pair<float, juce::String>> placed;
                    for (auto& g : list)
                        if (g.glyph != (int) ' ')
                            placed.push_back ({ g.at.x, brvn::fonts::charactersOfGlyph (g.font, g.glyph) });
                    // Sorted from left to right so that neighbours on screen can be compared
                    // whatever the writing direction. The stable sort keeps glyphs at the same x,
                    // such as a mark on its letter, in drawing order.
                    std::stable_sort (
                        placed.begin(), placed.end(), [] (auto& a, auto& b) { return a.first < b.first; });
                    return placed;
                };
                // Where the spaces are drawn: each is spaced as a cluster of its own.
                juce::GlyphArrangement asDrawn;
                brvn::fonts::addFittedText (
                    asDrawn, font, text, label.getLocalBounds().toFloat(), label.getJustificationType(), 1, 1.0f);
                const auto spaced = xs (drawn), unspaced = xs (glyphs::glyphsOf (plain));
                // Glyphs are compared by position in the two lists, so the counts must agree. A
                // failed expectation does not stop the test, which is why the loop below checks
                // both sizes.
                expectEquals (spaced.size(), unspaced.size(), text);
                for (size_t k = 1; k < spaced.size() && k < unspaced.size(); ++k)
                {
                    // The sorted lists leave the spaces out, so those lying between these two
                    // glyphs are counted from a layout that has them.
                    int spaces = 0;
                    for (auto& g : asDrawn)
                        spaces +=
                            g.isWhitespace() && g.getLeft() > spaced[k - 1].first && g.getLeft() < spaced[k].first;
                    // Taking the difference of the shifts cancels a move of the whole line caused
                    // by justification. Glyphs at 10 and 20 without spacing and at 10.3 and 20.6
                    // with it have shifts of 0.3 and 0.6, so the gap grew by 0.3.
                    const auto added =
                        (spaced[k].first - unspaced[k].first) - (spaced[k - 1].first - unspaced[k - 1].first);
                    // Goes by the first character's place in the Arabic block, 0x0600 to 0x06FF. A
                    // glyph without characters yields 0 and does not count as Arabic.
                    const auto arabic = [] (const juce::String& c) { return c[0] >= 0x0600 && c[0] < 0x0700; };
                    const auto joined = spaces == 0 && arabic (spaced[k].second) && arabic (spaced[k - 1].second);
                    // Joined letters may not drift apart beyond the 0.05 rounding allowance.
                    // Across one space two spacings are allowed: with 0.312 each, the limit is
                    // 0.674.
                    expectLessOrEqual (added,
                                       joined ? 0.05f : spacing * (float) (1 + spaces) + 0.05f,
                                       text + " before " + spaced[k].second);
                }
            }
            label.setText (shaped[0], juce::dontSendNotification);
            fixture.screenshot ("credit_list_clusters");
            label.setText (before, juce::dontSendNotification);
        }
    }
};

// A juce::UnitTest adds itself to the global list of tests when constructed, so this object is
// what makes the test known to the runner.
static CreditScreenComponentTest creditScreenComponentTest;
