/*
 * Builds captioned buttons from JUCE text buttons, each carrying its caption in a child label and
 * owning the theme that draws it. Constructors install the theme and add the children; the menu
 * and navigation buttons then share one layout helper, and their state callback shows or hides the
 * selection bar. The dot takes another path: a theme wrapper draws the background, asks
 * isRequestedBy whether the button's flag is set, and fills the ellipse that boundsFor gives.
 * Destructors detach the theme before the member holding it is destroyed.
 */
namespace brvn
{
namespace
{
// Takes the font by value, so the new height goes to a copy and the caller's font stays as it was.
juce::Font sizedFont (juce::Font font, float height)
{
    font.setHeight (height);
    return font;
}

// The label covers much of the button, so it lets mouse clicks through; otherwise a click on the
// caption would not reach the button.
void makeCaption (juce::Component& button, Label& label, juce::Colour textColour, juce::Colour background)
{
    button.addAndMakeVisible (label);
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::textColourId, textColour);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setInterceptsMouseClicks (false, false);
}

/** The menu-button layout: a band one pixel short at top and bottom, the bar in its left
        10 pixels and the caption from x = 25, which leaves room for the dot in between. */
juce::Rectangle<int> layOutMenuButton (juce::Component& button, juce::Component& overlay, juce::Component& label)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();
    // The clamps keep the band valid for tiny buttons: at height 40 it runs from y = 1 for 38
    // pixels, and at height 1 it is empty.
    const juce::Rectangle<int> band (0, juce::jmin (h, 1), w, juce::jmax (h - 2, 0));

    overlay.setBounds (band.withWidth (juce::jmin (w, 10)));

    // Comes to w - 25, or zero for a button narrower than that. With w = 200 the label is 175 wide
    // and starts at x = 25; with w = 20 it is empty and sits at the right edge.
    const auto labelWidth = juce::jmax (0, juce::jmin (w - 25, w - juce::jmin (w, 10)));
    label.setBounds (band.withLeft (w - labelWidth));
    return band;
}
} // namespace

namespace notificationDot
{
bool isRequestedBy (juce::Button& button)
{
    // The cast also matches classes derived from the menu button, but their dot appears only if
    // the theme in use is a NotificationDotTheme.
    if (auto* menuButton = dynamic_cast<LightMenuToggleButton*> (&button))
        return menuButton->showNotificationDot;

    if (auto* navigationButton = dynamic_cast<DarkNavigationButton*> (&button))
        return navigationButton->showNotificationDot;

    return false;
}

juce::Rectangle<float> boundsFor (int width, int height)
{
    // Integer division throughout: a 200 by 40 button gives left = 25 / 2 = 12 and top = 39 / 2 -
    // 4 = 15. The dot then spans x = 12 to 22, clear of the bar that ends at 10 and the caption
    // that starts at 25.
    const auto left = juce::jmax (0, juce::jmin (width - 5, 25)) / 2;
    const auto top = juce::jmax (0, height - 1) / 2 - 4;
    return { (float) left, (float) top, 10.0f, 10.0f };
}
} // namespace notificationDot

//==============================================================================
ButtonSelectionOverlay::ButtonSelectionOverlay() = default;
ButtonSelectionOverlay::~ButtonSelectionOverlay() = default;

void ButtonSelectionOverlay::paint (juce::Graphics& g)
{
    g.setColour (theme::accentColour);
    g.fillRect (0, 0, juce::jmin (getWidth(), 10), getHeight());
}

//==============================================================================
LightButton::LightButton (const juce::String& caption) : label (std::make_unique<Label> (caption, false, false))
{
    setLookAndFeel (&theme);
    makeCaption (*this, *label, theme_v2::subMenuFgActive, juce::Colours::transparentBlack);
    setClickingTogglesState (true);
}

// The theme is a member, so it must be detached here, while it still exists; the base class
// destructors run after it is gone.
LightButton::~LightButton() { setLookAndFeel (nullptr); }

void LightButton::resized() { label->setBounds (getLocalBounds()); }

// The child label has no theme of its own and so inherits the button's, which is how this font
// reaches the caption.
juce::Font LightButton::ButtonTheme::getLabelFont (juce::Label&)
{
    return sizedFont (fonts::montserratSemiBold(), 18.0f);
}

//==============================================================================
LightMenuToggleButton::LightMenuToggleButton (const juce::String& caption)
    : selectionOverlay (std::make_unique<ButtonSelectionOverlay>()),
      label (std::make_unique<Label> (caption, false, false)),
      theme (std::make_unique<NotificationDotTheme<LightTheme>>())
{
    setLookAndFeel (theme.get());
    makeCaption (*this, *label, theme_v2::subMenuFgActive, juce::Colours::transparentBlack);
    addChildComponent (*selectionOverlay); // after the label, so it lies above it
    setClickingTogglesState (true);
}

LightMenuToggleButton::~LightMenuToggleButton() { setLookAndFeel (nullptr); }

void LightMenuToggleButton::resized() { layOutMenuButton (*this, *selectionOverlay, *label); }

// The bar is added hidden, so it first appears when a state change finds the toggle on.
void LightMenuToggleButton::buttonStateChanged() { selectionOverlay->setVisible (getToggleState()); }

void LightMenuToggleButton::setNotificationDotColour (juce::Colour colour) { theme->dotColour = colour; }

//==============================================================================
LightToggleButton::LightToggleButton (const juce::String& caption) : LightMenuToggleButton (caption)
{
    // Replaces the theme that the base constructor installed; the last one set is the one that
    // draws.
    setLookAndFeel (&noOverlayTheme);
}

