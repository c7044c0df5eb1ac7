/*
 * Makes an icon button and a caption react as one control. Mouse events from the control and its
 * children go to the button, for its hover image, and to childEvents, which passes them to the
 * handlers that dim the caption and call onClick.
 */
namespace brvn
{
SvgWithLabel::SvgWithLabel (const juce::String& labelText,
                            const juce::String& normalSvg,
                            const juce::String& overSvg,
                            const juce::String& downSvg,
                            int width)
    : button (normalSvg, overSvg, downSvg, false), label (labelText, false, false), iconWidth (width)
{
    addAndMakeVisible (button);
    addAndMakeVisible (label);

    // The icon follows the pointer over the caption too.
    addMouseListener (&button, true);
    addMouseListener (&childEvents, true);
}

SvgWithLabel::~SvgWithLabel()
{
    // Both listeners are members, so they are taken off before they are destroyed.
    removeMouseListener (&childEvents);
    removeMouseListener (&button);
}

void SvgWithLabel::handleEnter (const juce::MouseEvent&)
{
    if (isEnabled())
        label.setColour (juce::Label::textColourId,
                         findColour (juce::Label::textColourId, true).withAlpha ((juce::uint8) 0x80));
}

void SvgWithLabel::handleExit (const juce::MouseEvent&)
{
    // Asks the control for the colour, since the label's own is still the dimmed one.
    if (isEnabled())
        label.setColour (juce::Label::textColourId, findColour (juce::Label::textColourId, true));
}

void SvgWithLabel::handleDown (const juce::MouseEvent& e)
{
    if (isEnabled() && ! e.mouseWasDraggedSinceMouseDown() && onClick)
        onClick();
}

void SvgWithLabel::resized()
{
    // A control narrower than the icon leaves the caption a width of 0.
    const auto icon = juce::jmin (iconWidth, getWidth());
    button.setBounds (0, 0, icon, getHeight());
    label.setBounds (icon, 0, getWidth() - icon, getHeight());
}
} // namespace brvn
