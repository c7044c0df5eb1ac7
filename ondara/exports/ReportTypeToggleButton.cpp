#include "ReportTypeToggleButton.h"

ReportTypeToggleButton::ReportTypeToggleButton (const RinReportType& type)
    : juce::ToggleButton (type.description), iconDrawable (brvn::SvgHelpers::createDrawableFromSvg (type.icon))
{
    setComponentID (juce::String (type.id));
    setName (type.name);
    setRadioGroupId (radioGroupId);
    setLookAndFeel (&theme);
}

ReportTypeToggleButton::~ReportTypeToggleButton() { setLookAndFeel (nullptr); }

bool ReportTypeToggleButton::keyPressed (const juce::KeyPress& key)
{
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
    drawTickBox (
        g, button, 4.0f, (float) ((height - 20) / 2), 20.0f, 20.0f, button.getToggleState(), false, false, false);

    if (! button.isEnabled())
        g.beginTransparencyLayer (0.5f);

    const juce::Rectangle<int> box (45, 0, juce::jmax (0, width - 45), height);
    g.setColour (brvn::theme::darkGreyText);
    g.drawRect (box, 1);
    g.setColour (brvn::theme::whiteBackground);
    g.fillRect (box.reduced (1));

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

    // The description starts on the vertical middle of what is left under the name.
    juce::AttributedString description;
    description.append (
        button.getButtonText(), brvn::fonts::montserratRegular().withHeight (18.0f), brvn::theme::lightGreyBackground);
    description.setWordWrap (juce::AttributedString::byWord);
    juce::TextLayout layout;
    layout.createLayout (description, (float) juce::jmax (1, inner.getWidth()));
    const auto baseline = (float) (15 + 20 + (box.reduced (15).getHeight() - 20) / 2);

    if (layout.getNumLines() > 0)
        layout.draw (
            g,
            juce::Rectangle<float> (
                (float) inner.getX(), baseline - layout.getLine (0).ascent, (float) inner.getWidth(), (float) height));

    if (! button.isEnabled())
        g.endTransparencyLayer();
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

    if (! ticked)
    {
        g.drawEllipse (area.reduced (0.5f), 1.0f);
        return;
    }

    g.drawEllipse (area.reduced (1.0f), 2.0f);
    g.setColour (component.findColour (juce::ToggleButton::tickColourId));
    const auto tick = getTickShape (0.75f);
    const juce::Rectangle<float> tickArea (
        x + 3.0f, y + 4.0f, juce::jmax (0.0f, w - 6.0f), juce::jmax (0.0f, h - 8.0f));
    g.fillPath (tick, tick.getTransformToScaleToFit (tickArea, false));
}
