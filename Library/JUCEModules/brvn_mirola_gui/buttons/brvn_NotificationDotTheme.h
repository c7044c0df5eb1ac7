#pragma once

namespace brvn
{
class LightMenuToggleButton;
class DarkNavigationButton;

namespace notificationDot
{
/** Whether the button asks for a dot: only menu toggle buttons (and their kin) and
        navigation buttons can, through their showNotificationDot flag. */
bool isRequestedBy (juce::Button& button);

/** The dot's rectangle for a button of this size: right of the selection bar, left of
        the caption, centred vertically. */
juce::Rectangle<float> boundsFor (int width, int height);
} // namespace notificationDot

/** A theme that paints a notification dot over the background its base theme draws. */
template <typename Base>
class NotificationDotTheme : public Base
{
public:
    template <typename... Args>
    explicit NotificationDotTheme (Args&&... args) : Base (std::forward<Args> (args)...)
    {
    }

    ~NotificationDotTheme() override = default;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool isHighlighted,
                               bool isDown) override
    {
        Base::drawButtonBackground (g, button, backgroundColour, isHighlighted, isDown);

        if (notificationDot::isRequestedBy (button))
        {
            g.setColour (dotColour);
            g.fillEllipse (notificationDot::boundsFor (button.getWidth(), button.getHeight()));
        }
    }

    juce::Colour dotColour = theme::accentColour;
};
} // namespace brvn
