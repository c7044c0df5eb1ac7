/*
 * Draws a report type as a radio button with an icon, a name and a wrapped description, and hands
 * the return key to its parent. The constructor puts the type into the ordinary button properties,
 * and the nested look-and-feel reads them back when it paints. drawToggleButton draws the tick,
 * the box and the name itself and takes the description from layOutDescription. That function is
 * static and needs only a text and a size, so the fit can be measured without a button on screen.
 */
#include "ReportTypeToggleButton.h"

ReportTypeToggleButton::ReportTypeToggleButton (const RinReportType& type)
    : juce::ToggleButton (type.description), iconDrawable (brvn::SvgHelpers::createDrawableFromSvg (type.icon))
{
    setComponentID (juce::String (type.id));
    setName (type.name);
    // Buttons of one group under the same parent switch each other off, so at most one type is
    // chosen.
    setRadioGroupId (radioGroupId);
    setLookAndFeel (&theme);
}

// theme is a member and is destroyed before the base class, which must not be left pointing at it.
ReportTypeToggleButton::~ReportTypeToggleButton() { setLookAndFeel (nullptr); }

bool ReportTypeToggleButton::keyPressed (const juce::KeyPress& key)
{
    // The key counts as used whatever the parent answers; otherwise it would travel up and reach
    // the parent a second time. Return with a modifier, and every other key, is left unused.
    if (key.getKeyCode() == juce::KeyPress::returnKey && ! key.getModifiers().isAnyModifierKeyDown())
        if (auto* parent = getParentComponent())
        {
            parent->keyPressed (key);
            return true;
        }

    return false;
}

void ReportTypeToggleButton::Theme::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto width = button.getWidth(), height = button.getHeight();
    // The tick is drawn before the transparency layer opens, so a disabled button fades its box
    // and text but not its tick.
    drawTickBox (
        g, button, 4.0f, (float) ((height - 20) / 2), 20.0f, 20.0f, button.getToggleState(), false, false, false);

    if (! button.isEnabled())
        g.beginTransparencyLayer (0.5f);

    const juce::Rectangle<int> box (45, 0, juce::jmax (0, width - 45), height);
    g.setColour (brvn::theme::darkGreyText);
    g.drawRect (box, 1);
    g.setColour (brvn::theme::whiteBackground);
    g.fillRect (box.reduced (1));

    // At 380 by 80 the inner area is x 60, y 15, 305 by 50. The icon's square takes 50 and the gap
    // 15, so the text column starts at x 125 and is 240 wide. layOutDescription repeats this
    // arithmetic and must change with it.
    auto inner = box.reduced (15);
    const auto side = juce::jmin (inner.getWidth(), inner.getHeight());
    const auto square = inner.removeFromLeft (side);

    if (auto* typeButton = dynamic_cast<ReportTypeToggleButton*> (&button))
        if (typeButton->iconDrawable != nullptr)
            typeButton->iconDrawable->drawWithin (g,
                                                  square.withHeight (inner.getHeight()).reduced (5).toFloat(),
                                                  juce::RectanglePlacement::centred,
                                                  1.0f);

    inner.removeFromLeft (15);
    g.setColour (brvn::theme::lightGreyBackground);
    g.setFont (brvn::fonts::montserratSemiBold().withHeight (20.0f));
    const auto nameArea = inner.removeFromTop (20);
    g.drawFittedText (button.getName(), nameArea, juce::Justification::centredLeft, 1, 1.0f);

    const auto description = layOutDescription (button.getButtonText(), width, height);
    description.layout.draw (g, description.area);

    if (! button.isEnabled())
        g.endTransparencyLayer();
}

namespace
{
// Measuring and drawing both go through here, so the line count that was tested is the one that is
// drawn.
juce::TextLayout wrappedDescription (const juce::String& text, float width)
{
    juce::AttributedString description;
    description.append (text, brvn::fonts::montserratRegular().withHeight (18.0f), brvn::theme::lightGreyBackground);
    description.setWordWrap (juce::AttributedString::byWord);
    juce::TextLayout layout;
    layout.createLayout (description, width);
    return layout;
}
} // namespace

