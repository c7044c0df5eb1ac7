/*
 * Checks the SVG and coloured buttons without opening a window. Images are compared by drawing
 * them into small bitmaps and reading single pixels, colours by asking the button for its colour
 * ids. Focus handlers are called by hand, with a counting parent to show what was passed on. Only
 * the click test needs the message loop to run.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
class ColouredButtonTest final : public juce::UnitTest
{
public:
    ColouredButtonTest() : juce::UnitTest ("Coloured and SVG buttons", "brvn_gui") {}

    // A 10 by 10 picture filled with one colour, so a pixel inside it tells which text it was made
    // from.
    static juce::String square (const char* colour)
    {
        return juce::String (
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
                   "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"")
               + colour + "\"/></svg>";
    }

    // Draws into a clear image of the SVG's own size and samples the middle. A null drawable gives
    // transparent black, which equals none of the opaque colours expected here, so a missing image
    // fails the check instead of crashing.
    static juce::Colour centreOf (juce::Drawable* drawable)
    {
        if (drawable == nullptr)
            return {};

        juce::Image image (juce::Image::ARGB, 10, 10, true);
        juce::Graphics g (image);
        drawable->draw (g, 1.0f);
        return image.getPixelAt (5, 5);
    }

    // Counts the focus calls that reach a parent, so that a call passed on twice would show as
    // well as one not passed on.
    struct FocusRecorder : public juce::Component
    {
        void focusGained (FocusChangeType) override { ++gained; }
        void focusLost (FocusChangeType) override { ++lost; }
        int gained = 0, lost = 0;
    };

    void runTest() override
    {
        beginTest ("an SVG button uses its normal image where no hover or pressed image was given");
        {
            SvgButton onlyNormal (square ("#e6e6e6"), {});
            expect (centreOf (onlyNormal.getNormalImage()) == juce::Colour (0xffe6e6e6));
            expect (centreOf (onlyNormal.getOverImage()) == juce::Colour (0xffe6e6e6));
            expect (centreOf (onlyNormal.getDownImage()) == juce::Colour (0xffe6e6e6));

            SvgButton allThree (square ("#e6e6e6"), square ("#f2f2f2"), square ("#b3b3b3"));
            expect (centreOf (allThree.getOverImage()) == juce::Colour (0xfff2f2f2));
            expect (centreOf (allThree.getDownImage()) == juce::Colour (0xffb3b3b3));
            expect (allThree.getStyle() == juce::DrawableButton::ImageFitted);
        }

        beginTest ("SVG text that is not well-formed gives no drawable and no error");
        {
            expect (SvgButton::createDrawableFromSvg ("<svg><rect").get() == nullptr);
            expect (SvgButton::createDrawableFromSvg ("").get() == nullptr);
            expect (SvgButton::createDrawableFromSvg (square ("#000000")) != nullptr);

            // This button has no images at all, yet it must be constructed and painted without a
            // crash.
            SvgButton broken ("<svg><rect", "");
            broken.setSize (20, 20);
            juce::Image image (juce::Image::ARGB, 20, 20, true);
            juce::Graphics g (image);
            broken.paintEntireComponent (g, false);
            expect (broken.getNormalImage() == nullptr);
        }

        beginTest ("an SVG button tells its parent of focus changes only when asked to");
        for (auto forward : { false, true })
        {
            FocusRecorder parent;
            SvgButton button (square ("#000000"), {}, {}, forward);
            parent.addAndMakeVisible (button);

            // Calling the handlers directly needs no real keyboard focus. They are virtual, so the
            // call through the base type still reaches SvgButton's override.
            static_cast<juce::Component&> (button).focusGained (juce::Component::focusChangedDirectly);
            static_cast<juce::Component&> (button).focusLost (juce::Component::focusChangedDirectly);
            expectEquals (parent.gained, forward ? 1 : 0);
            expectEquals (parent.lost, forward ? 1 : 0);

            // Without a parent there is nobody to tell, even when forwarding is on. Nothing is
            // checked afterwards: the call just has to return.
            SvgButton orphan (square ("#000000"), {}, {}, forward);
            static_cast<juce::Component&> (orphan).focusGained (juce::Component::focusChangedDirectly);
        }

        beginTest ("primary and secondary action buttons carry the accent and a frame in their own fill");
        {
            PrimaryActionButton primary ("Create");
            SecondaryActionButton secondary ("Cancel");

            expect (primary.findColour (juce::TextButton::buttonColourId) == theme::accentColour);
            expect (primary.findColour (juce::TextButton::textColourOffId) == juce::Colours::white);
            expect (primary.findColour (juce::TextButton::textColourOnId) == juce::Colours::white);
            expect (primary.findColour (juce::TextButton::buttonOnColourId)
                    == theme::accentColour.withMultipliedSaturation (4.0f));
            expect (primary.outlineColour == theme::accentColour);

            expect (secondary.findColour (juce::TextButton::buttonColourId) == juce::Colours::white);
            expect (secondary.findColour (juce::TextButton::textColourOffId) == theme::accentColour);
            // Four times a saturation of zero is still zero, so white stays white.
            expect (secondary.findColour (juce::TextButton::buttonOnColourId) == juce::Colours::white);
            expect (secondary.outlineColour == juce::Colours::white);

            // The blue passed as text colour must lose to darkText.
            ColouredButton dark ("Dark", juce::Colours::yellow, true, juce::Colours::blue);
            expect (dark.findColour (juce::TextButton::textColourOffId) == theme::darkGreyText);
            expect (dark.findColour (juce::TextButton::textColourOnId) == theme::darkGreyText);

            // The frame is drawn over whatever the look-and-feel painted at the very edge.
            juce::LookAndFeel_V4 look;
            // Declared after the button, so destroyed before it: the button has to let go of it
            // before the block ends.
            primary.setLookAndFeel (&look);
            // With a clear fill, the accent found at the edge must come from the frame, since
            // setColour does not touch outlineColour.
            primary.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
            primary.setSize (60, 30);
            juce::Image image (juce::Image::ARGB, 60, 30, true);
            juce::Graphics g (image);
            primary.paintEntireComponent (g, false);
            // One pixel on the left edge and one on the top edge, both halfway along and so away
            // from the corners.
            expect (image.getPixelAt (0, 15) == theme::accentColour, image.getPixelAt (0, 15).toDisplayString (true));
            expect (image.getPixelAt (30, 0) == theme::accentColour);
            primary.setLookAndFeel (nullptr);
        }

        beginTest ("clicking a coloured button never turns its toggle state on");
        {
            PrimaryActionButton button ("Go");
            int clicks = 0;
            button.onClick = [&clicks] { ++clicks; };
            // triggerClick only posts a message; the click itself happens while the message loop
            // runs in the next line.
            button.triggerClick();
            brvn::testing::pumpFor (30);
            expectEquals (clicks, 1);
            expect (! button.getToggleState());
            expectEquals (button.getButtonText(), juce::String ("Go"));
            // The one constructor argument serves as both the caption and the component's name.
            expectEquals (button.getName(), juce::String ("Go"));
        }
    }
};

// Constructing the object is what adds it to the list of tests JUCE can run.
static ColouredButtonTest colouredButtonTest;
} // namespace brvn
