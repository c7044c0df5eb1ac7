/*
 * Paints text editors, pill-shaped buttons and toggle buttons. An editor is painted by two
 * methods, background and outline, which have to use the same rounded rectangle to line up.
 * drawToggleButton derives the box and text sizes from the button's height and calls the virtual
 * drawTickBox, so a subclass can replace the box alone. Most colours are looked up on the
 * component, while the tick box takes its border and fill from the palette.
 */
#include "TextBoxLAF.h"

#include "../Palette.h"

#include <brvn_fonts/brvn_fonts.h>

TextBoxLAF::TextBoxLAF() : font (brvn::fonts::sairaCondensedRegular()) {}

TextBoxLAF::~TextBoxLAF() = default;

void TextBoxLAF::drawButtonBackground (juce::Graphics& g,
                                       juce::Button& button,
                                       const juce::Colour& backgroundColour,
                                       bool isHighlighted,
                                       bool isDown)
{
    auto baseColour = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                          .withMultipliedAlpha (button.isEnabled() ? 0.9f : 0.5f);

    // Being pressed wins over being hovered and shifts the colour twice as far.
    if (isDown || isHighlighted)
        baseColour = baseColour.contrasting (isDown ? 0.2f : 0.1f);

    const auto width = (float) button.getWidth() - 1.0f;
    const auto height = (float) button.getHeight() - 1.0f;

    // A button 1 px wide or high has nothing left after the subtraction above, and no shape can be
    // built from it.
    if (width <= 0.0f || height <= 0.0f)
        return;

    // For 200 x 40 the shorter side is 39, and 0.45 x 39 = 17.55 is capped to 15, so the line is
    // 1.5 and the inset 1.25. The stroke then starts 0.5 px inside the edge. At a height of 20 the
    // radius is 0.45 x 19 = 8.55.
    const auto cornerRadius = juce::jmin (15.0f, 0.45f * juce::jmin (width, height));
    const auto lineWidth = 0.1f * cornerRadius;
    const auto inset = 0.5f * lineWidth + 0.5f;

    const auto left = button.isConnectedOnLeft();
    const auto right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop();
    const auto bottom = button.isConnectedOnBottom();

    juce::Path outline;
    // The flags stand for top left, top right, bottom left and bottom right. A side that touches a
    // neighbour gets two square corners, so that joined buttons meet without a notch.
    outline.addRoundedRectangle (inset,
                                 inset,
                                 width - lineWidth,
                                 height - lineWidth,
                                 cornerRadius,
                                 cornerRadius,
                                 ! (left || top),
                                 ! (right || top),
                                 ! (left || bottom),
                                 ! (right || bottom));

    g.setColour (baseColour);
    g.fillPath (outline);

    // A button that is on reads as filled; only the off state carries the outline.
    if (! button.getToggleState())
    {
        // The border uses the colour of the "on" text, so setting that colour on a button changes
        // its border as well.
        g.setColour (button.findColour (juce::TextButton::textColourOnId));
        g.strokePath (outline, juce::PathStrokeType (lineWidth));
    }
}

juce::Font TextBoxLAF::getTextButtonFont (juce::TextButton&, int) { return font.withHeight (fontHeight); }

void TextBoxLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool isDown)
{
    const auto fontSize = 0.75f * (float) button.getHeight();
    const auto tickWidth = 1.1f * fontSize;

    drawTickBox (g,
                 button,
                 4.0f,
                 ((float) button.getHeight() - tickWidth) * 0.5f,
                 tickWidth,
                 tickWidth,
                 button.getToggleState(),
                 button.isEnabled(),
                 isHighlighted,
                 isDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    // Only the height changes; the typeface is whatever the context has at this point.
    g.setFont (g.getCurrentFont().withHeight (fontSize));

    if (! button.isEnabled())
        g.setOpacity (0.5f);

    // For a height of 40 the box is 33 wide and ends at 4 + 33 = 37, while the text starts at 43.
    // The limits below keep the width from going negative in a narrow button.
    const auto textX = juce::roundToInt (tickWidth) + 10;
    const auto textWidth = juce::jmax (0, juce::jmax (0, button.getWidth() - textX) - 2);
    g.drawFittedText (
        button.getButtonText(), textX, 0, textWidth, button.getHeight(), juce::Justification::centredLeft, 10);
}

void TextBoxLAF::drawTickBox (juce::Graphics& g,
                              juce::Component& component,
                              float x,
                              float y,
                              float w,
                              float h,
                              bool ticked,
                              bool,
                              bool,
                              bool)
{
    const juce::Rectangle<float> box (x, y, w, h);

    g.setColour (palette::accent);
    g.drawRoundedRectangle (box, 4.0f, 2.0f);
    // Filling after the border paints over the border's inner half. The white border of a ticked
    // box is drawn after the fill and keeps its full 2 px.
    g.setColour (palette::fieldBackground);
    g.fillRoundedRectangle (box, 4.0f);

    if (ticked)
    {
        g.setColour (juce::Colours::white);
        g.drawRoundedRectangle (box, 4.0f, 2.0f);

        const auto tick = getTickShape (0.75f);
        g.setColour (component.findColour (juce::ToggleButton::tickColourId));
        // False lets the tick stretch out of proportion: a box of 33 x 33 gives it 25 x 23.
        g.fillPath (tick, tick.getTransformToScaleToFit (box.reduced (4.0f, 5.0f), false));
    }
}

void TextBoxLAF::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    const auto t = outlineThickness;
    // Scales the alpha the owner chose instead of replacing it, so a transparent background stays
    // transparent.
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId)
                     .withMultipliedAlpha (editor.isEnabled() ? 0.9f : 0.5f));
    g.fillRoundedRectangle (t / 2.0f, t / 2.0f, (float) width - t, (float) height - t, cornerSize);
}

void TextBoxLAF::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // A read-only editor can still take the focus, but keeps the plain outline as it accepts no
    // typing.
    const auto focused = editor.hasKeyboardFocus (true) && ! editor.isReadOnly() && editor.isEnabled();
    const auto colour =
        editor.findColour (focused ? juce::TextEditor::focusedOutlineColourId : juce::TextEditor::outlineColourId);
    const auto t = outlineThickness;

    g.setColour (colour.withMultipliedAlpha (editor.isEnabled() ? 0.9f : 0.5f));
    g.drawRoundedRectangle (t / 2.0f, t / 2.0f, (float) width - t, (float) height - t, cornerSize, t);
}
