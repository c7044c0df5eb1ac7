#pragma once

namespace brvn
{
/** A caption and a widget side by side: the caption a fixed width on the left (or, with
    labelOnLeft false, on the right), the widget the rest. Simpler than ComponentWithLabel:
    no required marker, no top or bottom placement, no gap. */
template <class WidgetType, class CaptionType = Label, class BaseType = juce::Component>
class Labeled : public BaseType
{
public:
    /** Extra arguments go to the widget's constructor. */
    template <typename... WidgetArgs>
    Labeled (juce::String labelText, int captionWidth, WidgetArgs&&... widgetArgs)
        : label (labelText, false, false), component (std::forward<WidgetArgs> (widgetArgs)...),
          labelWidth (captionWidth)
    {
        label.setText (labelText, juce::sendNotificationSync);
        this->addAndMakeVisible (label);
        label.setExplicitFocusOrder (0);
        this->addAndMakeVisible (component);
        component.setExplicitFocusOrder (1);
    }

    ~Labeled() override = default;

    void resized() override
    {
        const auto w = this->getWidth();
        const auto h = this->getHeight();
        const auto lw = juce::jlimit (0, juce::jmax (0, w), labelWidth);

        if (labelOnLeft)
        {
            label.setBounds (0, 0, lw, h);
            component.setBounds (lw, 0, w - lw, h);
        }
        else
        {
            component.setBounds (0, 0, w - lw, h);
            label.setBounds (w - lw, 0, lw, h);
        }
    }

    CaptionType label;
    WidgetType component;
    int labelWidth;
    bool labelOnLeft = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Labeled)
};

/** A widget that can draw a thin red frame over itself: the union session forms point at
    required fields that are still empty with it. */
template <class WidgetType>
class Highlightable : public WidgetType
{
public:
    template <typename... WidgetArgs>
    explicit Highlightable (WidgetArgs&&... widgetArgs) : WidgetType (std::forward<WidgetArgs> (widgetArgs)...)
    {
    }

    ~Highlightable() override = default;

    void setHighlighted (bool shouldHighlight)
    {
        highlighted = shouldHighlight;
        this->repaint();
    }

    bool isHighlighted() const noexcept { return highlighted; }

    void paintOverChildren (juce::Graphics& g) override
    {
        WidgetType::paintOverChildren (g);

        if (highlighted)
        {
            g.setColour (highlightColour);
            g.drawRect (this->getLocalBounds().toFloat(), (float) lineThickness);
        }
    }

    juce::Colour highlightColour { juce::Colours::red };
    int lineThickness = 1;

private:
    bool highlighted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Highlightable)
};
} // namespace brvn
