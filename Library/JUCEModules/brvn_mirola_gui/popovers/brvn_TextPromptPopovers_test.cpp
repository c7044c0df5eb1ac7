/*
 * Checks both prompts through their public parts: layout, the rule behind OK, keyboard handling
 * and painting. Layout and painting use a plain component as parent, while the focus test needs a
 * real test window. Text changes and clicks arrive as queued messages, so the tests pump the
 * message loop before they look at the result.
 */
namespace brvn
{
class TextPromptPopoversTest final : public juce::UnitTest
{
public:
    TextPromptPopoversTest() : juce::UnitTest ("Text prompt popovers", "brvn_mirola_gui") {}

    void runTest() override
    {
        using widgetTests::pump;

        beginTest ("the URL prompt: panel, editor and buttons");
        {
            juce::Component window;
            window.setSize (1000, 700);
            ParticipantURLPopover popover;
            popover.showOver (&window);

            expectEquals (popover.getTitle(), juce::String ("Enter Mirola URL"));
            // The panel is centred in the window: (1000 - 450) / 2 = 275 and (700 - 250) / 2 =
            // 225.
            expect (popover.getPanelBounds() == juce::Rectangle<int> (275, 225, 450, 250),
                    popover.getPanelBounds().toString());
            // The centre is (500, 350). Half of the height 35 is 17 in whole numbers, so the top
            // is 350 - 17 = 333.
            expect (popover.editor->getBounds() == juce::Rectangle<int> (350, 333, 300, 35),
                    popover.editor->getBounds().toString());
            // The button row runs from x = 340 to 660, so OK, 100 wide, starts at 560 and Cancel
            // at 340.
            expect (popover.okButton->getBounds() == juce::Rectangle<int> (560, 400, 100, 40),
                    popover.okButton->getBounds().toString());
            expect (popover.cancelButton->getBounds() == juce::Rectangle<int> (340, 400, 120, 40),
                    popover.cancelButton->getBounds().toString());
            expect (! popover.okButton->isEnabled());
            expectEquals (popover.okButton->getButtonText(), juce::String ("OK"));
            expect (popover.cancelButton->outlineColour == theme::accentColour);
            expect (popover.editor->getBorder() == juce::BorderSize<int> (4));

            ProfilePopover profile;
            profile.showOver (&window);
            expectEquals (profile.getTitle(), juce::String ("Enter Profile Name"));
            expectEquals (profile.getPanelBounds().getWidth(), 400);
            expectEquals (profile.editor->getWidth(), 250);
        }

        beginTest ("the URL prompt enables OK for a web address on the service's site only");
        {
            // Fixes the service addresses for this block, so the expected domain doesn't depend on
            // the settings of the machine.
            ServiceSettings::ScopedOverride settings (
                "https://app.mirola.com/", "https://files.mirola.com/", "https://split.mirola.com/");
            expectEquals (ParticipantURLPopover::getServiceDomain(), juce::String ("app.mirola.com"));

            // The blank and the "@" fail the web address check although the domain is there. The
            // upper-case and foreign hosts pass that check and fail the case-sensitive search for
            // the domain.
            const std::pair<const char*, bool> cases[] = {
                { "https://app.mirola.com/professionals/ab12", true },
                { "http://app.mirola.com/p/ab12", true },
                { "app.mirola.com/p/ab12", true },
                { "app.mirola.com/p/a b", false },
                { "me@app.mirola.com", false },
                { "https://APP.MIROLA.COM/p/ab12", false },
                { "https://elsewhere.com/p/ab12", false },
                { "", false },
            };

            ParticipantURLPopover popover;
            for (auto& [text, accepted] : cases)
            {
                popover.editor->setText (text, true);
                // The editor posts its change message, so the button still shows the previous
                // case's state until the loop has run.
                pump();
                expect (popover.okButton->isEnabled() == accepted, text);
            }
        }

        beginTest ("the profile prompt: any text enables OK; Return clicks OK only when enabled; Escape cancels");
        {
            // This prompt takes the focus only when it is really showing, so the window has to be
            // shown before the popover is put over it.
            widgetTests::TestWindow window (600, 400);
            ProfilePopover popover;
            int oks = 0, cancels = 0;
            popover.okButton->onClick = [&] { ++oks; };
            popover.cancelButton->onClick = [&] { ++cancels; };
            window.show();
            popover.showOver (&window);
            pump();
            expect (popover.editor->hasKeyboardFocus (true), "the editor takes the focus when shown");

            // Return is turned into a click on OK, which is still disabled, so the count must stay
            // at 0.
            window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            pump();
            expectEquals (oks, 0, "Return with an empty name does nothing");

            window.typeKeys (" ");
            expect (popover.okButton->isEnabled(), "a single blank is a name");
            window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            pump();
            expectEquals (oks, 1);

            window.pressKey (juce::KeyPress (juce::KeyPress::escapeKey));
            pump();
            expectEquals (cancels, 1);

            // Pre-filling the editor enables OK through the same hook.
            ProfilePopover prefilled;
            // This popover has no parent and is never shown: the rule works without either.
            prefilled.editor->setText ("Session Drummer", true);
            pump();
            expect (prefilled.okButton->isEnabled());
        }

        beginTest ("the popover dims the window and frames itself");
        {
            juce::Component window;
            window.setSize (600, 400);
            ProfilePopover popover;
            popover.showOver (&window);

            // The image starts fully transparent, so the alpha read below comes from the popover's
            // own painting.
            juce::Image image (juce::Image::ARGB, 600, 400, true);
            {
                juce::Graphics g (image);
                popover.paintEntireComponent (g, false);
            }
            // x = 0 lies on the one-pixel frame. The panel spans x = 100 to 500, so x = 20 shows
            // the dimming alone, with alpha 0xd9, or 217 of 255.
            expect (image.getPixelAt (0, 200) == theme::darkGreyBackground, image.getPixelAt (0, 200).toString());
            expectEquals ((int) image.getPixelAt (20, 200).getAlpha(), 0xd9);
        }
    }
};

// Constructing a juce::UnitTest adds it to the global list of tests, so this object is all the
// registration needed.
static TextPromptPopoversTest textPromptPopoversTest;
} // namespace brvn
