/*
 * Builds image buttons from SVG text, and flat text buttons that differ in their colours. The
 * action buttons pass a fill and a text colour down to ColouredButton, which stores them under the
 * base button's colour ids, so the inherited painting draws body and caption. The frame's colour
 * is kept apart, in outlineColour, and drawn last.
 */
namespace brvn
{
SvgButton::SvgButton (const juce::String& normalSvg,
                      const juce::String& overSvg,
                      const juce::String& downSvg,
                      bool forwardFocus)
    : juce::DrawableButton ({}, juce::DrawableButton::ImageFitted), forwardFocusToParent (forwardFocus)
{
    auto normal = createDrawableFromSvg (normalSvg);
    auto over = createDrawableFromSvg (overSvg.isNotEmpty() ? overSvg : normalSvg);
    auto down = createDrawableFromSvg (downSvg.isNotEmpty() ? downSvg : normalSvg);

    // The base keeps copies of the drawables.
    setImages (normal.get(), over.get(), down.get());
}

SvgButton::~SvgButton() = default;

std::unique_ptr<juce::Drawable> SvgButton::createDrawableFromSvg (const juce::String& svgText)
{
    return SvgHelpers::createDrawableFromSvg (svgText);
}

void SvgButton::focusGained (juce::Component::FocusChangeType cause)
{
    // The parent's handler is called directly, before the base class's own; a button without a
    // parent skips this step.
    if (forwardFocusToParent)
        if (auto* parent = getParentComponent())
            parent->focusGained (cause);

    juce::DrawableButton::focusGained (cause);
}

void SvgButton::focusLost (juce::Component::FocusChangeType cause)
{
    // Same order as in focusGained: the parent first, then the base class.
    if (forwardFocusToParent)
        if (auto* parent = getParentComponent())
            parent->focusLost (cause);

    juce::DrawableButton::focusLost (cause);
}

//==============================================================================
TextButton::TextButton (const juce::String& buttonText) : juce::TextButton (buttonText)
{
    setButtonText (buttonText);
    setClickingTogglesState (false);
}

TextButton::~TextButton() = default;

//==============================================================================
ColouredButton::ColouredButton (const juce::String& buttonText,
                                const juce::Colour& background,
                                bool darkText,
                                const juce::Colour& textColour)
    : TextButton (buttonText)
{
    setColour (juce::TextButton::buttonColourId, background);
    // The multiplied saturation is capped at full. White has none to multiply, so a white button
    // looks the same in its on state.
    setColour (juce::TextButton::buttonOnColourId, background.withMultipliedSaturation (4.0f));
    outlineColour = background;

    // With darkText set, textColour is ignored.
    const auto caption = darkText ? theme::darkGreyText : textColour;
    setColour (juce::TextButton::textColourOnId, caption);
    setColour (juce::TextButton::textColourOffId, caption);
}

ColouredButton::~ColouredButton() = default;

void ColouredButton::paint (juce::Graphics& g)
{
    // The body goes first so that it cannot cover the frame. The frame follows outlineColour
    // alone: a later change of buttonColourId leaves it as it was.
    juce::TextButton::paint (g);

    g.setColour (outlineColour);
    g.drawRect (getLocalBounds().toFloat(), 1.0f);
}

//==============================================================================
PrimaryActionButton::PrimaryActionButton (const juce::String& buttonText)
    : ColouredButton (buttonText, theme::accentColour, false, juce::Colours::white)
{
}

PrimaryActionButton::~PrimaryActionButton() = default;

SecondaryActionButton::SecondaryActionButton (const juce::String& buttonText)
    : ColouredButton (buttonText, juce::Colours::white, false, theme::accentColour)
{
}

SecondaryActionButton::~SecondaryActionButton() = default;
} // namespace brvn