// Needed although the base destructor also detaches: noOverlayTheme is destroyed before that
// destructor runs.
LightToggleButton::~LightToggleButton() { setLookAndFeel (nullptr); }

// Deliberately empty: the inherited version would show the selection bar, which here stays hidden.
void LightToggleButton::buttonStateChanged() {}

//==============================================================================
LightTextButton::LightTextButton (const juce::String& caption)
    : LightToggleButton (caption), textTheme (std::make_unique<NotificationDotTheme<Theme>>())
{
    setLookAndFeel (textTheme.get());
    // Undoes the base constructor's setting, so a click leaves the toggle state alone.
    setClickingTogglesState (false);
}

LightTextButton::~LightTextButton() { setLookAndFeel (nullptr); }

// Overridden because textTheme does the drawing here; the inherited version would colour the
// base's theme, which is not in use.
void LightTextButton::setNotificationDotColour (juce::Colour colour) { textTheme->dotColour = colour; }

juce::Font LightTextButton::Theme::getLabelFont (juce::Label&) { return sizedFont (fonts::montserratRegular(), 18.0f); }

//==============================================================================
LightGreyTextButton::LightGreyTextButton() : label (std::make_unique<Label>())
{
    setLookAndFeel (&theme);
    setColour (juce::TextButton::buttonColourId, juce::Colours::transparentWhite);
    makeCaption (*this, *label, theme::lightGreyText, juce::Colours::transparentWhite);
    setClickingTogglesState (true);
}

LightGreyTextButton::~LightGreyTextButton() { setLookAndFeel (nullptr); }

void LightGreyTextButton::resized() { label->setBounds (getLocalBounds()); }

//==============================================================================
DarkNavigationButton::Theme::Theme (DarkNavigationButton& o) : owner (o) {}

juce::Font DarkNavigationButton::Theme::getLabelFont (juce::Label& l)
{
    // Compares addresses to tell the two labels apart. Without a badge the pointer is null, so the
    // caption falls through to the larger font.
    if (&l == owner.badgeLabel.get())
        return sizedFont (fonts::montserratSemiBold(), 12.0f);

    return sizedFont (fonts::montserratSemiBold(), 20.0f);
}

DarkNavigationButton::DarkNavigationButton (const juce::String& caption,
                                            bool isNavigationToggle,
                                            const juce::String& badgeText)
    : selectionOverlay (std::make_unique<ButtonSelectionOverlay>()),
      label (std::make_unique<Label> (juce::String(), false, false)),
      theme (std::make_unique<NotificationDotTheme<Theme>> (*this))
{
    setLookAndFeel (theme.get());
    addChildComponent (*selectionOverlay); // before the label, so it lies below it

    addAndMakeVisible (*label);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setJustificationType (juce::Justification::centredLeft);
    label->setText (caption, juce::dontSendNotification);
    label->setInterceptsMouseClicks (false, false);

    if (badgeText.isNotEmpty())
    {
        badgeLabel = std::make_unique<Label> (badgeText, false, false);
        // Added hidden; buttonStateChanged shows it once the entry is selected.
        addChildComponent (*badgeLabel);
        badgeLabel->setColour (juce::Label::textColourId, theme::accentOnDark);
        badgeLabel->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        badgeLabel->setInterceptsMouseClicks (false, false);
        badgeLabel->setBorderSize ({ 0, 0, 0, 0 });
    }

    if (isNavigationToggle)
    {
        // Within one parent, turning on a button of this group turns the others off, and clicking
        // the selected one leaves it on.
        setRadioGroupId (navigationRadioGroup);
        setClickingTogglesState (true);
    }
    else
    {
        setClickingTogglesState (false);
    }
}

DarkNavigationButton::~DarkNavigationButton() { setLookAndFeel (nullptr); }

void DarkNavigationButton::resized()
{
    const auto band = layOutMenuButton (*this, *selectionOverlay, *label);

    if (badgeLabel != nullptr && badgeLabel->isVisible())
    {
        // The badge follows the caption's text, not its box. With the label at x = 25 and 175
        // wide, a text width of 80 puts the badge at x = 120 with 80 pixels left; a caption that
        // leaves no room gives it zero width.
        const auto textWidth = label->getTextWidth();
        badgeLabel->setBounds (label->getX() + textWidth + 15,
                               band.getY() + 5,
                               juce::jmax (0, label->getWidth() - textWidth - 15),
                               juce::jmax (0, band.getHeight() - 5));
    }
}

void DarkNavigationButton::buttonStateChanged()
{
    const auto on = getToggleState();
    selectionOverlay->setVisible (on);

    if (badgeLabel != nullptr)
        badgeLabel->setVisible (on);

    // Must come after the visibility change, because resized() skips a hidden badge and would
    // leave it without up-to-date bounds.
    resized();
}

void DarkNavigationButton::simulateMouseExit (bool onlyIfMouseIsOutside)
{
    // With the flag set, a pointer still over the button keeps its highlight; without it, the exit
    // is always delivered.
    if (onlyIfMouseIsOutside && isMouseOver (false))
        return;

    // Button's mouseExit ignores the event's details and just clears the over and down states, so
    // neutral values with no clicks and no drag are enough.
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::MouseEvent exit (source,
                                 {},
                                 juce::ModifierKeys(),
                                 juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation,
                                 juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY,
                                 this,
                                 this,
                                 juce::Time::getCurrentTime(),
                                 {},
                                 juce::Time::getCurrentTime(),
                                 0,
                                 false);
    mouseExit (exit);
}
} // namespace brvn
