/*
 * Checks that writing half-finished input into the tree for a host's save does not change what
 * SAVE and CLOSE mean on the notes and lyrics panels. Two texts are in play: the staged one in the
 * tree, which follows the box at each tick, and the one saved for good, which SAVE replaces and
 * CLOSE brings back. PanelUnderTest describes a panel through functions, and PanelOpen opens the
 * editor on it and offers typing, ticking and reopening, so the same steps run on both panels.
 */
#include "credits/CreditSubtree.h"
#include "frame/testing/EditorTestFixture.h"

namespace
{
namespace stateIds = PluginStateIds;
namespace screenIds = navigation::ids;

/** A panel with a text box, SAVE and CLOSE, whose input the window stages a moment after each
    key for a host's save: the credit notes and the lyrics. */
struct PanelUnderTest
{
    const char* name;
    juce::String screenId;
    // The node, box and button are functions rather than references because closing the window
    // destroys its components; each call looks them up in the window that is open now.
    std::function<juce::ValueTree (brvn::pluginTests::EditorFixture&)> node;
    juce::Identifier property;
    std::function<juce::TextEditor&(brvn::pluginTests::EditorFixture&)> box;
    // True picks SAVE and false picks CLOSE.
    std::function<juce::Button&(brvn::pluginTests::EditorFixture&, bool save)> button;
};

// Takes the first credit in the group, so one must have been added before this is called, as
// PanelOpen's constructor does.
juce::ValueTree firstCredit (brvn::pluginTests::EditorFixture& f)
{
    return f.root().getChildWithName (stateIds::CreditGroup).getChildWithName (stateIds::Credit);
}

// The order matters: the lyrics test at the end takes its panel as panels[1].
const PanelUnderTest panels[] = {
    { "notes",
      screenIds::notes,
      firstCredit,
      stateIds::notes,
      [] (auto& f) -> juce::TextEditor& { return f.template childAs<NotesComponent> (screenIds::notes).notesBox; },
      [] (auto& f, bool save) -> juce::Button&
      {
          auto& panel = f.template childAs<NotesComponent> (screenIds::notes);
          return save ? panel.saveButton : panel.closeButton;
      } },
    { "lyrics",
      screenIds::lyrics,
      [] (auto& f) { return f.root().getChildWithName (stateIds::LyricsGroup); },
      stateIds::lyrics,
      [] (auto& f) -> juce::TextEditor&
      { return f.template childAs<LyricsComponent> (screenIds::lyrics).lyricsEditor; },
      [] (auto& f, bool save) -> juce::Button&
      {
          auto& panel = f.template childAs<LyricsComponent> (screenIds::lyrics);
          return save ? panel.saveButton : panel.closeButton;
      } },
};

/** The window open on one panel, over a credit whose notes (or the lyrics) hold `stored`. */
struct PanelOpen : brvn::pluginTests::EditorFixture
{
    PanelOpen (const PanelUnderTest& p, const juce::String& stored) : panel (p)
    {
        // The credit comes first because the notes are stored on it, and the window opens last so
        // that it loads everything set here. The writes from here on pass no undo manager, so the
        // stored text is a starting point that undoing cannot remove.
        auto credit = creditSubtree::addNewCredit (root());
        root()
            .getChildWithName (stateIds::CreditGroup)
            .setProperty (stateIds::currentCreditUUID, credit[stateIds::creditUUID], nullptr);
        panel.node (*this).setProperty (panel.property, stored, nullptr);
        root().setProperty (stateIds::currentComponent, panel.screenId, nullptr);
        open();
    }

    void reopen()
    {
        close();
        open();
    }

    /** The window's staging tick, as its timer runs it between two keys. */
    void tick() { editor->stageInput(); }

    // Moves the caret to the end first, so that a stored "A" and a typed "b" give "Ab" wherever
    // focusing left the caret.
    void typeAtEnd (const juce::String& text)
    {
        window.focus (box());
        box().moveCaretToEnd();
        window.typeKeys (text);
    }

    void backspace()
    {
        window.focus (box());
        box().moveCaretToEnd();
        window.pressKey (juce::KeyPress (juce::KeyPress::backspaceKey));
    }

    juce::TextEditor& box() { return panel.box (*this); }
    bool saveIsOn() { return panel.button (*this, true).isEnabled(); }
    juce::var stored() { return panel.node (*this)[panel.property]; }

    // Refers to an entry of the static table, which outlives the fixture.
    const PanelUnderTest& panel;
};
} // namespace

// Three tests run for each of the two panels, and a last one covers the explicit toggle that only
// the lyrics have.
class SaveAfterStagingTest final : public juce::UnitTest
{
public:
    SaveAfterStagingTest() : juce::UnitTest ("Plug-in panels staged for a host's save", "corvina") {}

