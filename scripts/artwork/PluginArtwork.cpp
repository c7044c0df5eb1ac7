// Draws the plug-in's pictures into a folder as PNG files (scripts/draw-plugin-artwork writes
// them into plugin/resources/, where they are committed and embedded). Every picture has the
// pixel size at which the screens expect it, twice the size it is shown at, and transparent
// surroundings where a button's hit test relies on the picture's alpha.

#include <brvn_fonts/brvn_fonts.h>
#include <juce_graphics/juce_graphics.h>

#include <iostream>

namespace
{
// The value is read as alpha, red, green, blue, so the leading ff makes the colour opaque. pill()
// tests its colours for transparency, so an opaque one such as this is drawn there.
const juce::Colour accent { 0xff8500d1 };
const juce::Colour brighterAccent { 0xffa21bf0 };
const juce::Colour deeperAccent { 0xff5e0094 };
const juce::Colour darkPurple { 0xff3d005f };
const juce::Colour logoBlue { 0xff4191f3 };

// Set once by main() before the first save(), which resolves each picture's name against it.
juce::File outputFolder;
// Counts the pictures that reached the disk; main() prints it at the end.
int written = 0;

// Writes one picture, or ends the process with status 1, so callers have no result to check.
// Pictures saved before a failure stay in the folder. Saving a name a second time replaces the
// first picture.
void save (const juce::Image& image, const juce::String& name)
{
    const auto file = outputFolder.getChildFile (name + ".png");
    // juce::FileOutputStream continues at the end of a file that exists. Without the deletion a
    // second run would put the new PNG behind the old bytes, and readers would still show the old
    // picture.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;

    // The stream is tested first, so nothing is encoded into a file that did not open.
    if (! out.openedOk() || ! png.writeImageToStream (image, out))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        std::exit (1);
    }

    ++written;
}

// The last argument of juce::Image clears the pixels. An ARGB canvas therefore starts fully
// transparent, and whatever a drawing function leaves untouched keeps alpha 0 in the PNG. The RGB
// form has no alpha and suits pictures that are painted from edge to edge.
juce::Image canvas (int width, int height, bool withAlpha = true)
{
    return juce::Image (withAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height, true);
}

enum class Weight
{
    light,
    regular,
    medium,
    semiBold
};

// The height is in pixels of the picture, so it is twice the height seen on the screen.
juce::Font font (Weight weight, float height)
{
    switch (weight)
    {
        case Weight::light:
            return brvn::fonts::sairaCondensedLight().withHeight (height);
        case Weight::regular:
            return brvn::fonts::sairaCondensedRegular().withHeight (height);
        case Weight::medium:
            return brvn::fonts::sairaCondensedMedium().withHeight (height);
        // Leaves the switch for the return below it, which also gives the function a result on the
        // path after the switch.
        case Weight::semiBold:
            break;
    }

    return brvn::fonts::sairaCondensedSemiBold().withHeight (height);
}

// Draws a single line of text; wording on two lines takes two calls with areas one below the
// other. Kerning is a fraction of the font height: the default 0.04 at height 50 adds 2 pixels
// after each letter.
void text (juce::Graphics& g,
           const juce::String& words,
           juce::Rectangle<float> area,
           Weight weight,
           float height,
           juce::Colour colour,
           juce::Justification justification = juce::Justification::centred,
           float kerning = 0.04f)
{
    g.setColour (colour);
    g.setFont (font (weight, height).withExtraKerningFactor (kerning));
    // With false as the last argument, wording wider than the area loses the letters that do not
    // fit, with no ellipsis to show it. After changing a wording, a height or an area, look at the
    // picture.
    g.drawText (words, area, justification, false);
}

/** White capitals filling the picture: the wording of a text-only button. */
juce::Image word (int width,
                  int height,
                  const juce::String& words,
                  juce::Colour colour = juce::Colours::white,
                  Weight weight = Weight::semiBold)
{
    auto image = canvas (width, height);
    // juce::Image is a handle to shared pixels, so what is drawn through g appears in the image
    // returned below.
    juce::Graphics g (image);
    // The letter height follows the picture's height: 56 gives 43.68 and 64 gives 49.92. The width
    // has no influence, so it has to be chosen to hold the words.
    text (g, words, image.getBounds().toFloat(), weight, (float) height * 0.78f, colour);
    return image;
}

// Draws a button with half-round ends. A transparent fill gives an outline alone and a transparent
// outline gives a plain filled pill. The margin is left transparent on all four sides, and the
// wording has to fit in what remains.
juce::Image pill (int width,
                  int height,
                  const juce::String& words,
                  juce::Colour fill,
                  juce::Colour outline,
                  float textHeight,
                  float margin = 4.0f)
{
    auto image = canvas (width, height);
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat().reduced (margin);
    // Half the height makes the ends semicircles. For SKIP, 300 x 182 with a margin of 40 leaves
    // 220 x 102 and a radius of 51.
    const auto radius = area.getHeight() / 2.0f;

    // Holds only for alpha 0, so a faint fill would still be painted. When it is skipped, the
    // inside of the pill stays clear apart from the outline and the letters.
    if (! fill.isTransparent())
    {
        g.setColour (fill);
        g.fillRoundedRectangle (area, radius);
    }

    if (! outline.isTransparent())
    {
        g.setColour (outline);
        // A stroke is centred on its path, so the 4 pixel line is moved in by 2 to end exactly at
        // the edge of the area. The radius shrinks by the same 2 to keep the ends round: for SKIP,
        // 216 x 98 with a radius of 49.
        g.drawRoundedRectangle (area.reduced (2.0f), radius - 2.0f, 4.0f);
    }

    // Comes last, so that the letters lie over the fill and the outline.
    text (g, words, area, Weight::semiBold, textHeight, juce::Colours::white);
    return image;
}

