/*
 * Checks SVG icon strings by drawing them and reading back single pixels. Each table row pairs an
 * SVG with a sample point and the colour expected there; the loop parses the SVG, draws it into a
 * cleared image and compares the sampled pixel within a small tolerance. Rows share no state, so
 * their order is free. An icon may have several rows, which is how a filled part and a cut-out or
 * second colour both get checked.
 */
namespace brvn
{
class IconDataTest final : public juce::UnitTest
{
public:
    IconDataTest() : juce::UnitTest ("Icon data", "brvn_gui") {}

    void runTest() override
    {
        beginTest ("each icon parses and paints its colour where its shape is");
        {
            struct Case
            {
                const char* svg;
                // Has to fall inside the drawn image: getPixelAt() returns transparent black
                // beyond the edges, which would satisfy a cut-out row without testing the icon.
                juce::Point<float> sample; // in the document's own units
                // Alpha comes first and the channels are not premultiplied: 0x4d000000 is black at
                // alpha 77 of 255.
                juce::uint32 colour;
            };

            const Case cases[] = {
                { iconData::XLight_svg, { 20.0f, 74.7f }, 0xffe6e6e6 },
                { iconData::XLightOver_svg, { 20.0f, 74.7f }, 0xfff2f2f2 },
                { iconData::XLightDown_svg, { 20.0f, 74.7f }, 0xffb3b3b3 },
                { iconData::XLight_svg, { 74.7f, 74.7f }, 0x00000000 }, // the cross is cut out
                { iconData::XDark_svg, { 20.0f, 74.7f }, 0x4d000000 },
                { iconData::XDarkOver_svg, { 20.0f, 74.7f }, 0x33000000 },
                { iconData::XDarkDown_svg, { 20.0f, 74.7f }, 0x99000000 },
                { iconData::PlusButton_svg, { 10.0f, 31.5f }, 0xffab1aff },
                { iconData::PlusButtonOver_svg, { 10.0f, 31.5f }, 0xff8500d1 },
                { iconData::PlusButtonDown_svg, { 10.0f, 31.5f }, 0x99d080ff },
                { iconData::PlusButton_svg, { 31.5f, 31.5f }, 0xffffffff },
                { iconData::TrashDark_svg, { 15.0f, 50.0f }, 0xff616161 },
                { iconData::TrashDarkOver_svg, { 15.0f, 50.0f }, 0xff484848 },
                { iconData::TrashDarkDown_svg, { 15.0f, 50.0f }, 0x7a616161 },
                { iconData::ChevronUp_svg, { 160.0f, 40.0f }, 0xffab1aff },
                { iconData::ChevronDown_svg, { 160.0f, 160.0f }, 0xffab1aff },
                { iconData::HelpIcon_svg, { 5.0f, 75.8f }, 0xff919191 },
                { iconData::HelpIcon_svg, { 76.0f, 108.0f }, 0xffab1aff },
                { iconData::HelpIconOver_svg, { 76.0f, 108.0f }, 0x99d080ff },
                { iconData::Magnifier_svg, { 3.5f, 11.0f }, 0x7a000000 },
                { iconData::Edit_svg, { 20.0f, 20.0f }, 0xff1780c3 },
                { iconData::EditOver_svg, { 20.0f, 20.0f }, 0xff0f5f92 },
                { iconData::EditDown_svg, { 20.0f, 20.0f }, 0x801780c3 },
                { iconData::TrashRed_svg, { 15.0f, 50.0f }, 0xffd0021b },
                { iconData::TrashRedOver_svg, { 15.0f, 50.0f }, 0xffa00015 },
                { iconData::TrashRedDown_svg, { 15.0f, 50.0f }, 0x7ad0021b },
                { iconData::SaveLight_svg, { 5.0f, 20.0f }, 0xffe6e6e6 },
                { iconData::SaveLightOver_svg, { 5.0f, 20.0f }, 0xffffffff },
                { iconData::SaveLightDown_svg, { 5.0f, 20.0f }, 0xffb3b3b3 },
                { iconData::SaveLight_svg, { 18.0f, 25.0f }, 0x00000000 }, // the label is cut out
                { iconData::TrashLight_svg, { 15.0f, 50.0f }, 0xffe6e6e6 },
                { iconData::TrashLightOver_svg, { 15.0f, 50.0f }, 0xffffffff },
                { iconData::TrashLightDown_svg, { 15.0f, 50.0f }, 0xffb3b3b3 },
                { iconData::MagnifierLight_svg, { 3.5f, 11.0f }, 0xffe6e6e6 },
                { iconData::MagnifierLightOver_svg, { 3.5f, 11.0f }, 0xffffffff },
                { iconData::MagnifierLightDown_svg, { 3.5f, 11.0f }, 0xffb3b3b3 },
                { iconData::MagnifierDark_svg, { 3.5f, 11.0f }, 0xff333434 },
                { iconData::Link_svg, { 18.0f, 18.0f }, 0xff8500d1 },
                { iconData::EmailSent_svg, { 5.0f, 20.0f }, 0xff8500d1 },
                { iconData::EmailSent_svg, { 29.0f, 31.0f }, 0xff2e9e44 },
                { iconData::EmailFailed_svg, { 29.0f, 31.0f }, 0xffd0021b },
                { iconData::Warning_svg, { 10.0f, 30.0f }, 0xffe8a317 },
                { iconData::SoundWave_svg, { 40.0f, 50.0f }, 0xff616161 },
                { iconData::SoundWave_svg, { 19.0f, 50.0f }, 0x00000000 },
                { iconData::Album_svg, { 10.0f, 50.0f }, 0xff616161 },
                { iconData::Album_svg, { 41.0f, 50.0f }, 0x00000000 }, // the label's ring is cut out
                { iconData::ImageAdd_svg, { 6.0f, 40.0f }, 0xff616161 },
                { iconData::ImageAdd_svg, { 76.0f, 66.0f }, 0xffffffff }, // the plus
                { iconData::ImagesAdd_svg, { 85.0f, 30.0f }, 0xff616161 }, // the picture behind
                { iconData::ImageRemove_svg, { 76.0f, 74.0f }, 0xffffffff }, // the minus
                { iconData::ImageRemove_svg, { 76.0f, 64.0f }, 0xff616161 }, // no plus
                { iconData::Pencil_svg, { 46.0f, 54.0f }, 0xff616161 },
                { iconData::ImagePlaceholder_svg, { 5.0f, 5.0f }, 0xffededed },
                { iconData::ImagePlaceholder_svg, { 15.0f, 50.0f }, 0xffa8a8a8 },
            };

            for (auto& c : cases)
            {
                auto drawable = SvgButton::createDrawableFromSvg (c.svg);
                expect (drawable != nullptr);
                // A failed expect() is recorded without ending the test, so a null drawable has to
                // be skipped before it is used; the remaining rows still run.
                if (drawable == nullptr)
                    continue;

                // The image starts at the origin, not at the shape, so it has to reach the right
                // and bottom edges rather than match the width and height: a shape spanning x 5 to
                // 95.2 needs 96 columns, not 91. The last argument clears the image, so that
                // unpainted parts read as alpha 0.
                const auto bounds = drawable->getDrawableBounds();
                juce::Image image (
                    juce::Image::ARGB, (int) std::ceil (bounds.getRight()), (int) std::ceil (bounds.getBottom()), true);
                juce::Graphics g (image);
                // Without a transform one drawable unit covers one pixel, which lets the sample
                // points serve as pixel positions. Full opacity leaves the icon's own alpha
                // unchanged.
                drawable->draw (g, 1.0f);

                // The casts drop the fraction: { 20.0f, 74.7f } reads pixel (20, 74), the one that
                // contains the point.
                const auto pixel = image.getPixelAt ((int) c.sample.x, (int) c.sample.y);
                const juce::Colour expected (c.colour);
                // ARGB images hold premultiplied channels, so converting back loses a little: 0x61
                // (97) at alpha 0x7a (122) is stored as about 46 and comes back as 96, within the
                // allowed 3. Where alpha 0 is expected the channels are ignored, because a
                // transparent pixel has no colour to compare.
                const auto close = std::abs ((int) pixel.getAlpha() - (int) expected.getAlpha()) <= 3
                                   && (expected.getAlpha() == 0
                                       || (std::abs ((int) pixel.getRed() - (int) expected.getRed()) <= 3
                                           && std::abs ((int) pixel.getGreen() - (int) expected.getGreen()) <= 3
                                           && std::abs ((int) pixel.getBlue() - (int) expected.getBlue()) <= 3));
                expect (close, pixel.toDisplayString (true) + " instead of " + expected.toDisplayString (true));
            }
        }
    }
};

// Constructing a juce::UnitTest adds it to the list that test runners read, so this object has to
// exist for the test to run.
static IconDataTest iconDataTest;
} // namespace brvn