    void runTest() override
    {
        for (const auto& panel : panels)
        {
            beginTest (juce::String (panel.name)
                       + ": SAVE is on exactly while the text differs from what is saved for good, staged or not");
            {
                PanelOpen f (panel, "A");
                expect (! f.saveIsOn());
                f.typeAtEnd ("b");
                f.tick();
                expectEquals (f.stored().toString(), juce::String ("Ab"), "staged for a host's save");
                expect (f.saveIsOn());
                // The box is back to "A" while the tree still holds the staged "Ab". SAVE going
                // off shows that the box is compared with the saved text and not with the tree.
                f.backspace();
                expect (! f.saveIsOn(), "typed back after a staging");
                f.screenshot (juce::String (panel.name) + "-typed-back");
                f.tick();
                expectEquals (f.stored().toString(), juce::String ("A"));
                expect (! f.saveIsOn());

                // Staged, the window closed and opened again: the saved text is still the one to match.
                f.typeAtEnd ("b");
                f.tick();
                // The new window loads "Ab" from the tree, yet must still know that "A" is the
                // saved text, so that knowledge has to outlast the window.
                f.reopen();
                expectEquals (f.box().getText(), juce::String ("Ab"));
                expect (f.saveIsOn(), "staged in an earlier window");
                f.backspace();
                expect (! f.saveIsOn(), "typed back in a later window");
                f.typeAtEnd ("c");
                f.tick();
                expect (f.saveIsOn());
                // By now "Ab", "A" and "Ac" have gone through the box across two windows, and
                // CLOSE goes back past all of them to "A".
                f.click (panel.button (f, false));
                expectEquals (f.stored().toString(), juce::String ("A"), "CLOSE takes every staging back");
            }

            beginTest (juce::String (panel.name) + ": after SAVE the saved text is the one to match");
            {
                PanelOpen f (panel, "A");
                f.typeAtEnd ("b");
                f.tick();
                // From here "Ab" is the saved text: going back to "A" turns SAVE on, and typing
                // the "b" again turns it off.
                f.click (panel.button (f, true));
                expect (! f.saveIsOn());
                f.backspace();
                f.tick();
                expect (f.saveIsOn(), "the text before the save is no longer the saved one");
                f.typeAtEnd ("b");
                expect (! f.saveIsOn());
                f.backspace();
                f.tick();
                // "A" is staged at this point, so CLOSE has to put back the "Ab" from the SAVE,
                // not the text the panel was opened with.
                f.click (panel.button (f, false));
                expectEquals (f.stored().toString(), juce::String ("Ab"));
            }

            beginTest (juce::String (panel.name) + ": stored line ends the box shows in its own form");
            {
                // The box gives this text back with its own line ends, so a plain comparison with
                // the stored text would show a difference before the user typed anything.
                PanelOpen f (panel, "x\r\ny");
                expect (! f.saveIsOn());
                f.typeAtEnd ("z");
                f.tick();
                f.backspace();
                expect (! f.saveIsOn());
                // This tick may put the box's form of the text into the tree. The reopened window
                // must not take that for a change, and CLOSE must still return the original line
                // ends.
                f.tick();
                f.reopen();
                expect (! f.saveIsOn(), "the stored text in the box's form, staged");
                f.click (panel.button (f, false));
                expectEquals (f.stored().toString(), juce::String ("x\r\ny"), "CLOSE keeps the stored form");
            }
        }

        beginTest ("lyrics: the explicit tick staged and clicked back, in any stored form of its answer");
        {
            for (const juce::var stored : { juce::var (false), juce::var ("1"), juce::var ("") })
            {
                PanelOpen f (panels[1], "A");
                // A ValueTree is a handle to shared data, so this one stays usable while the
                // window closes and opens.
                auto group = f.root().getChildWithName (stateIds::LyricsGroup);
                // The fixture has already opened the window, so it is closed while the answer is
                // set; the panel then meets the stored form as it loads.
                f.close();
                group.setProperty (stateIds::isExplicit, stored, nullptr);
                f.open();
                // This reference is the explicit toggle, while f.tick() is the staging. It is
                // valid until reopen(), after which the panel is looked up again.
                auto& tick = f.childAs<LyricsComponent> (screenIds::lyrics).explicitToggle;
                expect (! f.saveIsOn());
                f.click (tick);
                f.tick();
                expect (f.saveIsOn());
                // Two clicks bring the toggle back to where it started, whichever way the stored
                // form set it, so SAVE must be off even though the first click was staged.
                f.click (tick);
                expect (! f.saveIsOn(), "clicked back after a staging, stored " + stored.toString().quoted());
                f.tick();
                f.reopen();
                expect (! f.saveIsOn());
                f.click (f.childAs<LyricsComponent> (screenIds::lyrics).closeButton);
                // The text alone would not tell a stored false from the string "0", as a false var
                // reads as "0", so the type is compared too.
                expect (group[stateIds::isExplicit].toString() == stored.toString()
                            && group[stateIds::isExplicit].isBool() == stored.isBool(),
                        "CLOSE keeps the stored form " + stored.toString().quoted());
            }
        }
    }
};

static SaveAfterStagingTest saveAfterStagingTest;