juce::Image bar (int width, int height, const juce::String& words, juce::Colour fill)
{
    auto image = canvas (width, height);
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat().reduced (6.0f);
    g.setColour (fill);
    // The corner radius is fixed, unlike the pill's: a 688 x 128 picture gives a bar of 676 x 116
    // with corners of 18.
    g.fillRoundedRectangle (area, 18.0f);
    text (g, words, area, Weight::semiBold, 56.0f, juce::Colours::white);
    return image;
}

/** The product's logo mark: a ring with three rising bars, in blue. */
void drawLogoMark (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    // The shorter side sets the scale, so the ring stays a circle in a picture that is not square:
    // 73 x 70 gives a 70 pixel square, centred with 1.5 pixels free at left and right.
    const auto size = juce::jmin (area.getWidth(), area.getHeight());
    const auto square = area.withSizeKeepingCentre (size, size);
    const auto ring = size * 0.1f;

    g.setColour (colour);
    // The path is moved in by half the stroke and one pixel more, so the ring's outer edge stays
    // inside the square. At size 70 the stroke is 7 and the path 61 across, which makes 68 with
    // the stroke.
    g.drawEllipse (square.reduced (ring / 2.0f + 1.0f), ring);

    const auto inner = square.reduced (size * 0.3f);
    // Five equal slots hold three bars and the two gaps between them. At size 70 the inner square
    // is 28 wide and each slot 5.6.
    const auto barWidth = inner.getWidth() / 5.0f;
    // Shares of the inner square's height, from left to right; the middle bar is the tallest.
    const float heights[] = { 0.45f, 1.0f, 0.7f };

    for (int i = 0; i < 3; ++i)
    {
        const auto h = inner.getHeight() * heights[i];
        // The factor 2 * i puts the bars in slots 0, 2 and 4. Subtracting h from the bottom stands
        // them all on the same base line, since y grows downwards.
        g.fillRoundedRectangle (
            inner.getX() + barWidth * (float) (2 * i), inner.getBottom() - h, barWidth, h, barWidth / 2.0f);
    }
}

juce::Image logoMark (int width, int height)
{
    auto image = canvas (width, height);
    juce::Graphics g (image);
    drawLogoMark (g, image.getBounds().toFloat(), logoBlue);
    return image;
}

/** The dark photograph-like backdrop of mixing-console faders, purple at the top to blue at the
    bottom. */
void drawConsole (juce::Graphics& g, int width, int height)
{
    // Both ends of the gradient have x = 0, so the colour changes only from top to bottom. This
    // fill is opaque and covers the whole picture, which lets callers use a canvas without alpha.
    g.setGradientFill (juce::ColourGradient (
        juce::Colour (0xff2b0a45), 0.0f, 0.0f, juce::Colour (0xff071a45), 0.0f, (float) height, false));
    g.fillAll();

    // A fixed seed yields the same numbers on each call, so a new run draws the same caps, and the
    // plain and the pop-up backdrop have theirs at the same places. Another call of random inside
    // the loop would move the caps after it.
    juce::Random random (451);
    const auto channels = 9;
    // The channels share the width: 902 gives about 100 pixels each and 750 about 83, which still
    // leaves some 15 pixels between caps 68 wide.
    const auto pitch = (float) width / (float) channels;

    for (int i = 0; i < channels; ++i)
    {
        // The half step centres each fader in its own share of the width, so the first and last
        // are equally far from the edges.
        const auto centre = pitch * ((float) i + 0.5f);

        // The fader's slot and its scale marks.
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        // The slot starts at 140 and ends 180 above the bottom, so its length is the height less
        // 320. In a picture 1400 high it runs from 140 to 1220.
        g.fillRoundedRectangle (centre - 5.0f, 140.0f, 10.0f, (float) height - 320.0f, 5.0f);
        g.setColour (juce::Colours::white.withAlpha (0.06f));

        // The marks stay within the slot's length. At height 1400 the limit is 1210, which gives
        // 25 marks, the last at y = 1168.
        for (float y = 160.0f; y < (float) height - 190.0f; y += 42.0f)
            g.fillRect (centre + 16.0f, y, 22.0f, 2.0f);

        // The cap, at a different height on each channel.
        const auto capY = 260.0f + random.nextFloat() * ((float) height - 700.0f);
        // capY starts at 260 and stays below the height less 440, as nextFloat() is less than 1.
        // At height 1400 that is 260 to 960, so a cap of 90 ends above 1050, inside the slot. The
        // range needs a picture higher than 700. The gradient spans just the cap, from its top
        // edge to its bottom edge.
        g.setGradientFill (juce::ColourGradient (
            juce::Colour (0xff3a3a44), centre, capY, juce::Colour (0xff121218), centre, capY + 90.0f, false));
        // Painted after the slot, which it covers where they cross.
        g.fillRoundedRectangle (centre - 34.0f, capY, 68.0f, 90.0f, 8.0f);
        g.setColour (juce::Colours::white.withAlpha (0.18f));
        // The grip line is 4 high and starts 43 down, in the middle of the 90 pixel cap.
        g.fillRect (centre - 30.0f, capY + 43.0f, 60.0f, 4.0f);
    }

    // Darken the edges, as a photograph's vignette.
    juce::ColourGradient vignette (juce::Colours::transparentBlack,
                                   (float) width / 2.0f,
                                   (float) height / 2.0f,
                                   juce::Colours::black.withAlpha (0.6f),
                                   0.0f,
                                   0.0f,
                                   true);
    // The last argument above makes the gradient radial: clear at the centre and 60% black at the
    // distance of the corner. At 902 x 1400 that distance is about 833, so the middle of the left
    // edge, 451 away, gets about 32% black. It has to come after the faders to darken them too.
    g.setGradientFill (vignette);
    g.fillAll();
}

