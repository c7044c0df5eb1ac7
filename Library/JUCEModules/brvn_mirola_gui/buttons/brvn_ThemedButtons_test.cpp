/*
 * Checks the themed buttons' layout, painting and click behaviour without putting them on screen.
 * State set through setToggleState and setState is checked straight away, while a click from
 * triggerClick is a posted message and takes effect after pump has run the message loop. Dot
 * colours are checked by painting a button into an image with render and sampling one pixel. The
 * test blocks build their own buttons, so no toggle state or dot flag carries over from one block
 * to the next.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
class ThemedButtonsTest final : public juce::UnitTest
{
public:
    ThemedButtonsTest() : juce::UnitTest ("Themed buttons and notification dot", "brvn_mirola_gui") {}

    // Paints the component and its children into a cleared image of the component's own size, so
    // the caller must give it a size first. Unpainted pixels stay transparent.
    static juce::Image render (juce::Component& c)
    {
        juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (image);
        c.paintEntireComponent (g, false);
        return image;
    }

    // Accepts channels less than 8 away from the accent: red 126 to 140, green 0 to 7, blue 202 to
    // 216. Alpha is not looked at, but an unpainted pixel still fails because its red reads 0.
    static bool isAccent (juce::Colour c)
    {
        return std::abs ((int) c.getRed() - 0x85) < 8 && c.getGreen() < 8 && std::abs ((int) c.getBlue() - 0xd1) < 8;
    }

    // triggerClick posts a message instead of clicking at once, so a toggle state read before this
    // call would still be the old one.
    static void pump() { brvn::testing::pumpFor (30); }

    void runTest() override
    {
        beginTest ("a menu toggle button lays out its bar, its caption and the room for the dot");
        {
            LightMenuToggleButton button ("Recordings");
            button.setSize (200, 40);

            // One pixel stays free above and below, so a height of 40 leaves 38. The bar ends at x
            // = 10 and the caption starts at x = 25, which leaves room for the dot at 12 to 22.
            expect (button.selectionOverlay->getBounds() == juce::Rectangle<int> (0, 1, 10, 38),
                    button.selectionOverlay->getBounds().toString());
            expect (button.label->getBounds() == juce::Rectangle<int> (25, 1, 175, 38),
                    button.label->getBounds().toString());
            // Both start as true so that the check passes only if the label itself reports false
            // for them.
            bool selfClicks = true, childClicks = true;
            button.label->getInterceptsMouseClicks (selfClicks, childClicks);
            expect (! selfClicks && ! childClicks, "the caption lets clicks through");

            // Under the light theme the caption is Montserrat SemiBold 20.
            const auto font = button.getLookAndFeel().getLabelFont (*button.label);
            expectEquals (font.getTypefacePtr()->getStyle(), juce::String ("SemiBold"));
            expectEquals (font.getHeight(), 20.0f);
        }

        beginTest ("the dot's rectangle");
        {
            // The dot is 10 by 10 and centred vertically: height 40 gives y = 15, and height 41
            // gives 15.5, expected as 16. Its x is 12 where there is room, 7 in a width of 20, and
            // stops at 0 when the button is narrower than the dot.
            const std::tuple<int, int, juce::Rectangle<float>> cases[] = {
                { 200, 40, { 12.0f, 15.0f, 10.0f, 10.0f } },
                { 30, 41, { 12.0f, 16.0f, 10.0f, 10.0f } },
                { 20, 40, { 7.0f, 15.0f, 10.0f, 10.0f } },
                { 4, 40, { 0.0f, 15.0f, 10.0f, 10.0f } },
            };

            // Comparing floats exactly works here because the expected values are whole numbers.
            for (auto& [w, h, expected] : cases)
                expect (notificationDot::boundsFor (w, h) == expected, juce::String (w) + "x" + juce::String (h));
        }

        beginTest ("the toggle state alone shows the bar; hover and press do not");
        {
            LightMenuToggleButton button ("Menu");
            button.setSize (200, 40);
            expect (! button.selectionOverlay->isVisible());

            // No notification is sent and no messages are pumped before the next check, so the bar
            // has to follow the state itself and not a click callback.
            button.setToggleState (true, juce::dontSendNotification);
            expect (button.selectionOverlay->isVisible());
            button.setState (juce::Button::buttonOver);
            button.setState (juce::Button::buttonDown);
            expect (button.selectionOverlay->isVisible());

            // A press inside the bar's strip reaches the bar, not the button.
            button.setVisible (true);
            // A component starts out invisible and getComponentAt finds nothing in an invisible
            // one, hence the setVisible call before this. The point (5, 20) lies inside the bar,
            // which covers x 0 to 10 and y 1 to 39.
            expect (button.getComponentAt (5, 20) == button.selectionOverlay.get());

            button.setToggleState (false, juce::dontSendNotification);
            button.setState (juce::Button::buttonNormal);
            expect (! button.selectionOverlay->isVisible());

            LightToggleButton toggle ("Toggle");
            LightTextButton tab ("Tab");
            // Both types convert to LightMenuToggleButton, so they have the selection bar as a
            // member; what is checked is that it stays hidden when they are on.
            for (auto* b :
                 { static_cast<LightMenuToggleButton*> (&toggle), static_cast<LightMenuToggleButton*> (&tab) })
            {
                b->setSize (200, 40);
                b->setToggleState (true, juce::dontSendNotification);
                expect (! b->selectionOverlay->isVisible(), "never a bar");
            }
        }

        beginTest ("the dot shows in its colour on menu, tab and navigation buttons, never on a light toggle");
        {
            LightMenuToggleButton menu ("Menu");
            LightTextButton tab ("Tab");
            LightToggleButton toggle ("Toggle");
            DarkNavigationButton navigation ("Exports");

            // Holds references, so setting the flag through a case changes the button itself. The
            // flag is bound separately because juce::Button, the common type used here, has no
            // such member.
            struct Case
            {
                juce::Button& button;
                bool& flag;
                bool shows;
            };

            const Case cases[] = {
                { menu, menu.showNotificationDot, true },
                { tab, tab.showNotificationDot, true },
                { toggle, toggle.showNotificationDot, false },
                { navigation, navigation.showNotificationDot, true },
            };

            for (auto& c : cases)
            {
                c.button.setSize (200, 40);
                // The pixel (17, 20) is the dot's centre in a 200 by 40 button: 12 + 5 across and
                // 15 + 5 down. Edge smoothing does not reach it.
                expect (! isAccent (render (c.button).getPixelAt (17, 20)), "no dot before the flag is set");

                c.flag = true;
                // render paints afresh, so the new flag shows without a repaint or a message loop.
                // For the light toggle the comparison demands that the accent stays absent.
                expect (isAccent (render (c.button).getPixelAt (17, 20)) == c.shows, c.button.getName());
            }

            // The flags of both buttons are still on from the loop above, so only the colour has
            // to change. The centre pixel is solid, which allows an exact comparison.
            menu.setNotificationDotColour (juce::Colours::red);
            tab.setNotificationDotColour (juce::Colours::red);
            expect (render (menu).getPixelAt (17, 20) == juce::Colours::red);
            expect (render (tab).getPixelAt (17, 20) == juce::Colours::red);
        }

        beginTest ("clicks: a menu button toggles, a tab does not, a plain navigation button stays off");
        {
            LightMenuToggleButton menu ("Menu");
            LightTextButton tab ("Tab");
            DarkNavigationButton plain ("Plain", false);

            // The three clicks are queued together and a single pump delivers them.
            menu.triggerClick();
            tab.triggerClick();
            plain.triggerClick();
            pump();
            expect (menu.getToggleState());
            expect (! tab.getToggleState());
            expect (! plain.getToggleState());
            expectEquals (plain.getRadioGroupId(), 0);

            menu.triggerClick();
            pump();
            expect (! menu.getToggleState(), "clicked again it turns off");
        }

        beginTest ("navigation toggles form one radio group; the badge shows only on the selected one");
        {
            // JUCE applies a radio group among children of the same parent, so the two buttons
            // need this shared component to switch each other off. It is declared first, so the
            // buttons are destroyed before it.
            juce::Component bar;
            DarkNavigationButton credits ("Prepare Credits"), exports ("Exports", true, "Beta");
            bar.addAndMakeVisible (credits);
            bar.addAndMakeVisible (exports);
            credits.setBounds (0, 0, 250, 50);
            exports.setBounds (0, 50, 250, 50);
            expectEquals (exports.getRadioGroupId(), 2080);

            // The badge label exists from construction, because a badge text was given, but stays
            // hidden until the button is selected.
            expect (exports.badgeLabel != nullptr && ! exports.badgeLabel->isVisible());

            exports.triggerClick();
            pump();
            expect (exports.getToggleState());
            expect (exports.badgeLabel->isVisible());
            expect (exports.selectionOverlay->isVisible());

            // The text width is measured instead of written as a number, so the 15-pixel gap after
            // the caption is checked whatever the font's metrics are.
            const auto textWidth = exports.label->getTextWidth();
            expectEquals (exports.badgeLabel->getX(), exports.label->getX() + textWidth + 15);
            expectEquals (exports.badgeLabel->getY(), 1 + 5);
            expect (
                widgetTests::contrast (exports.badgeLabel->findColour (juce::Label::textColourId), theme_v2::mainMenuBg)
                    >= 4.5,
                "the badge reads on the menu");
            expect (exports.badgeLabel->findColour (juce::Label::textColourId) == theme::accentOnDark);
            const auto badgeFont = exports.getLookAndFeel().getLabelFont (*exports.badgeLabel);
            expectEquals (badgeFont.getHeight(), 12.0f);
            expectEquals (badgeFont.getTypefacePtr()->getStyle(), juce::String ("SemiBold"));
            // The badge and the caption get their fonts from the same look-and-feel, which
            // therefore has to tell the two labels apart: 12 for one, 20 for the other.
            expectEquals (exports.getLookAndFeel().getLabelFont (*exports.label).getHeight(), 20.0f);

            // Nothing touches the exports button here: the radio group switches it off, and its
            // badge has to disappear with the toggle state.
            credits.triggerClick();
            pump();
            expect (credits.getToggleState());
            expect (! exports.getToggleState(), "selecting one turns the other off");
            expect (! exports.badgeLabel->isVisible());
            expectEquals (credits.label->getText(), juce::String ("Prepare Credits"));
        }

        beginTest ("simulated mouse exit leaves a button alone only when asked and the pointer is over it");
        {
            DarkNavigationButton button ("Help");
            button.setSize (200, 40);
            // Fakes the hover, since no real mouse is over a button that is not on screen.
            button.setState (juce::Button::buttonOver);
            button.simulateMouseExit (false);
            expect (button.getState() == juce::Button::buttonNormal, "the pointer is elsewhere: the hover goes");
        }

        beginTest ("the light button and the grey text button fill themselves with their caption");
        {
            LightButton light ("Save");
            light.setSize (120, 30);
            // Unlike the menu button, which starts its caption at x = 25, these two give the
            // caption their whole area.
            expect (light.label->getBounds() == light.getLocalBounds());
            expect (light.getClickingTogglesState());
            expectEquals (light.getLookAndFeel().getLabelFont (*light.label).getHeight(), 18.0f);
            expect (light.label->findColour (juce::Label::textColourId) == theme_v2::subMenuFgActive);

            LightGreyTextButton grey;
            grey.setSize (120, 30);
            expect (grey.label->getText().isEmpty());
            expect (grey.label->getBounds() == grey.getLocalBounds());
            expect (grey.label->findColour (juce::Label::textColourId) == theme::lightGreyText);
            // Colours compare by all four channels, so transparentBlack would not pass even though
            // it looks the same.
            expect (grey.findColour (juce::TextButton::buttonColourId) == juce::Colours::transparentWhite);
        }
    }
};

// Constructing the object adds it to JUCE's list of unit tests, which is how a runner finds it.
static ThemedButtonsTest themedButtonsTest;
} // namespace brvn
