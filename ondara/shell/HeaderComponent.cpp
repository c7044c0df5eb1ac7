/*
 * Draws and lays out the header strip and opens the account page when the round picture is
 * clicked. The header gives its theme to itself and its children inherit it, except the picture
 * button, which has a look of its own that clips to an ellipse. resized() places the items from
 * the right edge inwards and then fits the badge into what the title leaves free.
 * setProfileImage() supplies the button's three states, from drawn defaults or a decoded file.
 * Both looks are members of the components that use them, so the destructors detach them first.
 */
#include "HeaderComponent.h"
#include "PictureFiles.h"

namespace brvn
{
RoundedImageButton::RoundedImageButton() { setLookAndFeel (&theme); }

// The theme is a member and is destroyed before the base component, which must not be left
// pointing at it.
RoundedImageButton::~RoundedImageButton() { setLookAndFeel (nullptr); }

// Stretches the image over the given rectangle and clips it to the ellipse inside. An overlay
// colour that is not opaque lets the image itself be drawn; one that is not fully transparent is
// then painted through the image's alpha channel. A half-transparent colour therefore gives both,
// and the transparent one used by the header gives the image alone.
void RoundedImageButton::Theme::drawImageButton (juce::Graphics& g,
                                                 juce::Image* image,
                                                 int imageX,
                                                 int imageY,
                                                 int imageW,
                                                 int imageH,
                                                 const juce::Colour& overlayColour,
                                                 float imageOpacity,
                                                 juce::ImageButton& button)
{
    if (image == nullptr || ! image->isValid())
        return;

    if (! button.isEnabled())
        imageOpacity *= 0.3f;

    const auto area = juce::Rectangle<int> (imageX, imageY, imageW, imageH);
    const auto placement = juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit);
    // A default picture of 59 x 59 drawn into 72 x 72 is scaled by 72 / 59, about 1.22.
    const auto transform = placement.getTransformToFit (image->getBounds().toFloat(), area.toFloat());

    // Restores the clip region and opacity on leaving, so that the ellipse does not cut later
    // drawing.
    juce::Graphics::ScopedSaveState state (g);
    juce::Path circle;
    circle.addEllipse (area.toFloat());
    g.reduceClipRegion (circle);

    if (! overlayColour.isOpaque())
    {
        g.setOpacity (imageOpacity);
        g.drawImageTransformed (*image, transform, false);
    }

    if (! overlayColour.isTransparent())
    {
        g.setColour (overlayColour);
        g.drawImageTransformed (*image, transform, true);
    }
}
} // namespace brvn

//==============================================================================
HeaderTheme::HeaderTheme (HeaderComponent& owner) : header (&owner)
{
    // With alpha 0 an idle button shows nothing. The cast picks the 0 to 255 overload of
    // withAlpha(); a plain 0 would be ambiguous between that and the float one.
    setColour (juce::TextButton::buttonColourId, juce::Colours::white.withAlpha ((juce::uint8) 0));
}

void HeaderTheme::drawButtonBackground (juce::Graphics& g,
                                        juce::Button& button,
                                        const juce::Colour& backgroundColour,
                                        bool isMouseOverButton,
                                        bool isButtonDown)
{
    auto colour = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                      .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);

    // The idle colour is fully transparent white, so contrasting() yields black at the given
    // strength: 10 % while pressed, 5 % under the mouse. Pressed is tested first because a pressed
    // button is normally hovered too.
    if (isButtonDown)
        colour = colour.contrasting (0.1f);
    else if (isMouseOverButton)
        colour = colour.contrasting (0.05f);

    const auto bounds = button.getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (colour);
    g.fillRect (bounds);
    g.drawRect (bounds, 1.0f);
}

juce::Font HeaderTheme::getTextButtonFont (juce::TextButton&, int)
{
    return brvn::fonts::montserratRegular().withHeight (16.0f);
}

juce::Font HeaderTheme::getLabelFont (juce::Label& label)
{
    // The badge is recognised by its address, not by its text. It gets 16, and the other labels
    // using this theme get 20.
    const auto isBadge = header != nullptr && &label == &header->badgeLabel;
    return brvn::fonts::montserratSemiBold().withHeight (isBadge ? 16.0f : 20.0f);
}