juce::Image background()
{
    // drawConsole() is given its size separately, so the numbers here and in the call below have
    // to agree. No alpha is needed because the backdrop covers every pixel.
    auto image = canvas (902, 1400, false);
    juce::Graphics g (image);
    drawConsole (g, 902, 1400);
    return image;
}

juce::Image popupBackground()
{
    auto image = canvas (902, 1400);
    juce::Graphics g (image);
    drawConsole (g, 902, 1400);
    // Dims the console before the button strip is drawn, so the strip and its divider keep their
    // full colours.
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillAll();
    g.setColour (juce::Colours::black);
    // The strip takes the last 150 rows, from 1250 to 1400, for two button cells.
    g.fillRect (0, 1250, 902, 150);
    g.setColour (juce::Colour (0xff575353));
    // The 2 pixel divider leaves 450 pixels on each side: 450 + 2 + 450 = 902.
    g.fillRect (450, 1250, 2, 150);
    return image;
}

juce::Image menuBars (juce::Colour colour)
{
    auto image = canvas (46, 34);
    juce::Graphics g (image);
    g.setColour (colour);

    // The bars start at y = 2, 14 and 26. The last ends at 32, which leaves 2 pixels free at the
    // bottom as at the top.
    for (int i = 0; i < 3; ++i)
        g.fillRoundedRectangle (2.0f, 2.0f + (float) i * 12.0f, 42.0f, 6.0f, 3.0f);

    return image;
}

juce::Image closeCross()
{
    auto image = canvas (27, 27);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    // The ends are 3 pixels from the edge because a slanted stroke 3.5 wide has corners that reach
    // about 1.2 pixels past them.
    g.drawLine (3.0f, 3.0f, 24.0f, 24.0f, 3.5f);
    g.drawLine (24.0f, 3.0f, 3.0f, 24.0f, 3.5f);
    return image;
}

juce::Image menuLogo()
{
    auto image = canvas (386, 67);
    juce::Graphics g (image);
    drawLogoMark (g, { 0.0f, 0.0f, 67.0f, 67.0f }, logoBlue);
    // The mark fills the first 67 columns, and the name starts at 80 and may use the rest, 80 +
    // 306 = 386. The letters are spaced wider than by default: 0.06 of 58 is about 3.5 pixels.
    text (g,
          "CORVINAPLUS",
          { 80.0f, 0.0f, 306.0f, 67.0f },
          Weight::semiBold,
          58.0f,
          juce::Colours::white,
          juce::Justification::centredLeft,
          0.06f);
    return image;
}

juce::Image titleFrame()
{
    auto image = canvas (672, 124);
    juce::Graphics g (image);
    g.setColour (accent);
    // The area between the two rules stays transparent, so the screen behind shows through.
    g.fillRect (0, 0, 672, 4);
    g.fillRect (0, 120, 672, 4);
    return image;
}

