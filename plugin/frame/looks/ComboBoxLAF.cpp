/*
 * Paints the combo box, its arrow and its prompt, and the rows and frame of its drop-down menu.
 * One typeface serves box and menu, and both insets come from the same outline thickness.
 * positionComboBoxText gives the label its height, from which getOptionsForComboBoxPopupMenu
 * derives the row height, and drawPopupMenuItem in turn shrinks its font to the row it gets. A
 * change to the label's bounds therefore reaches the menu's text size.
 */
#include "ComboBoxLAF.h"

#include "../Artwork.h"
#include "../Palette.h"

#include <brvn_fonts/brvn_fonts.h>

ComboBoxLAF::ComboBoxLAF()
    : font (brvn::fonts::sairaCondensedRegular()), arrowImage (artwork::image ("combo_arrow_png"))
{
}

ComboBoxLAF::~ComboBoxLAF() = default;

void ComboBoxLAF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // A stroke is centred on its path, so the path is inset by half the thickness to keep the
    // whole line visible: with 2 px it starts at 1, and the line covers 0 to 2.
    const auto t = outlineThickness;
    juce::Path frame;
    frame.addRectangle (t / 2.0f, t / 2.0f, (float) width - t, (float) height - t);

    g.setColour (juce::Colours::black);
    g.fillPath (frame);
    g.setColour (palette::accent);
    g.strokePath (frame, juce::PathStrokeType (t));
}

void ComboBoxLAF::drawPopupMenuItem (juce::Graphics& g,
                                     const juce::Rectangle<int>& area,
                                     bool isSeparator,
                                     bool isActive,
                                     bool isHighlighted,
                                     bool isTicked,
                                     bool hasSubMenu,
                                     const juce::String& text,
                                     const juce::String& shortcutKeyText,
                                     const juce::Drawable*,
                                     const juce::Colour* textColourToUse)
{
    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // Puts the two lines around the middle: a row 10 high loses 4 px here, so the dark line
        // falls on pixel row 4 and the light one on 5.
        r.removeFromTop (juce::jmin (r.getHeight() / 2 - 1, r.getHeight()));

        g.setColour (juce::Colour (0x33000000));
        g.fillRect (r.removeFromTop (1));
        g.setColour (juce::Colour (0x66ffffff));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    auto textColour = textColourToUse != nullptr ? *textColourToUse : findColour (juce::PopupMenu::textColourId);
    auto r = area.reduced (1);

    // A ticked row looks just like the one under the mouse, and the highlight's text colour
    // replaces even a colour given for the item.
    if (isHighlighted || isTicked)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        textColour = findColour (juce::PopupMenu::highlightedTextColourId);
    }

    g.setColour (textColour);

    // Has to follow setColour, which would reset the opacity. No colour is set after this, so the
    // submenu arrow and the shortcut fade with the text.
    if (! isActive)
        g.setOpacity (0.3f);

    auto itemFont = getPopupMenuFont();
    // A row 26 high allows a font of 20; the full 30 needs a row of at least 39.
    const auto maxFontHeight = (float) area.getHeight() / 1.3f;

    if (itemFont.getHeight() > maxFontHeight)
        itemFont.setHeight (maxFontHeight);

    g.setFont (itemFont);
    r.removeFromLeft (juce::jmin (15, r.getWidth()));

    if (hasSubMenu)
    {
        const auto arrowHeight = 0.6f * getPopupMenuFont().getAscent();
        // Cut off the row before the text is drawn, so that the text cannot run under the arrow.
        const auto strip = r.removeFromRight (juce::jmin ((int) arrowHeight, r.getWidth()));
        const auto x = (float) strip.getX();
        const auto halfHeight = (float) r.getCentreY();

        juce::Path arrow;
        arrow.addTriangle (
            x, halfHeight - arrowHeight * 0.5f, x, halfHeight + arrowHeight * 0.5f, x + arrowHeight * 0.6f, halfHeight);
        g.fillPath (arrow);
    }

    r.removeFromRight (juce::jmin (3, r.getWidth()));
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font.withHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

juce::Font ComboBoxLAF::getPopupMenuFont() { return font.withHeight (fontHeight); }

void ComboBoxLAF::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    const auto t = outlineThickness;
    juce::Path shape;
    shape.addRoundedRectangle (t / 2.0f, t / 2.0f, (float) width - t, (float) height - t, cornerSize);

    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillPath (shape);
    // Focus inside a child counts too, such as the text editor of an editable box.
    g.setColour (box.findColour (box.hasKeyboardFocus (true) ? juce::ComboBox::focusedOutlineColourId
                                                             : juce::ComboBox::outlineColourId));
    g.strokePath (shape, juce::PathStrokeType (t));

    // Pictures are drawn at the context's opacity, which a translucent outline would have set.
    g.setOpacity (1.0f);

    // Both forms draw the whole 46 x 26 picture. The wide one halves it to 23 x 13 and ends 17 px
    // before the right edge; the narrow one squeezes it to 21 x 13 and ends 9 px before it.
    if (width > 100)
        g.drawImage (arrowImage, width - 40, (int) ((double) height * 0.5) - 6, 23, 13, 0, 0, 46, 26);
    else
        g.drawImage (arrowImage, width - 30, (int) ((double) height * 0.5 - 6.0), 21, 13, 0, 0, 46, 26);
}

juce::Font ComboBoxLAF::getComboBoxFont (juce::ComboBox&) { return font.withHeight (fontHeight); }

void ComboBoxLAF::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (10, 1, box.getWidth() - 30, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

juce::PopupMenu::Options ComboBoxLAF::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // The selected id is 0 when nothing is selected, which no menu item may use. For the row
    // height, a box 40 high has a label of 38, and 0.8 x 38 = 30.4 is cut to 30.
    return juce::PopupMenu::Options()
        .withTargetComponent (&box)
        .withItemThatMustBeVisible (box.getSelectedId())
        .withMinimumWidth (box.getWidth())
        .withMaximumNumColumns (1)
        .withStandardItemHeight ((int) (0.8f * (float) label.getHeight()));
}

void ComboBoxLAF::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label)
{
    g.setColour (palette::secondaryText);

    // Asking the label's own look gives the prompt the font that the label's text would have.
    const auto labelFont = label.getLookAndFeel().getLabelFont (label);
    g.setFont (labelFont);

    const juce::Rectangle<int> area (15, 1, box.getWidth() - 30, box.getHeight() - 2);
    // A box 40 high leaves 38, which holds one line of a 30 px font; from 62 on there is room for
    // two. The lower bound keeps one line in a box too low for the font.
    const auto maxLines = juce::jmax (1, (int) ((float) area.getHeight() / labelFont.getHeight()));
    g.drawFittedText (box.getTextWhenNothingSelected(),
                      area,
                      label.getJustificationType(),
                      maxLines,
                      label.getMinimumHorizontalScale());
}
