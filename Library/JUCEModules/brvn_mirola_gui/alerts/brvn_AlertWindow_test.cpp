/*
 * Opens the program's alert boxes for real and checks their answers, the dimming of the page
 * behind them and their layout. One theme and one page on the desktop serve the whole run, so a
 * case has to close its boxes before the next one looks for the open box. Boxes that return at
 * once are found through the modal stack, sent a key and then waited for by pumping messages.
 * Questions that block are answered from a message queued before they are shown, which their own
 * modal loop delivers. A few cases make a box straight from the theme, to control its number of
 * buttons or what is added to it later.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
// The cases share the page and the default look-and-feel set up at the start of runTest and run in
// the order written. A new case should clear the page's events before comparing them and leave no
// box open behind it.
class AlertWindowTest final : public juce::UnitTest
{
public:
    // The second text is the category, by which a juce::UnitTestRunner can pick out a group of
    // tests.
    AlertWindowTest() : juce::UnitTest ("Alert dialogs and overlay", "brvn_mirola_gui") {}

    /** A page that can dim itself and records what happened to it. */
    struct DimmablePage : public juce::Component, public AlertWindow::OverlayTarget
    {
        // Sets a flag instead of counting, as OverlayTarget demands: after two shows a single hide
        // leaves the page undimmed. The case of two open messages depends on this.
        void showOverlay() override
        {
            dimmed = true;
            events.add ("show");
        }
        // Leaves an entry as well as clearing the flag, so that a test can tell a page that was
        // dimmed and undimmed from one that was never touched.
        void hideOverlay() override
        {
            dimmed = false;
            events.add ("hide");
        }

        bool dimmed = false;
        // Calls in the order they came. Tests let their closing function add "closed" to the same
        // list, so that the joined text "show,hide,closed" proves the order of all three.
        juce::StringArray events;
    };

    // Index 0 is the modal component on top, 1 the one beneath it. The result is null when there
    // is no modal component at that index and also when the one found is not an AlertBox, so
    // callers check it before use.
    static AlertBox* openBox (int index = 0)
    {
        return dynamic_cast<AlertBox*> (juce::ModalComponentManager::getInstance()->getModalComponent (index));
    }

    // Hands the key straight to the box, past its window and the keyboard focus, and returns
    // whether the box took it. The parameter is a plain Component because keyPressed is public
    // there. What focus does to a key is covered by the case that goes through the window.
    static bool press (juce::Component& box, const juce::KeyPress& key) { return box.keyPressed (key); }

    /** Runs a blocking box and answers it from inside its modal loop. */
    template <typename Show>
    int answerBlocking (Show&& show, std::function<void (AlertBox&)> answer)
    {
        // Has to be queued before show() is called: show() blocks this thread until the box is
        // answered, so the message can only be delivered by the loop that show() itself runs.
        // Queued afterwards, it would come too late to answer anything. The function is copied
        // into the message.
        juce::MessageManager::callAsync (
            [this, answer]
            {
                if (auto* box = openBox())
                    answer (*box);
                else
                    expect (false, "no alert box is open");
            });

        // Returns what the box was answered with. The answer function must therefore end the box,
        // by a key or a click; if it merely looks at the box, this call does not come back.
        return show();
    }

    // One row of a table: the key to press and the value the blocking call must then return.
    struct KeyAnswer
    {
        juce::KeyPress key;
        int expected;
    };

    // Slot order starts with the rightmost button, so it reads backwards on screen. Sorting by x
    // gives the order the user sees: slots "Remove", "Keep" come out as "Keep", "Remove". The
    // array is a local one, so the box's own order is not disturbed.
    static juce::StringArray textsLeftToRight (AlertBox& box)
    {
        auto buttons = box.getButtonsInSlotOrder();
        std::sort (buttons.begin(), buttons.end(), [] (auto* a, auto* b) { return a->getX() < b->getX(); });

        juce::StringArray texts;
        for (auto* b : buttons)
            texts.add (b->getButtonText());
        return texts;
    }

    void runTest() override
    {
        // Declared first so that it outlives the page and its child, which are destroyed before
        // it. It also has to be in place before a box is raised, since openBox accepts nothing but
        // an AlertBox and the colour and font checks compare with this theme.
        LightTheme theme;
        juce::LookAndFeel::setDefaultLookAndFeel (&theme);

        // The page is the overlay target and the child is an ordinary component inside it. Cases
        // that pass the child thereby also test that the target is looked for upwards through the
        // parents.
        DimmablePage page;
        juce::Component child;
        page.setSize (800, 600);
        page.addAndMakeVisible (child);
        // Gives the page a window of its own, for boxes to be associated with; it is taken off the
        // desktop again at the end of the run.
        page.addToDesktop (0);

        beginTest ("the text record defaults its button texts");
        {
            // Only the two button texts have a default; an empty extra text stays empty. The texts
            // pass through the translation, so the English words compared here hold as long as no
            // translation is in use.
            const AlertWindow::AlertTextInfo info ("Title", "Message", "", "", "");
            expectEquals (info.button1Text, juce::String ("OK"));
            expectEquals (info.button2Text, juce::String ("Cancel"));
            expect (info.extraText.isEmpty());
        }

        beginTest ("a message dims its target, closes on Return or Escape, then undims and runs its function");
        for (auto key : { juce::KeyPress::returnKey, juce::KeyPress::escapeKey })
        {
            // The whole list is compared below, so entries left from the pass before would make it
            // "show,hide,closed,show,hide,closed".
            page.events.clear();
            // Returns at once with the box open, which is why the page can be examined on the
            // following lines. The closing function refers to the local page, so the pass must
            // wait until it has run.
            AlertWindow::alert (
                { "Done", "All went well.", "", "", "" }, &child, &child, [&page] { page.events.add ("closed"); });

            expect (page.dimmed, "dimmed while open");
            auto* box = openBox();
            expect (box != nullptr);
            if (box == nullptr)
                continue;

            expectEquals (box->getNumButtons(), 1);
            expectEquals (box->getButtonsInSlotOrder()[0]->getButtonText(), juce::String ("OK"));
            expect (! box->isDraggable());

            press (*box, juce::KeyPress (key));
            // The key only starts the closing; the rest happens in later messages. Waiting for the
            // last of the three entries ensures that the other two have had their chance to
            // arrive, so a wrong order shows up in the comparison.
            testing::pumpUntil ([&page] { return page.events.contains ("closed"); });

            expectEquals (page.events.joinIntoString (","),
                          juce::String ("show,hide,closed"),
                          "the closing function runs after the overlay is gone");
        }

        beginTest ("a message raised outside any target is still shown and its function still runs");
        {
            // Has no parent, so the search for a target ends with null and there is nothing to
            // dim. The box and its closing function must work without one.
            juce::Component loose;
            bool closed = false;
            AlertWindow::alert ({ "Note", "No page here.", "", "", "" }, &loose, &loose, [&closed] { closed = true; });

            auto* box = openBox();
            expect (box != nullptr);
            if (box != nullptr)
                press (*box, juce::KeyPress (juce::KeyPress::escapeKey));

            testing::pumpUntil ([&closed] { return closed; });
            expect (closed);
            // The list was not cleared for this case and still holds the "show" of the one before,
            // so it is the flag that decides here: the page must not be dimmed.
            expect (page.events.isEmpty() || ! page.events.contains ("show") || ! page.dimmed);
        }

        beginTest ("two open messages share one overlay");
        {
            page.events.clear();
            AlertWindow::alert ({ "First", "", "", "", "" }, &child, &child);
            AlertWindow::alert ({ "Second", "", "", "", "" }, &child, &child);
            expect (page.dimmed);

            // The second message was raised last and lies on top at index 0, which puts the first
            // at index 1. Closing the lower one while the upper stays open is the point of the
            // case.
            auto* first = openBox (1);
            expect (first != nullptr && first->getName() == "First");
            if (first != nullptr)
                press (*first, juce::KeyPress (juce::KeyPress::escapeKey));

            // Two shows came before this one hide. With a count the page would stay dimmed until
            // the second box closed; with a flag it is undimmed now.
            testing::pumpUntil ([&page] { return ! page.dimmed; });
            expect (! page.dimmed, "closing the first undims although the second is open");

            auto* second = openBox();
            expect (second != nullptr && second->getName() == "Second");
            if (second != nullptr)
                press (*second, juce::KeyPress (juce::KeyPress::escapeKey));

            // The second box must be gone before the next case starts, or openBox would still find
            // it there.
            testing::pumpUntil ([] { return openBox() == nullptr; });
        }

        beginTest ("a confirmation returns 1 for its first button and 0 for its second, dimmed meanwhile");
        {
            // "Remove" and "Keep" start with different letters, so both buttons have a letter key
            // beside Return and Escape. Here K and Escape both mean 0; a choice keeps the two
            // apart.
            const KeyAnswer cases[] = {
                { juce::KeyPress (juce::KeyPress::returnKey), 1 },
                { juce::KeyPress (juce::KeyPress::escapeKey), 0 },
                { juce::KeyPress ('r', 0, 'r'), 1 },
                { juce::KeyPress ('k', 0, 'k'), 0 },
            };

            for (auto& c : cases)
            {
                const auto result = answerBlocking (
                    [&] {
                        return AlertWindow::confirm (
                            { "Remove?", "Remove the file?", "Remove", "Keep", "" }, &child, &child);
                    },
                    [&] (AlertBox& box)
                    {
                        // Runs inside the modal loop, before confirm has returned, so it sees the
                        // page as it is while the question is open.
                        expect (page.dimmed);
                        expectEquals (textsLeftToRight (box).joinIntoString ("|"), juce::String ("Keep|Remove"));
                        press (box, c.key);
                    });

                expectEquals (result, c.expected, c.key.getTextDescription());
                // No messages are pumped between the return of the call and this line: a blocking
                // question has to undim its target before it hands back the answer.
                expect (! page.dimmed);
            }
        }

        beginTest ("a confirmation whose texts start alike has no letter key for its second button");
        {
            const auto result = answerBlocking (
                [&] {
                    return AlertWindow::confirm ({ "Delete?", "", "Delete", "Don't", "" }, &child, &child);
                },
                [&] (AlertBox& box)
                {
                    auto slots = box.getButtonsInSlotOrder();
                    // Both texts begin with D, and one key cannot answer two ways, so the letter
                    // goes to the first button alone. The second keeps Escape, so the question can
                    // still be declined from the keyboard.
                    expect (slots[0]->isRegisteredForShortcut (juce::KeyPress ('d', 0, 'd')));
                    expect (! slots[1]->isRegisteredForShortcut (juce::KeyPress ('d', 0, 'd')));
                    expect (slots[1]->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey)));
                    press (box, juce::KeyPress (juce::KeyPress::escapeKey));
                });

            expectEquals (result, 0);
        }

        beginTest ("a choice tells its second button from Escape: 1, 2, and 0 for closing");
        {
            // Both answers act, so each needs a value of its own: K gives 2 for "Keep", while
            // Escape gives 0 for no answer at all. A caller must test for 2 and not take
            // everything other than 1 as the second button.
            const KeyAnswer cases[] = {
                { juce::KeyPress (juce::KeyPress::returnKey), 1 },
                { juce::KeyPress ('r', 0, 'r'), 1 },
                { juce::KeyPress ('k', 0, 'k'), 2 },
                { juce::KeyPress (juce::KeyPress::escapeKey), 0 },
            };

            for (auto& c : cases)
            {
                const auto result = answerBlocking (
                    [&] {
                        return AlertWindow::choose (
                            { "Missing", "Return or keep?", "Return", "Keep", "" }, &child, &child);
                    },
                    [&] (AlertBox& box)
                    {
                        expect (page.dimmed);
                        expectEquals (textsLeftToRight (box).joinIntoString ("|"), juce::String ("Keep|Return"));
                        press (box, c.key);
                    });

                expectEquals (result, c.expected, c.key.getTextDescription());
                expect (! page.dimmed);
            }

            // A click on the second slot must give the same 2 as its letter key, so that mouse and
            // keyboard agree.
            const auto clicked = answerBlocking (
                [&] {
                    return AlertWindow::choose ({ "Missing", "Return or keep?", "Return", "Keep", "" }, &child, &child);
                },
                [&] (AlertBox& box) { box.getButtonsInSlotOrder()[1]->triggerClick(); });
            expectEquals (clicked, 2);
        }

        beginTest ("an irreversible action is taken only by a click on its button; Cancel is the default");
        {
            // Shared by the key and click checks below, so that they all put the same question.
            // The record names the action first and the harmless answer second, as the other
            // questions do; the box swaps their slots.
            auto ask = [&] {
                return AlertWindow::confirmIrreversible (
                    { "Delete Song", "Delete it?", "Delete", "Cancel", "" }, &child, &child);
            };

            // Return goes to the default button and Escape closes the box, both with 0. D is the
            // first letter of "Delete", which would be a shortcut in the other questions and must
            // not be one here.
            for (auto key : { juce::KeyPress (juce::KeyPress::returnKey),
                              juce::KeyPress (juce::KeyPress::escapeKey),
                              juce::KeyPress ('d', 0, 'd') })
            {
                const auto result = answerBlocking (
                    ask,
                    [&] (AlertBox& box)
                    {
                        expect (page.dimmed);
                        // Slot 0 is the rightmost button, so "Cancel" holds it although it is the
                        // second text of the record. The accent colour tested next marks the same
                        // button as the default.
                        expectEquals (textsLeftToRight (box).joinIntoString ("|"), juce::String ("Delete|Cancel"));
                        expect (box.getButtonsInSlotOrder()[0]->findColour (juce::TextButton::buttonColourId)
                                == theme::accentColour);
                        // A letter is no answer here: the box stays until Escape.
                        if (! press (box, key))
                            press (box, juce::KeyPress (juce::KeyPress::escapeKey));
                    });
                // For D the press must be refused, after which Escape gives the 0. Were D a
                // shortcut of "Delete", the press would be taken, Escape would not be sent and the
                // result would be 1.
                expectEquals (result, 0, key.getTextDescription());
                expect (! page.dimmed);
            }

            // Slot 0 is "Cancel" here and slot 1 is "Delete", the reverse of the record. The two
            // clicks prove that the values moved with the buttons: slot 0 gives 0 and slot 1 gives
            // 1.
            expectEquals (answerBlocking (ask, [&] (AlertBox& box) { box.getButtonsInSlotOrder()[0]->triggerClick(); }),
                          0,
                          "Cancel");
            expectEquals (answerBlocking (ask, [&] (AlertBox& box) { box.getButtonsInSlotOrder()[1]->triggerClick(); }),
                          1,
                          "Delete");
        }

        beginTest ("through the window, Return takes the default button and Escape the safe answer, focus as it opens");
        {
            using Ask = std::function<int()>;
            // Each row holds a label, the question, and the results due for Return and for Escape.
            // The third row has 0 twice because its default button is the one that declines.
            const std::tuple<const char*, Ask, int, int> cases[] = {
                { "confirm",
                  [&] {
                      return AlertWindow::confirm ({ "Go on?", "Sure?", "Continue", "Go Back", "" }, &child, &child);
                  },
                  1,
                  0 },
                { "choose",
                  [&] {
                      return AlertWindow::choose (
                          { "Missing", "Return or keep?", "Return", "Keep", "" }, &child, &child);
                  },
                  1,
                  0 },
                { "irreversible",
                  [&] {
                      return AlertWindow::confirmIrreversible (
                          { "Delete Song", "Delete it?", "Delete", "Cancel", "" }, &child, &child);
                  },
                  0,
                  0 },
            };

            for (auto& [label, ask, onReturn, onEscape] : cases)
            {
                for (auto [key, expected] : { std::pair (juce::KeyPress::returnKey, onReturn),
                                              std::pair (juce::KeyPress::escapeKey, onEscape) })
                {
                    // The key is copied into the lambda under a new name because C++17 does not
                    // let a lambda capture a structured binding by its own name.
                    const auto result = answerBlocking (ask,
                                                        [&, k = key] (AlertBox& box)
                                                        {
                                                            // The window offers the key to the focused component
                                                            // first and then to its parents. A focused button
                                                            // takes Return for itself, so focus on the wrong
                                                            // button as the box opens would change the result
                                                            // here, though not in the cases that call the box
                                                            // directly.
                                                            if (auto* peer = box.getPeer())
                                                                peer->handleKeyPress (juce::KeyPress (k));
                                                            else
                                                                expect (false, "the box has no window");
                                                        });
                    expectEquals (
                        result, expected, juce::String (label) + " " + juce::KeyPress (key).getTextDescription());
                }
            }
        }

        beginTest ("a box made without buttons (a progress window that cannot be cancelled) shows none, and "
                   "neither Return nor Escape closes it");
        {
            // The count of 0 decides, not the texts: "Cancel" is passed and must still produce no
            // button. The caller owns the box, hence the unique_ptr.
            std::unique_ptr<juce::AlertWindow> box (theme.createAlertWindow (
                "Loading...", {}, "Cancel", {}, {}, juce::MessageBoxIconType::NoIcon, 0, &child));
            auto* styled = dynamic_cast<AlertBox*> (box.get());
            expect (styled != nullptr);
            expectEquals (box->getNumButtons(), 0);
            // Counts the buttons among the children as well, since the framework's own count would
            // not reveal one that had been added to the box by another way.
            int found = 0;
            for (auto* c : box->getChildren())
                found += dynamic_cast<juce::Button*> (c) != nullptr ? 1 : 0;
            expectEquals (found, 0, "no button among the children");

            // Does not block, unlike the questions above, so the test goes on while the box is
            // modal. The box is not deleted on dismissal either; the unique_ptr remains its owner.
            box->enterModalState (true);
            testing::pumpFor (50);
            for (auto key : { juce::KeyPress::returnKey, juce::KeyPress::escapeKey })
            {
                if (auto* peer = box->getPeer())
                    peer->handleKeyPress (juce::KeyPress (key));
                else
                    press (*box, juce::KeyPress (key));
                // A close set off by the key would take effect in a later message. Without this
                // pause the box would still count as modal on the next line whatever the key had
                // done.
                testing::pumpFor (50);
                expect (box->isCurrentlyModal(), juce::KeyPress (key).getTextDescription() + " left it open");
            }
            // No key ends this box, so the code that opened it has to, just as a progress window
            // is closed by the work it reports on.
            box->exitModalState (0);
            testing::pumpFor (20);

            // The same arguments but for the count, 1 instead of 0: this shows that the number
            // alone made the difference.
            std::unique_ptr<juce::AlertWindow> cancellable (theme.createAlertWindow (
                "Loading...", {}, "Cancel", {}, {}, juce::MessageBoxIconType::NoIcon, 1, &child));
            expectEquals (cancellable->getNumButtons(), 1, "one made with its button keeps it");
        }

        beginTest ("the save prompt has its own three buttons, right to left Save, Don't Save, Cancel");
        {
            // The letters come from the prompt's fixed texts "Save" and "Don't Save". Y or N would
            // match nothing, because the "Yes" and "No" in the record below are ignored.
            const KeyAnswer cases[] = {
                { juce::KeyPress ('s', 0, 's'), 1 },
                { juce::KeyPress ('d', 0, 'd'), 2 },
                { juce::KeyPress (juce::KeyPress::escapeKey), 0 },
            };

            for (auto& c : cases)
            {
                const auto result = answerBlocking (
                    [&]
                    {
                        return AlertWindow::promptToSave (
                            { "Unsaved changes", "Save changes to this file?", "Yes", "No", "" }, &page, &page);
                    },
                    [&] (AlertBox& box)
                    {
                        expect (page.dimmed);
                        expectEquals (textsLeftToRight (box).joinIntoString ("|"),
                                      juce::String ("Cancel|Don't Save|Save"));
                        press (box, c.key);
                    });

                expectEquals (result, c.expected, c.key.getTextDescription());
                expect (! page.dimmed);
            }
        }

        beginTest ("the buttons sit in the lower right corner, the first accent-filled, 10 pixels apart");
        {
            answerBlocking (
                [&] {
                    // A null target is allowed: the prompt is then shown with nothing dimmed. This
                    // case is about positions and colours only.
                    return AlertWindow::promptToSave (
                        { "Unsaved changes", "Save changes?", "", "", "" }, nullptr, &page);
                },
                [&] (AlertBox& box)
                {
                    auto slots = box.getButtonsInSlotOrder();
                    expectEquals (slots.size(), 3);

                    // The row is built from the right edge inwards. In a box 400 wide, slot 0 ends
                    // at 375; if it is 100 wide it starts at 275, and slot 1 then ends at 265. All
                    // buttons stand on the same line, 25 above the bottom edge.
                    expectEquals (slots[0]->getRight(), box.getWidth() - 25);
                    for (auto* b : slots)
                    {
                        expectEquals (b->getBottom(), box.getHeight() - 25);
                        expectEquals (b->getHeight(), 40);
                    }
                    expectEquals (slots[1]->getRight(), slots[0]->getX() - 10);
                    expectEquals (slots[2]->getRight(), slots[1]->getX() - 10);

                    // The first slot has white text on the accent colour and the others have the
                    // reverse, accent text on white. That contrast is how the user recognises the
                    // default button.
                    expect (slots[0]->findColour (juce::TextButton::buttonColourId) == theme::accentColour);
                    expect (slots[0]->findColour (juce::TextButton::textColourOffId) == juce::Colours::white);
                    expect (slots[1]->findColour (juce::TextButton::buttonColourId) == juce::Colours::white);
                    expect (slots[2]->findColour (juce::TextButton::textColourOffId) == theme::accentColour);

                    // Button captions use the alert rule of the light theme.
                    auto font = theme.getTextButtonFont (*slots[0], 40);
                    expectEquals (font.getTypefacePtr()->getName(), juce::String ("Roboto"));
                    expectEquals (font.getHeight(), 18.0f);

                    // A change of look-and-feel makes the framework lay the box out again.
                    box.sendLookAndFeelChange();
                    // The width is read afresh because the new layout may have changed it. Nothing
                    // is pumped in between, so the buttons must be back in their corner by the
                    // time the look-and-feel call returns.
                    expectEquals (slots[0]->getRight(), box.getWidth() - 25);

                    press (box, juce::KeyPress (juce::KeyPress::escapeKey));
                });
        }

        beginTest ("dragging an alert box does not move it");
        // The second pass guards the first: it proves that these made-up mouse events do move a
        // box that may be dragged, so a box that stays put does so because of its setting.
        for (auto draggable : { false, true })
        {
            answerBlocking (
                [&] {
                    return AlertWindow::confirm ({ "Drag", "me", "", "", "" }, &child, &child);
                },
                [&] (AlertBox& box)
                {
                    box.setDraggable (draggable);
                    const auto before = box.getBounds();
                    auto source = juce::Desktop::getInstance().getMainMouseSource();
                    const auto now = juce::Time::getCurrentTime();

                    // Builds events that share a press position of (20, 20) and differ in where
                    // the mouse is now. The drag below, to (90, 70), therefore stands for a
                    // movement of 70 to the right and 50 down.
                    auto event = [&] (juce::Point<float> position)
                    {
                        return juce::MouseEvent (source,
                                                 position,
                                                 {},
                                                 1.0f,
                                                 0.0f,
                                                 0.0f,
                                                 0.0f,
                                                 0.0f,
                                                 &box,
                                                 &box,
                                                 now,
                                                 { 20.0f, 20.0f },
                                                 now,
                                                 1,
                                                 false);
                    };

                    // Called through Component because AlertBox declares its mouse handlers
                    // protected. The press has to come first, as a drag is measured from the point
                    // where it began.
                    static_cast<juce::Component&> (box).mouseDown (event ({ 20.0f, 20.0f }));
                    static_cast<juce::Component&> (box).mouseDrag (event ({ 90.0f, 70.0f }));

                    // One condition serves both passes: with dragging off, "unchanged" must be
                    // true, and with dragging on it must be false.
                    expect ((box.getBounds() == before) != draggable,
                            draggable ? "a draggable box moves" : "the box stays put");
                    press (box, juce::KeyPress (juce::KeyPress::escapeKey));
                });
        }

        beginTest ("a box whose window comes up at an earlier size of its layout takes its own size back");
        {
            // Under a window manager the window can settle at a size the box had on its way to
            // its layout (before its buttons, before its margins), cutting off the button row.
            AlertWindow::browserLaunchFailureAlert ("Visit the site in your Internet browser", &page, &page);
            auto* box = openBox();
            auto* peer = box != nullptr ? box->getPeer() : nullptr;
            expect (peer != nullptr, "the box has a window of its own");

            if (peer != nullptr)
            {
                // The size and position the box must return to, read before the window is
                // disturbed. Both passes of the loop compare with this same rectangle.
                const auto laidOut = box->getBounds();

                // Each step of the layout keeps the box's centre.
                for (const auto earlier :
                     { laidOut.reduced (25),
                       laidOut.withSizeKeepingCentre (laidOut.getWidth() - 50, laidOut.getHeight() - 110) })
                {
                    // Resizes the native window beneath the box, as a window manager would,
                    // instead of asking the box. For a layout of 400 by 200 the two passes impose
                    // 350 by 150 and 350 by 90.
                    peer->setBounds (earlier, false);
                    // Makes sure that the wrong size really reached the box. Otherwise the wait
                    // below would end at once and the case would pass without having tested
                    // anything.
                    expect (box->getBounds() != laidOut, "the window imposed " + earlier.toString());
                    testing::pumpUntil ([&] { return box->getBounds() == laidOut; });
                    // Compared as text so that a failure prints both rectangles.
                    expectEquals (box->getBounds().toString(), laidOut.toString());
                }

                const auto buttons = box->getButtonsInSlotOrder();
                expect (buttons.size() == 1 && buttons[0]->getButtonText() == "OK"
                            && box->getLocalBounds().reduced (10).contains (buttons[0]->getBounds()),
                        "OK lies inside the box");
                press (*box, juce::KeyPress (juce::KeyPress::escapeKey));
            }

            testing::pumpUntil ([] { return openBox() == nullptr; });
        }

        beginTest ("a box given a bar, a field or a new message after it was made grows to hold it, buttons "
                   "in the corner");
        {
            // A progress window adds its bar and its message once the box is made; each of those
            // makes the framework lay the box out again, after the box's own layout.
            double progress = -1.0;
            // Lives outside the loops because the box does not take ownership of a custom
            // component: it must outlast each box it is put into, and it is used again for the
            // next one. The progress value is likewise read by the bar for as long as the bar
            // exists.
            juce::TextEditor extra;
            extra.setSize (260, 24);

            struct Addition
            {
                const char* label;
                std::function<void (juce::AlertWindow&)> add;
            };

            // Five ways of changing a finished box. The second makes two changes in a row, so the
            // box has to be right after both of them and not only after the first.
            const Addition additions[] = {
                { "a bar", [&] (juce::AlertWindow& box) { box.addProgressBarComponent (progress); } },
                { "a bar, then its message",
                  [&] (juce::AlertWindow& box)
                  {
                      box.addProgressBarComponent (progress);
                      box.setMessage ("big.rin");
                  } },
                { "a longer message",
                  [&] (juce::AlertWindow& box)
                  {
                      box.setMessage ("A message of several lines, long enough that the framework makes the box "
                                      "taller and wider than it was made for its title alone.");
                  } },
                { "a field", [&] (juce::AlertWindow& box) { box.addTextEditor ("name", "text"); } },
                { "a component", [&] (juce::AlertWindow& box) { box.addCustomComponent (&extra); } },
            };

            // Without a button the box has no row to keep clear, and the checks on buttons pass
            // over nothing; the check that the parts lie inside the box counts in both passes.
            for (const auto buttons : { 0, 1 })
            {
                for (const auto& addition : additions)
                {
                    const auto label = juce::String (addition.label) + ", " + juce::String (buttons) + " buttons";
                    std::unique_ptr<juce::AlertWindow> made (theme.createAlertWindow (
                        "Opening RIN File...", {}, "Cancel", {}, {}, juce::MessageBoxIconType::NoIcon, buttons, &page));
                    auto* box = dynamic_cast<AlertBox*> (made.get());
                    expect (box != nullptr, label);
                    if (box == nullptr)
                        continue;

                    addition.add (*box);
                    box->enterModalState (true);
                    // The box puts off its new layout until the call that changed it has returned,
                    // so messages must run before the positions mean anything.
                    testing::pumpFor (100);

                    const auto inside = box->getLocalBounds().reduced (10);
                    // What the user sees and uses (the framework's unseen label for screen readers
                    // spans the whole box).
                    const auto shown = [&] (juce::Component* part)
                    {
                        // Chosen by type, with the custom component recognised by its address. A
                        // new kind of addition has to be listed here, or its position goes
                        // unchecked.
                        return part->isVisible()
                               && (dynamic_cast<juce::Button*> (part) != nullptr
                                   || dynamic_cast<juce::ProgressBar*> (part) != nullptr
                                   || dynamic_cast<juce::TextEditor*> (part) != nullptr || part == &extra);
                    };

                    for (auto* part : box->getChildren())
                        if (shown (part))
                            expect (inside.contains (part->getBounds()),
                                    label + ": " + part->getName() + " " + part->getBounds().toString()
                                        + " lies outside " + inside.toString());

                    for (auto* button : box->getButtonsInSlotOrder())
                        expectEquals (button->getBottom(), box->getHeight() - 25, label + ": button row at the bottom");

                    // The bar lies above the buttons, never under them.
                    for (auto* part : box->getChildren())
                        if (dynamic_cast<juce::ProgressBar*> (part) != nullptr)
                            for (auto* button : box->getButtonsInSlotOrder())
                                expect (part->getBottom() <= button->getY(), label + ": the bar clears the button");

                    box->exitModalState (0);
                    // The box is destroyed while the progress value and the custom component still
                    // exist. The pumping that follows delivers what is still queued after the box
                    // has gone.
                    made.reset();
                    testing::pumpFor (20);
                }
            }

            extra.setVisible (false);
        }

        beginTest ("the browser failure alert reads its fixed title");
        {
            AlertWindow::browserLaunchFailureAlert ("Visit the site in your Internet browser", &page, &page);
            auto* box = openBox();
            // The title, which a box also bears as its component name, is fixed by the function;
            // the text passed in is the message.
            expect (box != nullptr && box->getName() == "Could not open Internet browser");
            if (box != nullptr)
                press (*box, juce::KeyPress (juce::KeyPress::escapeKey));
            testing::pumpUntil ([] { return openBox() == nullptr; });
        }

        beginTest ("a box never extends past its window: a long message scrolls, the buttons stay on screen");
        {
            // The program's window at its smallest, and the list of files a failed load names.
            juce::Component window;
            window.setBounds (0, 0, 850, 490);
            window.addToDesktop (0);
            juce::String paths;
            for (int i = 0; i < 20; ++i)
                paths << "/home/dana/Music/Sessions/2026/December/A Very Long Folder Name/track-" << i << ".rin\n";
            // With no space in 400 characters there is nowhere to break between words, so this
            // message presses on the width of the box where the twenty lines press on its height.
            const auto wide = "A line without a break: " + juce::String::repeatedString ("x", 400);

            const std::pair<const char*, juce::String> messages[] = { { "twenty lines", paths },
                                                                      { "one wide line", wide },
                                                                      { "a short message", "a.rin" } };

            for (const auto& [what, message] : messages)
            {
                AlertWindow::alert ({ "Some files could not be read", message, "", "", "" }, &window, &window);
                auto* box = openBox();
                expect (box != nullptr);
                if (box == nullptr)
                    continue;

                // Both are taken in screen coordinates because the box has a window of its own and
                // is not a child of this one; their local bounds would have no common origin.
                const auto inside = window.getScreenBounds();
                expect (inside.contains (box->getScreenBounds()),
                        juce::String (what) + ": " + box->getScreenBounds().toString() + " in " + inside.toString());

                for (auto* button : box->getButtonsInSlotOrder())
                    expect (box->getLocalBounds().contains (button->getBounds()), what);

                auto* text = box->getScrollingMessage();

                // The short message is the control: the scrolling text must appear when it is
                // needed and not otherwise, so here null is the right result.
                if (message == "a.rin")
                {
                    expect (text == nullptr, "a message that fits is drawn as always");
                }
                else if (text != nullptr)
                {
                    // Moving the message into the scrolling text must not shorten it or alter its
                    // line breaks, since the list of files is what the user needs to read.
                    expectEquals (text->getText(), message, "the whole message is kept");
                    expect (box->getLocalBounds().contains (text->getBounds()));
                    expect (text->getBottom() <= box->getButtonsInSlotOrder()[0]->getY(), "above the buttons");
                    expect (text->getHeight() > 40, what);

                    // Asked only of the list: it is known to be taller than its field, whereas the
                    // wide line may fit in height once it has been wrapped.
                    if (message == paths)
                        expect (text->getTextHeight() > text->getHeight(), "the twenty lines scroll");
                }
                else
                {
                    expect (false, juce::String (what) + ": no scrolling text");
                }

                press (*box, juce::KeyPress (juce::KeyPress::returnKey));
                // The next pass opens another box and takes the topmost one, so this one must be
                // gone first.
                testing::pumpUntil ([] { return openBox() == nullptr; });
            }

            window.removeFromDesktop();
        }

        page.removeFromDesktop();
        // The default refers to a theme that is local to this function. It has to be given up
        // before the function ends, or components made later would use a look-and-feel that no
        // longer exists.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }
};

// Constructing the object is what registers the test: juce::UnitTest adds itself to the list that
// a runner goes through. Nothing else refers to this variable.
static AlertWindowTest alertWindowTest;
} // namespace brvn
