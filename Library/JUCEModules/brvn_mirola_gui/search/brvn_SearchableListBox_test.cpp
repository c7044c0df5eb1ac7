/*
 * Drives a search field and its drop-down with keys, clicks, wheel moves and focus changes sent
 * through a test window, then checks the rows, the field's text and what two callbacks recorded:
 * the texts chosen and how often the field was left without a choice. Blocks that need a window
 * build their own page, so text, focus and counts start fresh. Inside a block the steps build on
 * one another and must stay in order. Reactions that arrive later are given time by running the
 * message loop before the checks.
 */
#include <brvn_gui/testing/brvn_RealInput.h>

namespace brvn
{
class SearchableListBoxTest final : public juce::UnitTest
{
public:
    SearchableListBoxTest() : juce::UnitTest ("Searchable list boxes", "brvn_mirola_gui") {}

    /** A page with the picker near its top and another field to leave to. */
    struct Page
    {
        Page()
        {
            window.addAndMakeVisible (box);
            window.addAndMakeVisible (otherField);
            box.setBounds (10, 10, 200, 30);
            otherField.setBounds (260, 10, 200, 30);
            box.setStringsToSearch (names());
            // Answering from a flag lets a block switch the application off without touching the
            // desktop, and keeps the drop-down open when the test program is not in front.
            box.isApplicationActive = [this] { return applicationActive; };
            box.onStringSelected = [this] (const juce::String& text) { selected.add (text); };
            box.onFocusLostWithoutSelection = [this] { ++leftWithoutChoice; };
            window.show();
        }

        // Twelve entries, two more than the ten rows shown at once, so that the height limit takes
        // effect. Guitar comes first and last because searches must keep both, in list order. A
        // new entry containing "tar" or "or" would change the rows expected below.
        static juce::StringArray names()
        {
            return { "Guitar", "Bass Guitar", "Drums", "Piano", "Organ", "Viola",
                     "Violin", "Cello",       "Harp",  "Flute", "Oboe",  "Guitar" };
        }

        juce::StringArray rows() const { return box.popup->items; }

        // Declared before the box and the other field, so it is destroyed after them and still
        // exists when they remove themselves from it.
        widgetTests::TestWindow window { 500, 400 };
        SearchableStringBox box { false, false };
        MirolaTextEditor otherField;
        bool applicationActive = true;
        juce::StringArray selected;
        int leftWithoutChoice = 0;
    };

    static juce::KeyPress key (int code, juce::ModifierKeys mods = {}) { return juce::KeyPress (code, mods, 0); }