ReportTypeToggleButton::Theme::DescriptionLayout
    ReportTypeToggleButton::Theme::layOutDescription (const juce::String& description, int width, int height)
{
    // The text column of drawToggleButton: the box from x 45, less 15 on every side, less the
    // icon's square and a gap of 15; its first baseline on the middle of what the name leaves.
    auto inner = juce::Rectangle<int> (45, 0, juce::jmax (0, width - 45), height).reduced (15);
    // For a height of 80 the baseline below comes to 15 + 20 + (50 - 20) / 2 = 50.
    const auto side = juce::jmin (inner.getWidth(), inner.getHeight());
    inner.removeFromLeft (side);
    inner.removeFromLeft (juce::jmin (15, inner.getWidth()));
    const auto columnWidth = (float) juce::jmax (1, inner.getWidth());
    const auto baseline = (float) (15 + 20 + (juce::jmax (0, height - 30) - 20) / 2);

    DescriptionLayout result { description, wrappedDescription (description, columnWidth), {} };

    if (result.layout.getNumLines() == 0)
        return result;

    // The layout is placed by its top edge, so the first line's ascent is taken off to bring its
    // baseline to the wanted height.
    const auto top = baseline - result.layout.getLine (0).ascent;
    result.area = { (float) inner.getX(), top, columnWidth, (float) height - top };

    // The lines that end inside the box's outline.
    const auto bottom = (float) height - 2.0f;
    int fitting = 0;

    // Line bounds are relative to the layout, hence the added top. At a height of 80 a line may
    // end at 78 at the latest.
    while (fitting < result.layout.getNumLines()
           && top + result.layout.getLine (fitting).getLineBoundsY().getEnd() <= bottom)
        ++fitting;

    if (fitting == result.layout.getNumLines())
        return result;

    // The text of those lines, shortened word by word until it fits with "…" after it.
    const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    auto kept = fitting == 0 ? juce::String()
                             : description.substring (0, result.layout.getLine (fitting - 1).stringRange.getEnd());
    kept = kept.trimEnd();

    // The ellipsis can itself push a word onto a further line, so the text is wrapped anew after
    // each cut. Every pass removes at least one character, by single characters once no break is
    // left, so the loop ends.
    while (kept.isNotEmpty() && wrappedDescription (kept + ellipsis, columnWidth).getNumLines() > fitting)
    {
        const auto lastBreak = kept.lastIndexOfAnyOf (" \n");
        kept = (lastBreak > 0 ? kept.substring (0, lastBreak) : kept.dropLastCharacters (1)).trimEnd();
    }

    // With no fitting line nothing is drawn, not even the ellipsis.
    result.text = fitting == 0 ? juce::String() : kept + ellipsis;
    result.layout = wrappedDescription (result.text, columnWidth);
    return result;
}

void ReportTypeToggleButton::Theme::drawTickBox (juce::Graphics& g,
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
    g.setColour (component.findColour (juce::ToggleButton::tickDisabledColourId));
    const juce::Rectangle<float> area (x, y, w, h);

    // The ring is drawn in by half its stroke width, so neither the thin nor the thick one leaves
    // the area.
    if (! ticked)
    {
        g.drawEllipse (area.reduced (0.5f), 1.0f);
        return;
    }

    g.drawEllipse (area.reduced (1.0f), 2.0f);
    g.setColour (component.findColour (juce::ToggleButton::tickColourId));
    const auto tick = getTickShape (0.75f);
    // For the 20 by 20 box at (4, 30) the tick fills 14 by 12 from (7, 34), stretched to that
    // shape.
    const juce::Rectangle<float> tickArea (
        x + 3.0f, y + 4.0f, juce::jmax (0.0f, w - 6.0f), juce::jmax (0.0f, h - 8.0f));
    g.fillPath (tick, tick.getTransformToScaleToFit (tickArea, false));
}
