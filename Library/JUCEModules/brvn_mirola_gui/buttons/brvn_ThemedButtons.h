#pragma once

namespace brvn
{
/** The vertical accent bar that marks the selected entry of a menu. */
class ButtonSelectionOverlay : public juce::Component
{
public:
    ButtonSelectionOverlay();
    ~ButtonSelectionOverlay() override;

    void paint (juce::Graphics& g) override;
};

/** A light button whose caption is a child label in Montserrat SemiBold 18. */
class LightButton : public juce::TextButton
{
public:
    explicit LightButton (const juce::String& text);
    ~LightButton() override;

    void resized() override;

    class ButtonTheme : public LightTheme
    {
    public:
        ~ButtonTheme() override = default;
        juce::Font getLabelFont (juce::Label& label) override;
    };

    std::unique_ptr<Label> label;

private:
    ButtonTheme theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LightButton)
};

/** A menu entry: toggles on click, shows the selection bar while on, and can show a dot. */
class LightMenuToggleButton : public juce::TextButton
{
public:
    explicit LightMenuToggleButton (const juce::String& text);
    ~LightMenuToggleButton() override;

    void resized() override;
    void buttonStateChanged() override;

    /** Stores the dot's colour; does not repaint. */
    virtual void setNotificationDotColour (juce::Colour colour);

    std::unique_ptr<ButtonSelectionOverlay> selectionOverlay;
    std::unique_ptr<Label> label;

    /** Owners set it and then repaint the button. */
    bool showNotificationDot = false;

protected:
    std::unique_ptr<NotificationDotTheme<LightTheme>> theme;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LightMenuToggleButton)
};

/** A toggle that shows its state as a pale accent fill; never a bar, never a dot. */
class LightToggleButton : public LightMenuToggleButton
{
public:
    explicit LightToggleButton (const juce::String& text);
    ~LightToggleButton() override;

    void buttonStateChanged() override;

private:
    LightThemeNoOverlay noOverlayTheme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LightToggleButton)
};

/** A tab: Montserrat Regular 18, a dot when asked; only its owner changes its toggle state. */
class LightTextButton : public LightToggleButton
{
public:
    class Theme : public LightThemeNoOverlay
    {
    public:
        ~Theme() override = default;
        juce::Font getLabelFont (juce::Label& label) override;
    };

    explicit LightTextButton (const juce::String& text);
    ~LightTextButton() override;

    void setNotificationDotColour (juce::Colour colour) override;

private:
    std::unique_ptr<NotificationDotTheme<Theme>> textTheme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LightTextButton)
};

/** A transparent button with a grey caption label that its owner fills in. */
class LightGreyTextButton : public juce::TextButton
{
public:
    LightGreyTextButton();
    ~LightGreyTextButton() override;

    void resized() override;

    std::unique_ptr<Label> label;

private:
    LightThemeNoOverlay theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LightGreyTextButton)
};

/** An entry of the navigation bar: a radio toggle of group 2080, the selection bar and an
    optional badge (such as "Beta") that shows while the entry is selected. */
class DarkNavigationButton : public juce::TextButton
{
public:
    static constexpr int navigationRadioGroup = 2080;

    DarkNavigationButton (const juce::String& text, bool isNavigationToggle = true, const juce::String& badgeText = {});
    ~DarkNavigationButton() override;

    void resized() override;
    void buttonStateChanged() override;

    /** Lets a button whose pointer has gone lose a hover highlight that it kept. */
    void simulateMouseExit (bool onlyIfMouseIsOutside);

    class Theme : public DarkTheme
    {
    public:
        explicit Theme (DarkNavigationButton& owner);
        ~Theme() override = default;
        juce::Font getLabelFont (juce::Label& label) override;

    private:
        DarkNavigationButton& owner;
    };

    std::unique_ptr<ButtonSelectionOverlay> selectionOverlay;
    std::unique_ptr<Label> label;
    std::unique_ptr<Label> badgeLabel;

    bool showNotificationDot = false;

private:
    std::unique_ptr<NotificationDotTheme<Theme>> theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkNavigationButton)
};
} // namespace brvn
