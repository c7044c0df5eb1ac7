#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

namespace brvn
{
/** An image button drawn inside the ellipse inscribed in its bounds: the round profile
    picture of the header. */
class RoundedImageButton : public juce::ImageButton
{
public:
    RoundedImageButton();
    ~RoundedImageButton() override;

    class Theme : public juce::LookAndFeel_V4
    {
    public:
        void drawImageButton (juce::Graphics& g,
                              juce::Image* image,
                              int imageX,
                              int imageY,
                              int imageW,
                              int imageH,
                              const juce::Colour& overlayColour,
                              float imageOpacity,
                              juce::ImageButton& button) override;
    };

private:
    Theme theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundedImageButton)
};
} // namespace brvn

class HeaderComponent;

/** The header's look: white Montserrat texts on the light grey strip, and a text button that
    only shows a faint shade while it is hovered or pressed. */
class HeaderTheme : public juce::LookAndFeel_V4
{
public:
    explicit HeaderTheme (HeaderComponent& header);

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool isMouseOverButton,
                               bool isButtonDown) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    juce::Font getLabelFont (juce::Label& label) override;

    // Fonts asked for by name must reach the embedded faces, as in the program's other themes.
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

private:
    HeaderComponent* header = nullptr;
};

/** The strip across the top of the main window: the page title with an optional badge on the
    left; on the right the signed-in user's name above "Logout", and the round profile picture
    that opens the user's account page. The main window sets the texts and wires "Logout". */
class HeaderComponent : public juce::Component
{
public:
    /** The user's name; a plain label, told apart from the others by the theme. */
    class NameLabel : public juce::Label
    {
    public:
        NameLabel() = default;
    };

    explicit HeaderComponent (juce::ApplicationCommandManager& commandManager);
    ~HeaderComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Shows the picture in the file, or the default pictures for an empty file. A file that
        cannot be opened or decoded is logged and the pictures shown so far stay. */
    void setProfileImage (const juce::File& file);

    /** The account page that a click on the picture opens. */
    static juce::URL getAccountPageUrl();

    /** The three default pictures (normal, under the mouse, pressed): a person on a grey disc. */
    static juce::Image createDefaultProfileImage (juce::Colour discColour);

    juce::TextButton logoutButton { "Logout" };
    juce::ApplicationCommandManager& commandManager;
    brvn::Label titleLabel;
    brvn::Label badgeLabel;
    brvn::RoundedImageButton profileImageButton;
    HeaderTheme headerTheme { *this };
    NameLabel nameLabel;

private:
    void openAccountPage();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderComponent)
};