    void runTest() override
    {
        using widgetTests::pump;

        beginTest ("typing filters by any part of the text in any case; the drop-down sits under the field");
        {
            Page page;
            // With this parent the bounds checked below are in window coordinates. Inside the box,
            // 30 pixels high, the list would be clipped.
            expect (page.box.popup->getParentComponent() == &page.window,
                    "the drop-down lives on the top-level component");
            expect (! page.box.isMenuVisible());

            expect (page.window.focus (*page.box.editor));
            page.window.typeKeys ("TAR");
            expect (page.box.isMenuVisible());
            expectEquals (page.rows().joinIntoString (","), juce::String ("Guitar,Bass Guitar,Guitar"));
            // The field covers y 10 to 40, so the list starts at 40 with the field's x and width;
            // three rows of 22 pixels make 66.
            expect (page.box.popup->getBounds() == juce::Rectangle<int> (10, 40, 200, 66),
                    page.box.popup->getBounds().toString());

            // Emptied by hand: everything, ten rows high.
            for (int i = 0; i < 3; ++i)
                page.window.pressKey (key (juce::KeyPress::backspaceKey));
            expectEquals (page.box.editor->getText(), juce::String());
            expectEquals (page.rows().size(), 12);
            // Twelve rows would need 12 * 22 = 264 pixels; the height stops at ten rows, 220.
            expectEquals (page.box.popup->getHeight(), 220);

            page.window.typeKeys ("xyz");
            expect (! page.box.isMenuVisible(), "no match hides the drop-down");
            expectEquals (page.box.editor->getText(), juce::String ("xyz"));
        }

        beginTest ("Escape hides and keeps the text and the focus; Down on a hidden list does nothing");
        {
            Page page;
            expect (page.window.focus (*page.box.editor));
            page.window.typeKeys ("vio");
            expect (page.box.isMenuVisible());

            expect (page.window.pressKey (key (juce::KeyPress::escapeKey)));
            expect (! page.box.isMenuVisible());
            expectEquals (page.box.editor->getText(), juce::String ("vio"));
            expect (page.box.editor->hasKeyboardFocus (true));
            expectEquals (page.leftWithoutChoice, 0);

            // "vio" still matches Viola and Violin here, so the list stays closed because of the
            // Escape, not for want of rows.
            expect (page.window.pressKey (key (juce::KeyPress::downKey)), "Down is swallowed");
            expect (! page.box.isMenuVisible());
            expect (page.box.editor->hasKeyboardFocus (true));
        }

        beginTest ("the keyboard in the drop-down: Down enters it, typing and Backspace edit the text, Return chooses");
        {
            Page page;
            expect (page.window.focus (*page.box.editor));
            // Six names contain an o, in this order: Piano, Organ, Viola, Violin, Cello, Oboe.
            page.window.typeKeys ("o");

            expect (page.window.pressKey (key (juce::KeyPress::downKey)));
            expect (page.box.popup->listBox->hasKeyboardFocus (true), "the drop-down has the focus");
            expectEquals (page.box.popup->listBox->getSelectedRow(), 0);

            // The list has the focus when this key arrives, so the box must pass it on to the
            // field: "o" becomes "or", which leaves one row.
            page.window.typeKeys ("r");
            expect (page.box.editor->hasKeyboardFocus (true), "typing goes back to the field");
            expectEquals (page.box.editor->getText(), juce::String ("or"));
            expectEquals (page.rows().joinIntoString (","), juce::String ("Organ"));

            page.window.pressKey (key (juce::KeyPress::downKey));
            page.window.pressKey (key (juce::KeyPress::backspaceKey));
            expectEquals (page.box.editor->getText(), juce::String ("o"));
            expect (page.box.editor->hasKeyboardFocus (true));

            // The first Down enters the list at row 0 and the second moves to row 1, which is
            // Organ. The rows are read again after the list has hidden, so hiding must not empty
            // them.
            page.window.pressKey (key (juce::KeyPress::downKey));
            page.window.pressKey (key (juce::KeyPress::downKey));
            page.window.pressKey (key (juce::KeyPress::returnKey));
            expect (! page.box.isMenuVisible());
            expectEquals (page.box.editor->getText(), page.rows()[1]);
            expectEquals (page.selected.joinIntoString (","), page.rows()[1]);
            expect (page.box.itemWasChosen);
            expect (page.box.editor->hasKeyboardFocus (true), "after a choice the field has the focus again");

            // Leaving after a choice keeps the text.
            expect (page.window.focus (page.otherField));
            pump();
            expectEquals (page.box.editor->getText(), page.rows()[1]);
            expectEquals (page.leftWithoutChoice, 0);
        }

        beginTest ("leaving without a choice clears the text once, and opens nothing");
        {
            Page page;
            expect (page.window.focus (*page.box.editor));
            page.window.typeKeys ("Gui");
            expect (page.window.focus (page.otherField));
            pump();
            // The second run gives a repeated callback, or a search started by the clearing, time
            // to show up before the checks.
            pump();
            expectEquals (page.box.editor->getText(), juce::String());
            expectEquals (page.leftWithoutChoice, 1);
            expect (! page.box.isMenuVisible(), "the cleared text does not open the whole list");
            expect (page.selected.isEmpty());
        }

        beginTest ("another window taking the focus is not leaving: the typed text stays for the keys that follow "
                   "once the focus is back; leaving inside the window, or the window back with the focus elsewhere, "
                   "clears it");
        {
            Page page;
            widgetTests::TestWindow other;
            other.setTopLeftPosition (page.window.getRight() + 20, page.window.getY());
            other.show();
            expect (page.window.focus (*page.box.editor));
            page.window.typeKeys ("Gui");
            expect (page.box.isMenuVisible());

            expect (other.moveFocusAway(), "the other window has the focus");
            // The field has lost the focus as in the block above, yet the text must survive: the
            // focus went to another window, not to another part of this one.
            expectEquals (page.box.editor->getText(), juce::String ("Gui"));
            expectEquals (page.leftWithoutChoice, 0);
            expect (! page.box.isMenuVisible());

            expect (page.window.focus (*page.box.editor), "back to the field");
            // These keys are added to the kept text, "Gui" + "tar". Had the text been cleared or
            // selected on return, the field would hold just "tar".
            page.window.typeKeys ("tar");
            expectEquals (page.box.editor->getText(), juce::String ("Guitar"));
            expectEquals (page.rows().joinIntoString (","), juce::String ("Guitar,Bass Guitar,Guitar"));

            expect (page.window.focus (page.otherField));
            pump();
            expectEquals (page.box.editor->getText(), juce::String());
            expectEquals (page.leftWithoutChoice, 1);

            // The window coming back with the focus elsewhere: the field was left after all.
            expect (page.window.focus (*page.box.editor));
            page.window.typeKeys ("Vio");
            expect (other.moveFocusAway());
            expectEquals (page.box.editor->getText(), juce::String ("Vio"));
            expect (page.window.focus (page.otherField));
            // That the field was left is settled only when the window is back, so this polls until
            // the count goes from 1 to 2 and gives up after two seconds.
            expect (testing::pumpUntil ([&] { return page.leftWithoutChoice == 2; }, 2000));
            expectEquals (page.box.editor->getText(), juce::String());
            expect (page.selected.isEmpty());

            // Another program's window given the display's focus, as the window manager gives it.
            if (! testing::RealInput::onPath ("xmessage") || ! testing::RealInput::onPath ("xdotool"))
            {
                logMessage ("No xmessage or xdotool: another program taking the focus is not tested");
                return;
            }

            expect (page.window.focus (*page.box.editor));
            page.window.typeKeys ("Cel");
            juce::ChildProcess otherProgram;
            expect (otherProgram.start (
                juce::StringArray { "xmessage", "-title", "focus taker", "-geometry", "+700+20", "another program" },
                0));
            // The program needs time to open its window, so the focus request is repeated for up
            // to five seconds. A null focused component means that no component of this process
            // has the focus.
            const auto taken = testing::pumpUntil (
                [&]
                {
                    testing::RealInput::run ({ "xdotool", "search", "--name", "focus taker", "windowfocus" }, 2000);
                    pump (50);
                    return juce::Component::getCurrentlyFocusedComponent() == nullptr;
                },
                5000);

            if (taken)
            {
                expectEquals (page.box.editor->getText(), juce::String ("Cel"));
                expectEquals (page.leftWithoutChoice, 2);
                expect (page.window.focus (*page.box.editor));
                page.window.typeKeys ("lo");
                expectEquals (page.rows().joinIntoString (","), juce::String ("Cello"));
            }
            else
            {
                // A display may refuse the request, which says nothing about the box, so this is
                // logged and not counted as a failure.
                logMessage ("The display gave the other program no focus: not tested");
            }

            // Destroying a ChildProcess leaves its program running, so it is ended here, whichever
            // branch was taken.
            otherProgram.kill();
        }

        beginTest ("the mouse: a click on a row chooses it; a press or a wheel elsewhere hides the drop-down");
        {
            Page page;
            expect (page.window.focus (*page.box.editor));
            page.window.typeKeys ("guitar");
            // The rows are Guitar, Bass Guitar, Guitar. At 22 pixels each, y = 2 * 22 + 11 = 55 is
            // the middle of the third.
            expectEquals (page.rows().size(), 3);

            // The second "Guitar": duplicates are kept, and either gives an item of that text.
            page.window.click (*page.box.popup->listBox, { 50, 2 * 22 + 11 });
            expect (! page.box.isMenuVisible());
            expectEquals (page.selected.joinIntoString (","), juce::String ("Guitar"));
            expectEquals (page.box.editor->getText(), juce::String ("Guitar"));

            // The choice closed the list, and editing opens it again: "Guitars" matches nothing,
            // and without the s the text has its three rows back.
            page.window.typeKeys ("s");
            page.window.pressKey (key (juce::KeyPress::backspaceKey));
            expect (page.box.isMenuVisible());
            page.window.click (page.window, { 480, 380 });
            expect (! page.box.isMenuVisible(), "a press outside hides");

            expect (page.window.focus (*page.box.editor));
            // The false suppresses the change message, so that the typed "a" starts the search and
            // not the emptying.
            page.box.editor->setText ({}, false);
            page.window.typeKeys ("a");
            expect (page.box.isMenuVisible());
            page.window.wheel (*page.box.popup->listBox, { 50, 10 });
            expect (page.box.isMenuVisible(), "scrolling the drop-down keeps it");
            page.window.wheel (page.window, { 480, 380 });
            expect (! page.box.isMenuVisible(), "a wheel outside hides");
        }

        beginTest ("another application taking over hides the drop-down within 200 ms");
        {
            Page page;
            expect (page.window.focus (*page.box.editor));
            page.window.typeKeys ("o");
            expect (page.box.isMenuVisible());

            // No focus, key or mouse event goes with this change, so the box has to notice it by
            // asking the function on its own.
            page.applicationActive = false;
            pump (300);
            expect (! page.box.isMenuVisible());
        }

        beginTest ("new strings while the drop-down is open wait for the next keystroke");
        {
            Page page;
            expect (page.window.focus (*page.box.editor));
            page.window.typeKeys ("o");
            const auto before = page.rows();

            page.box.setStringsToSearch ({ "Oud", "Bouzouki" });
            expect (page.rows() == before);
            // "ou" is in both new strings and in none of the old ones, so these rows can come only
            // from the new list.
            page.window.typeKeys ("u");
            expectEquals (page.rows().joinIntoString (","), juce::String ("Oud,Bouzouki"));
        }

        beginTest ("the clear button runs its callback and sits at the right end");
        {
            SearchableStringBox box (true, true);
            box.setSize (200, 30);
            expect (box.clearButton != nullptr);
            expect (box.clearButton->getBounds() == juce::Rectangle<int> (170, 0, 30, 30));

            int clears = 0;
            box.onClearButtonClicked = [&] { ++clears; };
            // triggerClick posts the click as a message, so the callback runs during the pump and
            // not in this call.
            box.clearButton->triggerClick();
            pump();
            expectEquals (clears, 1);

            SearchableStringBox plain (false, false);
            expect (plain.clearButton == nullptr);
        }
    }
};

// The UnitTest constructor adds the object to JUCE's list of tests, which is how a test runner
// finds it.
static SearchableListBoxTest searchableListBoxTest;
} // namespace brvn