juce::Image chevron()
{
    auto image = canvas (46, 26);
    juce::Graphics g (image);
    juce::Path arms;
    arms.startNewSubPath (4.0f, 4.0f);
    arms.lineTo (23.0f, 21.0f);
    arms.lineTo (42.0f, 4.0f);
    g.setColour (juce::Colours::white);
    // The mitred joint extends the point about 4 pixels below y = 21, to about 25 of the 26 rows.
    // A thicker stroke or a lower point would be cut off.
    g.strokePath (arms, juce::PathStrokeType (6.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
    return image;
}

/** The send pop-up's panel. Its leftmost 18 columns are never shown (the pop-up draws from
    x = 18), so the frame starts there; 750 x 636 pixels of it show at half size. */
juce::Image sendPanel()
{
    auto image = canvas (786, 674);
    juce::Graphics g (image);
    const juce::Rectangle<float> panel (18.0f, 0.0f, 750.0f, 636.0f);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (panel, 16.0f);
    g.setColour (accent);
    // The path is 2 pixels inside the panel and the stroke reaches 1.5 beyond it, so the border
    // stays on the black. The radius goes from 16 to 14 to follow the panel's corners.
    g.drawRoundedRectangle (panel.reduced (2.0f), 14.0f, 3.0f);
    // The area starts at x = 18 like the panel, so the heading is centred on the panel rather than
    // on the canvas. The line of text below it does the same.
    text (g, "SEND RECORDING/ALBUM", { 18.0f, 56.0f, 750.0f, 70.0f }, Weight::semiBold, 60.0f, juce::Colours::white);
    text (g,
          "Enter the email address of the Mirola user to send to",
          { 18.0f, 136.0f, 750.0f, 56.0f },
          Weight::regular,
          40.0f,
          juce::Colour (0xffa4a4a4));
    return image;
}
/** The notes panel: a black panel with rounded corners and a purple border, a grey frame for
    the text and two button cells along the bottom divided by a grey line. Shown at half size at
    (38, 202) on the window; the text box sits at (60, 280, 335, 170), the buttons at y = 492. */
juce::Image notesPanel()
{
    auto image = canvas (750, 714);
    juce::Graphics g (image);
    // Leaves room for the border, whose 3 pixel stroke reaches 1.5 pixels outside this rectangle.
    const auto panel = image.getBounds().toFloat().reduced (2.0f);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (panel, 24.0f);
    g.setColour (accent);
    g.drawRoundedRectangle (panel, 24.0f, 3.0f);

    const juce::Colour grey (0xff575353);
    g.setColour (grey);
    // Picture pixels are twice the distance from the panel's corner on the window. The text box at
    // (60, 280) falls at ((60 - 38) * 2, (280 - 202) * 2) = (44, 156), 8 pixels inside the corner
    // of this frame.
    g.drawRoundedRectangle ({ 36.0f, 148.0f, 678.0f, 352.0f }, 12.0f, 2.0f);
    g.fillRect (24.0f, 560.0f, 702.0f, 2.0f);
    // Starts where the horizontal line ends, at 562, and stops at 702, short of the border. Its
    // columns 374 and 375 are the middle of the 750.
    g.fillRect (374.0f, 562.0f, 2.0f, 140.0f);
    return image;
}

/** The union step's picture: the three unions' names in white capitals, one below the other,
    with two short rules between them. */
juce::Image unionLogos()
{
    auto image = canvas (498, 382);
    juce::Graphics g (image);
    // An empty second string marks a name that takes a single line; the loop below then gives it a
    // lower block and larger letters.
    const char* lines[][2] = { { "AMERICAN FEDERATION", "OF MUSICIANS" },
                               { "SAG-AFTRA", "" },
                               { "MUSICIANS'", "UNION" } };
    // Top edges that match the block heights in the loop: 0 to 136, 150 to 230 and 246 to 382, the
    // last ending at the picture's edge. A change of a height there needs new values here.
    const float tops[] = { 0.0f, 150.0f, 246.0f };

    for (int i = 0; i < 3; ++i)
    {
        const auto two = juce::String (lines[i][1]).isNotEmpty();
        // Two lines get 68 pixels each, and a single line gets 80.
        const auto h = two ? 136.0f : 80.0f;
        text (g,
              lines[i][0],
              { 0.0f, tops[i], 498.0f, two ? h / 2.0f : h },
              Weight::semiBold,
              two ? 54.0f : 70.0f,
              juce::Colours::white);

        if (two)
            text (g,
                  lines[i][1],
                  { 0.0f, tops[i] + h / 2.0f, 498.0f, h / 2.0f },
                  Weight::semiBold,
                  54.0f,
                  juce::Colours::white);
    }

    g.setColour (juce::Colours::white);
    // The rules lie in the gaps between the blocks, 136 to 150 and 230 to 246, so they do not
    // touch the letters. 199 + 100 + 199 = 498 centres them.
    g.fillRect (199.0f, 140.0f, 100.0f, 3.0f);
    g.fillRect (199.0f, 236.0f, 100.0f, 3.0f);
    return image;
}

/** A filled pill with a darker shadow under it: the wizard's finishing button. */
juce::Image shadowedPill (int width, int height, const juce::String& words, juce::Colour fill)
{
    auto image = canvas (width, height);
    juce::Graphics g (image);
    // The 4 pixels taken from the bottom make room for the shadow. At 234 x 128 the pill runs from
    // y = 8 to 116 and its shadow from 12 to 120, which keeps the 8 pixel margin.
    const auto area = image.getBounds().toFloat().reduced (8.0f).withTrimmedBottom (4.0f);
    g.setColour (deeperAccent);
    // The shadow is the same shape moved down by 4. It has to be painted first, so that just its
    // lower edge shows under the pill.
    g.fillRoundedRectangle (area.translated (0.0f, 4.0f), area.getHeight() / 2.0f);
    g.setColour (fill);
    g.fillRoundedRectangle (area, area.getHeight() / 2.0f);
    text (g, words, area, Weight::semiBold, 58.0f, juce::Colours::white);
    return image;
}

/** A credit row's avatar: a grey head and shoulders in a ring. */
juce::Image avatar()
{
    auto image = canvas (93, 93);
    juce::Graphics g (image);
    const juce::Colour grey (0xffa4a4a4);
    g.setColour (juce::Colour (0xff2a2a30));
    g.fillEllipse (2.0f, 2.0f, 89.0f, 89.0f);
    g.setColour (grey);
    g.fillEllipse (31.0f, 18.0f, 31.0f, 31.0f);
    juce::Path shoulders;
    // JUCE measures arc angles clockwise from the top, so minus to plus a quarter turn is the
    // upper half of the ellipse: from (16.5, 84) over (46.5, 58) to (76.5, 84). The last argument
    // starts a new sub-path, so no line leads to the arc from elsewhere.
    shoulders.addCentredArc (46.5f,
                             84.0f,
                             30.0f,
                             26.0f,
                             0.0f,
                             -juce::MathConstants<float>::halfPi,
                             juce::MathConstants<float>::halfPi,
                             true);
    // Filling closes the open arc with a straight line between its ends, which makes the flat
    // lower edge.
    g.fillPath (shoulders);
    g.setColour (accent);
    // Drawn last, so that the ring lies over the shoulders where they meet it.
    g.drawEllipse (2.0f, 2.0f, 89.0f, 89.0f, 3.0f);
    return image;
}

/** The pencil shown after the song and artist texts; drawn filled in the button's colour. */
juce::Image editIcon()
{
    auto image = canvas (21, 31);
    juce::Graphics g (image);
    juce::Path pencil;
    pencil.startNewSubPath (15.0f, 2.0f);
    pencil.lineTo (20.0f, 6.0f);
    pencil.lineTo (7.0f, 27.0f);
    pencil.lineTo (1.0f, 30.0f);
    pencil.lineTo (2.0f, 23.0f);
    // Joins the last point to the first and so completes the pencil's long left side.
    pencil.closeSubPath();
    g.setColour (juce::Colours::white);
    g.fillPath (pencil);
    return image;
}

/** A magnifying glass. */
juce::Image searchIcon (juce::Colour colour)
{
    auto image = canvas (44, 44);
    juce::Graphics g (image);
    g.setColour (colour);
    g.drawEllipse (4.0f, 4.0f, 26.0f, 26.0f, 4.0f);
    // The handle begins about 14 pixels from the circle's centre (17, 17). The ring's stroke
    // covers 11 to 15 there, so the two parts join without a gap.
    g.drawLine (27.0f, 27.0f, 40.0f, 40.0f, 5.0f);
    return image;
}

/** The strip behind the credit list's title: a purple rule under a dark band. */
juce::Image tableHeader()
{
    auto image = canvas (674, 124);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    // The band is partly transparent, so the backdrop shows through it darkened. It ends at 118,
    // where the 6 pixel rule begins.
    g.fillRoundedRectangle (0.0f, 0.0f, 674.0f, 118.0f, 12.0f);
    g.setColour (accent);
    g.fillRect (0, 118, 674, 6);
    return image;
}

/** The empty credit list: a dashed card with a plus and the invitation to add the first credit. */
juce::Image firstCredit()
{
    auto image = canvas (582, 731);
    juce::Graphics g (image);
    juce::Path card;
    card.addRoundedRectangle (6.0f, 6.0f, 570.0f, 719.0f, 28.0f);
    juce::Path dashed;
    const float dashes[] = { 18.0f, 12.0f };
    // Turns the outline into the shapes of the dashes, 18 drawn and 12 left out in turn; the last
    // argument is the length of the array. The result is an area, so it is filled below and not
    // stroked.
    juce::PathStrokeType (4.0f).createDashedStroke (dashed, card, dashes, 2);
    g.setColour (juce::Colour (0xff575353));
    g.fillPath (dashed);
    g.setColour (accent);
    g.drawEllipse (211.0f, 190.0f, 160.0f, 160.0f, 6.0f);
    // Both arms of the plus are centred on (291, 270), the centre of the ring above. Move the
    // three shapes together.
    g.fillRect (286.0f, 225.0f, 10.0f, 90.0f);
    g.fillRect (246.0f, 265.0f, 90.0f, 10.0f);
    text (g, "NO CREDITS YET", { 0.0f, 400.0f, 582.0f, 70.0f }, Weight::semiBold, 56.0f, juce::Colours::white);
    text (g,
          "Add the first credit of this recording",
          { 0.0f, 480.0f, 582.0f, 50.0f },
          Weight::regular,
          38.0f,
          juce::Colour (0xffa4a4a4));
    // The second line of the sentence, in an area that begins where the first line's ends, at y =
    // 530.
    text (g,
          "with the button below.",
          { 0.0f, 530.0f, 582.0f, 50.0f },
          Weight::regular,
          38.0f,
          juce::Colour (0xffa4a4a4));
    return image;
}

/** The recording menu's panel; its leftmost 18 columns are never shown. */
juce::Image recordingMenuPanel()
{
    auto image = canvas (804, 674);
    juce::Graphics g (image);
    const juce::Rectangle<float> panel (18.0f, 0.0f, 750.0f, 636.0f);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (panel, 24.0f);
    g.setColour (accent);
    g.drawRoundedRectangle (panel.reduced (2.0f), 22.0f, 3.0f);
    // Centred on the panel, at x = 393, and not on the canvas, whose middle is 402.
    text (g, "RECORDING", { 18.0f, 150.0f, 750.0f, 70.0f }, Weight::semiBold, 60.0f, juce::Colours::white);
    return image;
}

/** A wide outlined entry of a menu, filled when highlighted. */
juce::Image menuEntry (const juce::String& words, bool highlighted)
{
    // The outline and the size are the same in both states and just the fill differs, so the entry
    // does not shift when it is highlighted.
    return pill (652, 110, words, highlighted ? deeperAccent : juce::Colours::transparentBlack, accent, 50.0f, 6.0f);
}

/** White capitals with a purple plus before them: the new-credit button. */
juce::Image newCredit (juce::Colour fill)
{
    // The plus is a character of the wording, so pill() draws it in white like the letters; the
    // colour passed in fills the pill behind them.
    return pill (268, 110, "+ CREDIT", fill, juce::Colours::transparentBlack, 50.0f, 6.0f);
}

/** A white arrow pointing right: the search bar's go button. */
juce::Image searchArrow()
{
    auto image = canvas (54, 45);
    juce::Graphics g (image);
    juce::Path arrow;
    arrow.startNewSubPath (4.0f, 22.5f);
    arrow.lineTo (48.0f, 22.5f);
    // Starts the head as a separate piece. A lineTo() here would draw a line from the shaft's end
    // back to (30, 5).
    arrow.startNewSubPath (30.0f, 5.0f);
    arrow.lineTo (49.0f, 22.5f);
    arrow.lineTo (30.0f, 40.0f);
    g.setColour (juce::Colours::white);
    // The mitred tip reaches about 4.4 pixels past x = 49, to just inside the 54 pixel width.
    g.strokePath (arrow, juce::PathStrokeType (6.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
    return image;
}

/** The hint under the search bar: OR, a purple member card and the invitation to scan it. */
juce::Image memberCardHint()
{
    auto image = canvas (468, 288);
    juce::Graphics g (image);
    text (g, "OR", { 0.0f, 0.0f, 468.0f, 56.0f }, Weight::semiBold, 44.0f, juce::Colours::white);
    g.setColour (accent);
    // The card is centred: 174 + 120 + 174 = 468. The white shapes below have positions on the
    // picture, not on the card, so they must move with it.
    g.fillRoundedRectangle (174.0f, 70.0f, 120.0f, 80.0f, 10.0f);
    g.setColour (juce::Colours::white);
    g.fillEllipse (188.0f, 88.0f, 30.0f, 30.0f);
    g.fillRect (230.0f, 92.0f, 50.0f, 6.0f);
    g.fillRect (230.0f, 108.0f, 40.0f, 6.0f);
    g.fillRect (188.0f, 130.0f, 92.0f, 6.0f);
    text (
        g, "SCAN YOUR MEMBER CARD NOW", { 0.0f, 180.0f, 468.0f, 60.0f }, Weight::semiBold, 44.0f, juce::Colours::white);
    return image;
}

/** A white cross in a purple ring: a publisher row's delete button. */
juce::Image ringedCross (int size)
{
    auto image = canvas (size, size);
    juce::Graphics g (image);
    const auto s = (float) size;
    // Every measure is a share of the size, so the two sizes main() asks for have the same
    // proportions. The ring takes the middle 40%: at 136 it is 54.4 across, with a wide
    // transparent border around it.
    const auto ring = juce::Rectangle<float> (s, s).reduced (s * 0.3f);
    g.setColour (accent);
    g.drawEllipse (ring, s * 0.035f);
    // The arms span the middle 40% of the ring, so the cross stays clear of it: at size 136 about
    // 22 pixels of 54.
    const auto arm = ring.reduced (ring.getWidth() * 0.3f);
    g.setColour (juce::Colours::white);
    g.drawLine (arm.getX(), arm.getY(), arm.getRight(), arm.getBottom(), s * 0.03f);
    g.drawLine (arm.getRight(), arm.getY(), arm.getX(), arm.getBottom(), s * 0.03f);
    return image;
}

/** The publisher table's header: purple rules at top and bottom and the column titles. */
juce::Image publisherTableHeader()
{
    auto image = canvas (673, 124);
    juce::Graphics g (image);
    g.setColour (accent);
    g.fillRect (0, 0, 673, 4);
    g.fillRect (0, 120, 673, 4);
    text (g,
          "PUBLISHERS",
          { 10.0f, 4.0f, 300.0f, 116.0f },
          Weight::semiBold,
          52.0f,
          juce::Colours::white,
          juce::Justification::centredLeft);
    // This column ends at 380 + 283 = 663, 10 pixels from the right edge, as the first column
    // starts 10 from the left.
    text (g,
          "PRO / SPLIT",
          { 380.0f, 4.0f, 283.0f, 116.0f },
          Weight::semiBold,
          52.0f,
          juce::Colours::white,
          juce::Justification::centredRight);
    return image;
}

/** A purple round button with a white plus. */
juce::Image roundAdd (juce::Colour fill)
{
    auto image = canvas (124, 126);
    juce::Graphics g (image);
    g.setColour (fill);
    g.fillEllipse (4.0f, 4.0f, 116.0f, 116.0f);
    g.setColour (juce::Colours::white);
    // Both arms are centred on (62, 62), the middle of the disc. The canvas is 2 pixels higher
    // than wide, so the disc has 4 free rows above it and 6 below.
    g.fillRoundedRectangle (57.0f, 32.0f, 10.0f, 60.0f, 5.0f);
    g.fillRoundedRectangle (32.0f, 57.0f, 60.0f, 10.0f, 5.0f);
    return image;
}

/** The dark band over a session table, ruled in the accent colour at top and bottom. */
juce::Image sessionHeader()
{
    auto image = canvas (672, 124);
    juce::Graphics g (image);
    // Makes the whole band opaque, whereas titleFrame() has the same rules with nothing between
    // them.
    g.fillAll (juce::Colour (0xff141414));
    g.setColour (accent);
    g.fillRect (0, 0, 672, 4);
    g.fillRect (0, 120, 672, 4);
    return image;
}

/** The lyrics screen's tips button: a purple disc with a question mark. */
juce::Image helpDisc (juce::Colour fill)
{
    auto image = canvas (48, 56);
    juce::Graphics g (image);
    g.setColour (fill);
    g.fillEllipse (2.0f, 6.0f, 44.0f, 44.0f);
    // Uses the disc's own rectangle, so the question mark is centred on the disc.
    text (g, "?", { 2.0f, 6.0f, 44.0f, 44.0f }, Weight::semiBold, 38.0f, juce::Colours::white);
    return image;
}

juce::Image speechBubbleIcon()
{
    auto image = canvas (65, 60);
    juce::Graphics g (image);
    g.setColour (accent);
    g.fillRoundedRectangle (3.0f, 3.0f, 59.0f, 40.0f, 10.0f);
    juce::Path tail;
    // The tail's upper edge is at 40 and the bubble reaches down to 43, so they overlap and look
    // like one shape. It has to be filled before the colour changes to white for the dots.
    tail.addTriangle (14.0f, 40.0f, 30.0f, 40.0f, 12.0f, 57.0f);
    g.fillPath (tail);
    g.setColour (juce::Colours::white);
    for (int i = 0; i < 3; ++i)
        g.fillEllipse (16.0f + (float) i * 14.0f, 18.0f, 6.0f, 6.0f);
    return image;
}

juce::Image returnArrowIcon()
{
    auto image = canvas (53, 53);
    juce::Graphics g (image);
    juce::Path arrow;
    arrow.startNewSubPath (44.0f, 8.0f);
    arrow.lineTo (44.0f, 32.0f);
    arrow.lineTo (12.0f, 32.0f);
    g.setColour (accent);
    // The stroke ends at x = 12, within the triangle added below, which runs from its tip at 4 to
    // 18. The head therefore hides the round end of the line.
    g.strokePath (arrow, juce::PathStrokeType (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    juce::Path head;
    head.addTriangle (4.0f, 32.0f, 18.0f, 20.0f, 18.0f, 44.0f);
    g.fillPath (head);
    return image;
}

juce::Image twoBarsIcon()
{
    auto image = canvas (48, 47);
    juce::Graphics g (image);
    g.setColour (accent);
    g.fillRoundedRectangle (3.0f, 8.0f, 42.0f, 8.0f, 4.0f);
    // The bars cover 8 to 16 and 31 to 39, which leaves 8 rows free above and below in a height of
    // 47.
    g.fillRoundedRectangle (3.0f, 31.0f, 42.0f, 8.0f, 4.0f);
    return image;
}

/** The frame of the studio roles step's role list: a dark rounded panel outlined in the accent
    colour, drawn at half size over (0, 0, 358, 188). */
juce::Image roleListBackground()
{
    auto image = canvas (716, 376);
    juce::Graphics g (image);
    // The first 44 rows stay transparent. At half size the panel covers (4, 22, 350, 160) of the
    // area given above.
    const juce::Rectangle<float> panel (8.0f, 44.0f, 700.0f, 320.0f);
    // An alpha of 0x33 is 51 of 255, so the fill darkens what lies behind it by a fifth.
    g.setColour (juce::Colour (0x33000000));
    g.fillRoundedRectangle (panel, 12.0f);
    g.setColour (accent);
    g.drawRoundedRectangle (panel, 12.0f, 4.0f);
    return image;
}

/** The session types step's page: the console backdrop with the heading and the question in
    white near the top (drawn at 0.6 of its size from the top left). */
juce::Image sessionTypesBackground()
{
    auto image = canvas (750, 1624, false);
    juce::Graphics g (image);
    drawConsole (g, 750, 1624);
    // Drawn over the finished backdrop. At 0.6 of the size, rows 120 to 200 appear at 72 to 120.
    text (g, "ADD SESSION TYPES", { 0.0f, 120.0f, 750.0f, 80.0f }, Weight::semiBold, 54.0f, juce::Colours::white);
    text (g,
          "WHICH TYPES OF SESSION?",
          { 48.0f, 360.0f, 660.0f, 70.0f },
          Weight::regular,
          48.0f,
          juce::Colours::white,
          juce::Justification::centredLeft);
    return image;
}
} // namespace

// Returns 2 for a wrong call and 0 when all pictures are written; a picture that cannot be written
// ends the program inside save() with status 1.
int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: corvina_artwork <output folder>\n";
        return 2;
    }

    // A relative argument is resolved against the current folder, and an absolute path is taken as
    // it is.
    outputFolder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    // A folder that exists already is accepted. If it cannot be created, the first save() reports
    // the file and ends the program.
    outputFolder.createDirectory();

    // Shared by the screens and panels.
    save (background(), "background");
    save (popupBackground(), "popup_background");
    save (menuBars (juce::Colours::white), "menu_bars");
    save (menuBars (juce::Colour (0xff8a8a8a)), "menu_bars_over");
    save (logoMark (73, 70), "logo_mark");
    save (logoMark (145, 140), "login_logo");
    save (word (98, 56, "CANCEL"), "cancel");
    save (word (106, 64, "CANCEL"), "popup_cancel");
    save (word (40, 64, "OK"), "ok");
    save (closeCross(), "close_cross");
    save (chevron(), "combo_arrow");

    // The wizard screens' step buttons.
    save (pill (234, 128, "NEXT", accent, juce::Colours::transparentBlack, 58.0f, 8.0f), "next");
    // Differs from the plain picture in the fill alone. Keep the size, text height and margin
    // equal in both calls, or the button seems to jump when its picture changes.
    save (pill (234, 128, "NEXT", brighterAccent, juce::Colours::transparentBlack, 58.0f, 8.0f), "next_over");
    // The large margin makes the picture much bigger than the pill, which is 220 x 102 inside 300
    // x 182.
    save (pill (300, 182, "SKIP", juce::Colours::transparentBlack, accent, 60.0f, 40.0f), "skip");
    save (pill (300, 182, "SKIP", darkPurple, accent, 60.0f, 40.0f), "skip_over");

    // The menu and its load question.
    save (menuLogo(), "menu_logo");
    save (word (200, 56, "EXPORT / SEND"), "menu_export_send");
    save (word (70, 56, "LOAD"), "menu_load");
    save (word (90, 56, "ABOUT"), "menu_about");
    save (pill (552, 92, "LOG OUT", juce::Colours::transparentBlack, juce::Colours::white, 52.0f), "menu_log_out");
    save (pill (552, 92, "LOG IN", juce::Colours::transparentBlack, juce::Colours::white, 52.0f), "menu_log_in");
    save (word (54, 64, "YES"), "yes");
    save (word (42, 64, "NO"), "no");

    // About, sign-in, export and send.
    save (titleFrame(), "about_title_frame");
    save (pill (436, 144, "LOG IN", accent, juce::Colours::transparentBlack, 62.0f, 10.0f), "login_button");
    save (pill (436, 144, "LOG IN", deeperAccent, juce::Colours::transparentBlack, 62.0f, 10.0f), "login_button_over");
    save (word (250, 64, "CREATE ACCOUNT"), "create_account");
    save (bar (688, 128, "EXPORT TO FILE", accent), "export_bar");
    save (bar (688, 128, "EXPORT TO FILE", deeperAccent), "export_bar_over");
    save (bar (688, 128, "SEND TO USER / CLOUD", accent), "send_bar");
    save (bar (688, 128, "SEND TO USER / CLOUD", deeperAccent), "send_bar_over");
    save (sendPanel(), "send_panel");
    save (pill (290, 128, "SEND", accent, juce::Colours::transparentBlack, 58.0f, 8.0f), "send_button");
    save (pill (290, 128, "SEND", deeperAccent, juce::Colours::transparentBlack, 58.0f, 8.0f), "send_button_over");

    // The credit screens.
    save (word (64, 64, "EXIT"), "exit_word");
    save (word (104, 64, "DELETE"), "delete_word");
    save (notesPanel(), "notes_panel");
    save (unionLogos(), "union_logos");
    save (avatar(), "avatar");
    save (ringedCross (136), "publisher_delete");
    // This pair differs in size and not in colour: the ring grows from 54.4 to 61.6 pixels across.
    save (ringedCross (154), "publisher_delete_over");
    save (publisherTableHeader(), "publisher_table_header");
    save (roundAdd (accent), "add_round");
    save (roundAdd (brighterAccent), "add_round_over");
    save (word (188, 64, "ADD"), "add_word");
    save (word (226, 56, "SEARCH BY EMAIL"), "search_by_email");
    save (searchArrow(), "search_arrow");
    save (memberCardHint(), "member_card_hint");
    save (word (154, 64, "ADD NAME"), "add_name");
    save (editIcon(), "edit_icon");
    save (searchIcon (juce::Colours::white), "search_icon");
    save (searchIcon (juce::Colour (0xffa4a4a4)), "search_icon_over");
    save (tableHeader(), "table_header");
    save (firstCredit(), "first_credit");
    save (word (146, 50, "NOTES"), "row_notes");
    save (word (124, 50, "EDIT"), "row_edit");
    save (word (138, 50, "DELETE"), "row_delete");
    save (recordingMenuPanel(), "recording_menu_panel");
    save (menuEntry ("RECORD LABEL / RECORDING INFO", false), "recording_menu_label");
    save (menuEntry ("RECORD LABEL / RECORDING INFO", true), "recording_menu_label_over");
    save (menuEntry ("LYRICS", false), "recording_menu_lyrics");
    save (menuEntry ("LYRICS", true), "recording_menu_lyrics_over");
    save (word (206, 56, "RECORDING"), "recording_menu_button");
    save (newCredit (accent), "new_credit");
    save (newCredit (brighterAccent), "new_credit_over");
    save (shadowedPill (234, 128, "DONE", brighterAccent), "done");
    // Here the plain picture has the brighter fill and this one the darker, the reverse of NEXT
    // above.
    save (shadowedPill (234, 128, "DONE", accent), "done_over");

    // The notes and lyrics screens.
    save (word (86, 64, "CLOSE"), "close_word");
    save (word (74, 64, "SAVE"), "save_word");
    save (word (310, 56, "SEARCH BY LABEL NAME"), "search_by_label_name");
    save (sessionHeader(), "session_header");
    save (word (138, 64, "ADD TIME"), "add_time_word");
    save (helpDisc (accent), "lyrics_help");
    save (helpDisc (brighterAccent), "lyrics_help_over");
    save (word (156, 64, "CLOSE TIPS"), "close_tips_word");
    save (speechBubbleIcon(), "tips_bubble");
    save (returnArrowIcon(), "tips_return");
    save (twoBarsIcon(), "tips_bars");

    // The studio steps.
    save (roleListBackground(), "role_list_background");
    save (sessionTypesBackground(), "session_types_background");

    // Reached only when every save() has succeeded, so the count covers all the pictures.
    std::cout << "wrote " << written << " pictures to " << outputFolder.getFullPathName() << "\n";
    return 0;
}
