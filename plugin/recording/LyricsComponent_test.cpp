/*
 * Drives the lyrics screen in an open plug-in editor with simulated keys and clicks, then checks
 * the fields, the buttons and the state tree. Each case builds its own LyricsScreen, so no text or
 * undo history passes from one to the next. The cases cover when SAVE is enabled, the length
 * limit, how CLOSE and SAVE treat staged text, the title line and the tips.
 */
#include "LyricsComponent.h"
#include "frame/testing/EditorTestFixture.h"

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;

/** The editor open on the lyrics screen, with stored lyrics. */
struct LyricsScreen : brvn::pluginTests::EditorFixture
{
    LyricsScreen()
    {
        // Stored before the editor opens and without an undo manager, so "First line" is the saved
        // text that CLOSE falls back to.
        lyrics().setProperty (stateIds::lyrics, "First line", nullptr);
        open();
        show();
    }

    void show()
    {
        navigation::showScreen (editor.get(), root(), ids::lyrics);
        brvn::widgetTests::pump (60);
    }

    // Looked up on each call, because closing and reopening the window replaces the screen; a
    // reference held across that would dangle.
    LyricsComponent& screen() { return childAs<LyricsComponent> (ids::lyrics); }
    juce::ValueTree lyrics() { return root().getChildWithName (stateIds::LyricsGroup); }
    juce::ValueTree credits() { return root().getChildWithName (stateIds::CreditGroup); }

    void typeAtEnd (const juce::String& text)
    {
        // Focus comes first, since the typed keys go to the focused component.
        window.focus (screen().lyricsEditor);
        screen().lyricsEditor.moveCaretToEnd();
        window.typeKeys (text);
    }
};
} // namespace

class LyricsComponentTest final : public juce::UnitTest
{
public:
    LyricsComponentTest() : juce::UnitTest ("Plug-in lyrics screen", "corvina") {}

    void runTest() override
    {
        beginTest ("SAVE follows the difference from the tree; SAVE stores and stays");
        {
            LyricsScreen fixture;
            auto& screen = fixture.screen();
            // A new artist makes the screen load again; the lyrics must come through unchanged,
            // with SAVE still disabled.
            fixture.credits().setProperty (stateIds::artist, "Ann", nullptr);
            fixture.screenshot ("lyrics");
            expectEquals (screen.lyricsEditor.getText(), juce::String ("First line"));
            expect (! screen.saveButton.isEnabled());

            fixture.typeAtEnd ("!");
            expect (screen.saveButton.isEnabled());
            // Deleting the "!" restores the saved text, which must disable SAVE again: it follows
            // the comparison, not the fact that something was typed.
            fixture.window.pressKey (juce::KeyPress (juce::KeyPress::backspaceKey));
            expect (! screen.saveButton.isEnabled());

            fixture.click (screen.explicitToggle);
            expect (screen.saveButton.isEnabled());
            fixture.click (screen.explicitToggle);
            expect (! screen.saveButton.isEnabled());

            // The two clicks above cancelled out, so this third one leaves the box ticked for the
            // save.
            fixture.click (screen.explicitToggle);
            // Types nothing: the call only brings the focus back from the toggle and puts the
            // caret at the end, so that Return starts a line after "First line".
            fixture.typeAtEnd ({});
            fixture.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            fixture.window.typeKeys ("Second line");
            fixture.click (screen.saveButton);
            expectEquals (fixture.lyrics()[stateIds::lyrics].toString(), juce::String ("First line\nSecond line"));
            // The type is checked as well as the value, because a text or a number could also
            // convert to true.
            expect (fixture.lyrics()[stateIds::isExplicit].isBool()
                    && static_cast<bool> (fixture.lyrics()[stateIds::isExplicit]));
            expect (! screen.saveButton.isEnabled());
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::lyrics);
        }

        beginTest ("pasted text stops at the longest lyrics a project holds");
        {
            LyricsScreen fixture;
            auto& editor = fixture.screen().lyricsEditor;
            fixture.window.focus (editor);
            editor.moveCaretToEnd();
            // The paste alone is as long as the limit and "First line" already takes 10
            // characters, so the last 10 pasted ones must be dropped and the old text kept.
            editor.insertTextAtCaret (juce::String::repeatedString ("x", pluginState::maxLyricsLength));
            expectEquals (editor.getText().length(), pluginState::maxLyricsLength);
            expect (editor.getText().startsWith ("First line"));
        }

        beginTest ("CLOSE drops what was not saved and shows the credit list");
        {
            LyricsScreen fixture;
            fixture.typeAtEnd (" and more");
            fixture.click (fixture.screen().closeButton);
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::creditScreen);
            expect (fixture.child (ids::creditScreen).isVisible() && ! fixture.screen().isVisible());
            expectEquals (fixture.lyrics()[stateIds::lyrics].toString(), juce::String ("First line"));

            // Showing the screen again proves that the editor, and not just the tree, has lost the
            // typed text.
            fixture.show();
            expectEquals (fixture.screen().lyricsEditor.getText(), juce::String ("First line"));
        }

        beginTest ("SAVE then CLOSE keeps the saved text, also after closing and reopening the window");
        {
            LyricsScreen fixture;
            fixture.typeAtEnd (" staged");
            fixture.close(); // stages the text through the second undo manager
            fixture.open();
            fixture.show();
            expectEquals (fixture.screen().lyricsEditor.getText(), juce::String ("First line staged"));
            // The reopened editor shows just what the tree holds, but the text is only staged, so
            // SAVE has to be enabled.
            expect (fixture.screen().saveButton.isEnabled());

            fixture.click (fixture.screen().saveButton);
            // Saving cleared the undo history, so this CLOSE must find nothing to take back.
            fixture.click (fixture.screen().closeButton);
            expectEquals (fixture.lyrics()[stateIds::lyrics].toString(), juce::String ("First line staged"));
            fixture.show();
            expectEquals (fixture.screen().lyricsEditor.getText(), juce::String ("First line staged"));
        }

        beginTest ("the title line follows the artist and the song at once");
        {
            // Artist, song and expected line; the dash stays when one name is missing and goes
            // when both are.
            const std::tuple<const char*, const char*, const char*> cases[] = {
                { "Ann", "Song", "Ann - Song" },
                { "", "Song", " - Song" },
                { "Ann", "", "Ann - " },
                { "", "", "" },
            };

            LyricsScreen fixture;

            for (auto [artist, song, line] : cases)
            {
                // Nothing is pumped between the writes and the check, so the label has to change
                // within the property callbacks.
                fixture.credits().setProperty (stateIds::artist, artist, nullptr);
                fixture.credits().setProperty (stateIds::song, song, nullptr);
                expectEquals (fixture.screen().songLabel.getText(), juce::String (line));
            }
        }

        beginTest ("the tips open over the screen and close again");
        {
            LyricsScreen fixture;
            auto& screen = fixture.screen();
            expect (! screen.tips.isVisible());
            fixture.click (screen.helpButton);
            // Equal bounds show that the overlay covers the whole screen, not just a part of it.
            expect (screen.tips.isVisible() && screen.tips.getBounds() == screen.getLocalBounds());
            fixture.screenshot ("lyrics-tips");
            fixture.click (screen.tips.closeTipsButton);
            expect (! screen.tips.isVisible());
        }
    }
};

// Constructing this static object adds the test to JUCE's list of unit tests, from which a runner
// picks it up.
static LyricsComponentTest lyricsComponentTest;