juce::Typeface::Ptr HeaderTheme::getTypefaceForFont (const juce::Font& font)
{
    // Fonts that the lookup returns nothing for fall through to the framework's own choice.
    if (auto typeface = brvn::fonts::typefaceForFont (font, brvn::fonts::montserratFamily))
        return typeface;

    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

//==============================================================================
HeaderComponent::HeaderComponent (juce::ApplicationCommandManager& manager) : commandManager (manager)
{
    setLookAndFeel (&headerTheme);

    titleLabel.setText ("Entries", juce::dontSendNotification);
    badgeLabel.setColour (juce::Label::textColourId, brvn::theme::accentOnDark);
    nameLabel.setJustificationType (juce::Justification::bottomRight);

    // The title is added first and so lies at the back: its bounds reach the right edge, under
    // Logout, the name and the picture.
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (logoutButton);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (profileImageButton);
    // Added without being shown; resized() skips the badge while it is hidden, so a layout has to
    // follow once it is made visible.
    addChildComponent (badgeLabel);

    // Only a word beside the title: clicks there reach what lies below.
    badgeLabel.setInterceptsMouseClicks (false, false);

    profileImageButton.onClick = [this] { openAccountPage(); };
    setProfileImage ({});
}

// The title, the badge and both buttons are declared before the theme and outlive it, so it is
// detached while everything still exists.
HeaderComponent::~HeaderComponent() { setLookAndFeel (nullptr); }

void HeaderComponent::paint (juce::Graphics& g) { g.fillAll (brvn::theme::lightGreyBackground); }

// For a header of 1000 x 80, the picture takes (914, 4) with 82 x 72, the name (0, 10) with 910 x
// 30, and Logout (780, 40) with 130 x 30. In very small sizes the widths and heights are held at
// zero instead of going negative.
void HeaderComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    auto atLeastZero = [] (int value) { return juce::jmax (0, value); };

    titleLabel.setBounds (20, 0, atLeastZero (w - 20), h);

    // Below 90 pixels the picture's column takes the whole width, which leaves d at 0 and the name
    // and Logout with no width.
    const auto f = juce::jmin (w, 90);
    profileImageButton.setBounds (w - f + 4, 4, atLeastZero (f - 8), atLeastZero (h - 8));

    const auto d = w - f;
    const auto e = atLeastZero (h - 20);
    nameLabel.setBounds (0, 10, d, e / 2);

    const auto buttonWidth = juce::jmin (d, 130);
    // The second half is taken as the remainder, so an odd height loses no pixel: 61 is split into
    // 30 and 31.
    logoutButton.setBounds (d - buttonWidth, 10 + e / 2, buttonWidth, e - e / 2);

    if (badgeLabel.isVisible())
    {
        // As wide as its text, and never over "Logout" or the picture: where the title leaves
        // too little room before them, the badge is left out rather than cut.
        const auto t = titleLabel.getTextWidth(); // in the font the header's look draws it with
        const auto x = t + 30;
        const auto badgeWidth = badgeLabel.getTextWidth() + badgeLabel.getBorderSize().getLeftAndRight();
        // With Logout at x = 780 the badge must end by 770. A title 200 wide puts the badge at 230
        // and leaves it up to 540 pixels.
        const auto fits = x + badgeWidth <= logoutButton.getX() - 10;
        badgeLabel.setBounds (fits ? juce::Rectangle<int> (x, 5, badgeWidth, atLeastZero (h - 5))
                                   : juce::Rectangle<int>());
    }
}

juce::Image HeaderComponent::createDefaultProfileImage (juce::Colour discColour)
{
    constexpr int size = 59;
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);

    g.setColour (discColour);
    g.fillEllipse (0.0f, 0.0f, (float) size, (float) size);

    // Head and shoulders, clipped by the disc like the picture that replaces them.
    juce::Path disc;
    // The shoulders' ellipse runs from y = 34 to 74, past the image's 59 pixels, so the disc trims
    // it to a rounded lower edge. Both white shapes are centred on x = 29.5, the middle of the
    // disc.
    disc.addEllipse (0.0f, 0.0f, (float) size, (float) size);
    g.reduceClipRegion (disc);
    g.setColour (juce::Colours::white);
    g.fillEllipse (19.5f, 10.0f, 20.0f, 20.0f);
    g.fillEllipse (8.0f, 34.0f, 43.0f, 40.0f);
    return image;
}

// Nothing on the button changes until the images are ready, so the early return leaves the former
// pictures whole.
void HeaderComponent::setProfileImage (const juce::File& file)
{
    juce::Image normal, over, down;

    if (file == juce::File())
    {
        normal = createDefaultProfileImage (juce::Colour (0xff9e9e9e));
        over = createDefaultProfileImage (juce::Colour (0xffc8c8c8));
        down = createDefaultProfileImage (juce::Colour (0xff5e5e5e));
    }
    else
    {
        // Only a whole picture is decoded: the framework's decoders end the process on a
        // damaged PNG or JPEG.
        const auto decoded = pictureFiles::load (file, pictureFiles::profilePicture);

        // A picture that does not decode would leave an empty circle: keep the ones shown.
        if (! decoded.isValid())
        {
            juce::Logger::writeToLog ("[ERROR] Image decode failure\n\tAn unsupported image type has been encountered, "
                                      "or the file could not be opened for reading.\n\tImage file: "
                                      + file.getFullPathName());
            return;
        }

        // One picture serves all three states; the half opacity given below for the mouse-over
        // state is what still makes hovering visible.
        normal = over = down = decoded;
    }

    // The button keeps its size and scales the picture to fit in proportion. The last argument, an
    // alpha threshold of 0, makes the whole rectangle clickable, including the corners outside the
    // circle.
    profileImageButton.setImages (false,
                                  true,
                                  true,
                                  normal,
                                  1.0f,
                                  juce::Colours::transparentBlack,
                                  over,
                                  0.5f,
                                  juce::Colours::transparentBlack,
                                  down,
                                  1.0f,
                                  juce::Colours::transparentBlack,
                                  0.0f);
    repaint();
}

// The two parts are joined with nothing between them, so the base address has to bring its own
// final slash.
juce::URL HeaderComponent::getAccountPageUrl() { return juce::URL (brvn::urls::mirolaUrl() + "account"); }

void HeaderComponent::openAccountPage()
{
    const auto page = getAccountPageUrl();

    // A successful launch ends here; the alert below is only for a browser that could not be
    // started.
    if (brvn::webBrowser::launch (page))
        return;

    // Shown without the scheme, as people type it.
    auto shown = page.toString (false).fromFirstOccurrenceOf ("://", false, false);
    // The text after "://" is all that is shown, so a page at "host/account" appears just like
    // that. An address without "://" would leave this part empty.
    const auto message = "Visit " + shown + " in your Internet browser";

    brvn::AlertWindow::browserLaunchFailureAlert (
        message, brvn::AlertWindow::findOverlayTarget (this), getTopLevelComponent());
}
