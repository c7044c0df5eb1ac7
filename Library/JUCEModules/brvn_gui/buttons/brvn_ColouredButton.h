#pragma once

namespace brvn
{
/** An image button whose normal, hover and pressed images come from SVG text. */
class SvgButton : public juce::DrawableButton
{
public:
    /** Empty hover or pressed texts reuse the normal image. With forwardFocusToParent the
        parent hears of this button's focus changes (the arrows of number fields). */
    SvgButton (const juce::String& normalSvg,
               const juce::String& overSvg,
               const juce::String& downSvg = {},
               bool forwardFocusToParent = false);
    ~SvgButton() override;

    /** Null when the text is not well-formed XML. */
    static std::unique_ptr<juce::Drawable> createDrawableFromSvg (const juce::String& svgText);

    void focusGained (juce::Component::FocusChangeType cause) override;
    void focusLost (juce::Component::FocusChangeType cause) override;

private:
    const bool forwardFocusToParent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SvgButton)
};

/** A text button whose clicks never flip its toggle state. */
class TextButton : public juce::TextButton
{
public:
    explicit TextButton (const juce::String& text);
    ~TextButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextButton)
};

/** A flat button filled with one colour and framed by a 1-pixel line of the same colour. */
class ColouredButton : public TextButton
{
public:
    ColouredButton (const juce::String& text,
                    const juce::Colour& background,
                    bool darkText,
                    const juce::Colour& textColour);
    ~ColouredButton() override;

    void paint (juce::Graphics& g) override;

    juce::Colour outlineColour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColouredButton)
};

/** The confirming action of a page or box: accent fill, white text. */
class PrimaryActionButton : public ColouredButton
{
public:
    explicit PrimaryActionButton (const juce::String& text);
    ~PrimaryActionButton() override;
};

/** The cancelling action: white fill, accent text. */
class SecondaryActionButton : public ColouredButton
{
public:
    explicit SecondaryActionButton (const juce::String& text);
    ~SecondaryActionButton() override;
};
} // namespace brvn
