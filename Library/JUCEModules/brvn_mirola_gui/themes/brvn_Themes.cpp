/*
 * Draws the program's message boxes, buttons, labels, toggles, tooltips, file rows and table
 * headers in a light and a dark style. Each constructor fills the look and feel's colour table,
 * and the drawing methods later read it back, mostly through the component, so a colour set on one
 * component wins over the theme's. The helpers at the top hold what the themes share: button
 * shading and filling, label drawing and the typeface lookup. Two of those helpers call the
 * framework's base implementation by its qualified name, because a plain virtual call would lead
 * back into the theme and never end.
 */
namespace brvn
{
namespace
{
// The constructors register this name as the default sans serif and the typeface lookup passes the
// same one on, so the two have to stay equal.
inline constexpr const char* defaultSansName = "Montserrat";

// Works on its own copy of the font, so the caller's font keeps its height.
juce::Font sized (juce::Font font, float height)
{
    font.setHeight (height);
    return font;
}

/** Steps shared by the themes' button backgrounds: the area, the focus and enabled
        shading and, when asked, the hover and pressed contrast. */
juce::Rectangle<float> buttonArea (const juce::Button& button)
{
    // Half a pixel in from each edge: a button 100 wide gives 0.5 to 99.5, so a one-pixel stroke
    // centred on that edge fills exactly the outermost pixel. The clamp keeps a button of size
    // zero from getting a negative size.
    return { 0.5f,
             0.5f,
             juce::jmax (0.0f, (float) button.getWidth() - 1.0f),
             juce::jmax (0.0f, (float) button.getHeight() - 1.0f) };
}

juce::Colour focusAndEnabledShade (const juce::Button& button, juce::Colour colour)
{
    // Passing true counts focus held by a child as well. Greys and white have no saturation to
    // multiply, so on those colours focus makes no visible difference.
    colour = colour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f);

    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);

    return colour;
}

// Hover and press are laid over the focus and enabled shading, so a disabled button keeps its
// halved alpha as the base of the contrast step.
juce::Colour lightShade (const juce::Button& button, juce::Colour colour, bool isHighlighted, bool isDown)
{
    colour = focusAndEnabledShade (button, colour);

    // Tested before hover because a pressed button is normally also under the mouse; the stronger
    // contrast has to win.
    if (isDown)
        return colour.contrasting (0.1f);
    if (isHighlighted)
        return colour.contrasting (0.05f);

    return colour;
}

/** Square corners: a plain rectangle, or a path whose corner flags follow the connected
        edges (no visible difference at corner size 0). Top and bottom connections are ignored. */
void fillButtonArea (juce::Graphics& g,
                     const juce::Button& button,
                     juce::Rectangle<float> area,
                     juce::Colour colour,
                     bool withOutline)
{
    // Fill and outline share this colour, so the outline is no contrasting frame. With a
    // translucent colour, the edge looks denser where the two overlap.
    g.setColour (colour);

    const auto left = button.isConnectedOnLeft();
    const auto right = button.isConnectedOnRight();

    if (! left && ! right)
    {
        g.fillRect (area);
        if (withOutline)
            g.drawRect (area, 1.0f);
        return;
    }

    juce::Path path;
    // The flags run top left, top right, bottom left, bottom right. A button joined only on its
    // left passes false, true, false, true, so its right corners alone would be rounded if the
    // corner size were raised above 0.
    path.addRoundedRectangle (
        area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0.0f, 0.0f, ! left, ! right, ! left, ! right);
    g.fillPath (path);
    if (withOutline)
        g.strokePath (path, juce::PathStrokeType (1.0f));
}

void applyColours (juce::LookAndFeel& lookAndFeel, std::initializer_list<std::pair<int, juce::Colour>> table)
{
    // Entries are applied in order, so if an id appears twice the later colour stays.
    for (auto& [id, colour] : table)
        lookAndFeel.setColour (id, colour);
}

// The framework's label drawing, for a text the framework does not draw as it reads (right to
// left, shaped, without spaces between its words) laid out by fonts::addFittedText: wrapped
// over lines in reading order, or cut keeping its start. Any other label is drawn by the
// framework itself.
void drawLabelInReadingOrder (juce::LookAndFeel_V4& lookAndFeel, juce::Graphics& g, juce::Label& label)
{
    // A virtual call, so the text is measured and drawn in the font of the actual theme and not in
    // the framework's default.
    const auto font = lookAndFeel.getLabelFont (label);
    const auto text = label.getText();
    // While the label is being edited its text belongs to the editor, so the framework's drawing
    // is kept. The qualified name matters: a plain drawLabel call would dispatch to the theme's
    // override, which calls this function again without end.
    if (label.isBeingEdited() || fonts::isDrawnByFrameworkLayout (font, text))
        return lookAndFeel.juce::LookAndFeel_V4::drawLabel (g, label);

    const auto area = lookAndFeel.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    // As many whole lines as fit, and at least one: 48 pixels at font height 16 allow 3 lines, 30
    // pixels allow 1, and a label lower than its font still gets 1.
    const auto lines = juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight()));
    // The background goes first because it covers the whole label, and the outline last so that it
    // stays on top of the text. A disabled label has its text and outline at half alpha, but not
    // its background.
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font);
    fonts::drawFittedText (g, text, area, label.getJustificationType(), lines, label.getMinimumHorizontalScale());
    g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    g.drawRect (label.getLocalBounds());
}

// Looks among the embedded fonts first and leaves the rest to the framework, again by qualified
// name, since both getTypefaceForFont overrides end up here and a virtual call would loop.
juce::Typeface::Ptr embeddedOrFrameworkTypeface (juce::LookAndFeel_V4& lookAndFeel, const juce::Font& font)
{
    if (auto typeface = fonts::typefaceForFont (font, defaultSansName))
        return typeface;

    return lookAndFeel.juce::LookAndFeel_V4::getTypefaceForFont (font);
}
} // namespace

//==============================================================================
AlertWindowLookAndFeel::AlertWindowLookAndFeel()
{
    // The light theme builds on this class and sets none of these five ids itself, so they hold
    // for its message boxes and progress bars too.
    setColour (juce::AlertWindow::backgroundColourId, juce::Colours::white);
    setColour (juce::AlertWindow::outlineColourId, juce::Colour (0xff343434));
    setColour (juce::AlertWindow::textColourId, juce::Colours::black);
    setColour (juce::ProgressBar::backgroundColourId, theme::offWhiteBackground);
    setColour (juce::ProgressBar::foregroundColourId, theme::accentColour);
}

AlertWindowLookAndFeel::~AlertWindowLookAndFeel() = default;

juce::AlertWindow* AlertWindowLookAndFeel::createAlertWindow (const juce::String& title,
                                                              const juce::String& message,
                                                              const juce::String& button1,
                                                              const juce::String& button2,
                                                              const juce::String& button3,
                                                              juce::MessageBoxIconType iconType,
                                                              int numButtons,
                                                              juce::Component* associatedComponent)
{
    // The smart pointer owns the box while its buttons are added, so an exception on the way
    // doesn't leak it. release() then hands ownership to the caller.
    auto box = std::make_unique<AlertBox> (title, message, iconType, associatedComponent);
    box->addStyledButtons (button1, button2, button3, numButtons);
    box->setDraggable (false);
    return box.release();
}

juce::AlertWindow* AlertWindowLookAndFeel::createIrreversibleQuestion (const juce::String& title,
                                                                       const juce::String& message,
                                                                       const juce::String& actionText,
                                                                       const juce::String& safeText,
                                                                       juce::Component* associatedComponent)
{
    // Follows the same ownership path as createAlertWindow, but with a fixed warning type and just
    // two buttons, given as the action text first and the safe text second.
    auto box = std::make_unique<AlertBox> (title, message, juce::MessageBoxIconType::WarningIcon, associatedComponent);
    box->addSafeDefaultButtons (actionText, safeText);
    box->setDraggable (false);
    return box.release();
}

void AlertWindowLookAndFeel::drawAlertBox (juce::Graphics& g,
                                           juce::AlertWindow& alert,
                                           const juce::Rectangle<int>&,
                                           juce::TextLayout& textLayout)
{
    // The outline is drawn before the clip is narrowed; afterwards its outermost pixel could no
    // longer be painted.
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), 5.0f, 1.0f);

    const auto inner = alert.getLocalBounds().reduced (1);
    // Shuts the outermost pixel off from whatever follows, so neither the white fill nor an
    // overlong text can cover the outline. For a box of 400 by 200 the inner area starts at (1, 1)
    // and measures 398 by 198.
    g.reduceClipRegion (inner);
    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (inner.toFloat(), 5.0f);

    // No icon, whatever the icon type.
    const auto inset = juce::jmin (20, inner.getWidth());
    // In a box 400 wide the text starts at x 21 and is 378 wide, ending at 399, the right edge of
    // the inner area. Limiting the inset to the inner width keeps the text width from going
    // negative in a very narrow box.
    const juce::Rectangle<int> textBox (
        1 + inset, 30, inner.getWidth() - inset, inner.getHeight() - 20 - getAlertWindowButtonHeight());

    // Meant for glyphs.draw() at the end, which paints in the context's current colour; a
    // TextLayout brings the colours of its own runs.
    g.setColour (alert.findColour (juce::AlertWindow::textColourId));

    // The framework lays the message out a word at a time, each word on its own, left to right:
    // a title or message the framework does not draw as it reads is laid out here, as the
    // framework's layout places it, each paragraph whole (see fonts::addParagraph).
    auto* box = dynamic_cast<AlertBox*> (&alert);
    const auto title = alert.getName();
    // Left empty when the message has a scrolling component of its own, so that it isn't painted a
    // second time beneath that component.
    const auto message =
        box != nullptr && box->getScrollingMessage() == nullptr ? box->getFullMessage() : juce::String();
    const auto titleFont = getAlertWindowTitleFont();
    const auto messageFont = getAlertWindowMessageFont();
    // Both texts have to suit the framework before its layout is used. If one of them doesn't,
    // both are laid out below and textLayout serves only for its width.
    if (box == nullptr
        || (fonts::isDrawnByFrameworkLayout (titleFont, title)
            && fonts::isDrawnByFrameworkLayout (messageFont, message)))
        return textLayout.draw (g, textBox.toFloat());

    // A box without an icon type centres its text; the other types align it to the left, although
    // no icon is drawn for them either.
    const auto justification = alert.getAlertType() == juce::MessageBoxIconType::NoIcon
                                   ? juce::Justification::centredTop
                                   : juce::Justification::topLeft;
    // The framework's lines are as wide as its widest: the same words fit again.
    const auto width = textLayout.getWidth() + 0.5f;
    const auto x = (float) textBox.getX();
    auto y = (float) textBox.getY();
    juce::GlyphArrangement glyphs;
    // The returned height moves y past the title, and the message follows after a gap of one
    // message line. With a title 25 high starting at 30, the message begins at 30 + 25 + 18 = 73.
    y += fonts::addParagraph (glyphs, titleFont, title, x, y, width, justification);
    if (message.isNotEmpty())
        fonts::addParagraph (glyphs, messageFont, message, x, y + messageFont.getHeight(), width, justification);
    glyphs.draw (g);
}

juce::Font AlertWindowLookAndFeel::getAlertWindowTitleFont() { return sized (fonts::robotoBold(), 21.0f); }

juce::Font AlertWindowLookAndFeel::getAlertWindowMessageFont() { return sized (fonts::robotoRegular(), 18.0f); }

// JUCE puts this question to the default look and feel, so the embedded fonts are found this way
// while the theme is installed as the default.
juce::Typeface::Ptr AlertWindowLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    return embeddedOrFrameworkTypeface (*this, font);
}

// Passing the object itself keeps its virtual methods in play, so a derived theme's getLabelFont
// and label border apply without another drawLabel override.
void AlertWindowLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    drawLabelInReadingOrder (*this, g, label);
}

//==============================================================================
LightTheme::LightTheme()
{
    setDefaultSansSerifTypefaceName (defaultSansName);

    // Ids missing from the table keep the colours set by the base classes.
    applyColours (*this,
                  {
                      { juce::TextButton::buttonColourId, theme_v2::subMenuBg },
                      { juce::TextButton::buttonOnColourId, theme_v2::subMenuBg },
                      { juce::TextButton::textColourOffId, theme::darkGreyText },
                      { juce::TextButton::textColourOnId, theme::darkGreyText },
                      { juce::ToggleButton::textColourId, theme::darkGreyText },
                      { juce::ToggleButton::tickColourId, theme::accentColour },
                      { juce::ToggleButton::tickDisabledColourId, theme::darkGreyText },
                      { juce::TextEditor::backgroundColourId, theme::lightWindowItemHighlight },
                      { juce::TextEditor::textColourId, theme::darkGreyText },
                      { juce::TextEditor::highlightedTextColourId, theme::darkGreyText },
                      { juce::ScrollBar::thumbColourId, theme::accentColour },
                      { juce::ScrollBar::trackColourId, juce::Colours::white },
                      { juce::ScrollBar::backgroundColourId, juce::Colours::white },
                      { juce::ComboBox::backgroundColourId, theme::whiteBackground },
                      { juce::ComboBox::textColourId, theme::darkGreyText },
                      { juce::ComboBox::arrowColourId, theme::accentColour },
                      { juce::PopupMenu::backgroundColourId, theme::whiteBackground },
                      { juce::PopupMenu::textColourId, theme::darkGreyText },
                      { juce::PopupMenu::highlightedBackgroundColourId, theme::accentColour },
                      { juce::PopupMenu::highlightedTextColourId, theme::lightTextColour },
                      { juce::Label::backgroundColourId, theme::whiteBackground },
                      { juce::Label::textColourId, theme::darkGreyText },
                      { juce::Label::textWhenEditingColourId, theme::darkGreyText },
                      { juce::TooltipWindow::backgroundColourId, theme::offWhiteBackground },
                      { juce::TooltipWindow::outlineColourId, theme::offWhiteBackground },
                      { juce::TooltipWindow::textColourId, theme::darkGreyText },
                      { juce::ListBox::backgroundColourId, theme::whiteBackground },
                      { juce::ListBox::textColourId, theme::darkGreyText },
                      { juce::ListBox::outlineColourId, theme::darkGreyText },
                      { juce::TableHeaderComponent::outlineColourId, juce::Colours::transparentBlack },
                      // The file browser, the program's file dialog where the system has none.
                      { juce::DirectoryContentsDisplayComponent::textColourId, theme::darkGreyText },
                      { juce::DirectoryContentsDisplayComponent::highlightColourId, theme::accentColour },
                      { juce::DirectoryContentsDisplayComponent::highlightedTextColourId, theme::lightTextColour },
                      { juce::FileBrowserComponent::currentPathBoxBackgroundColourId, theme::whiteBackground },
                      { juce::FileBrowserComponent::currentPathBoxTextColourId, theme::darkGreyText },
                      { juce::FileBrowserComponent::currentPathBoxArrowColourId, theme::accentColour },
                      { juce::FileBrowserComponent::filenameBoxBackgroundColourId, theme::lightWindowItemHighlight },
                      { juce::FileBrowserComponent::filenameBoxTextColourId, theme::darkGreyText },
                      { juce::FileChooserDialogBox::titleTextColourId, theme::darkGreyText },
                  });
}

LightTheme::~LightTheme() = default;

juce::Button* LightTheme::createFileBrowserGoUpButton()
{
    auto* button = AlertWindowLookAndFeel::createFileBrowserGoUpButton();
    // Set on the button itself and not in the theme, so other text buttons keep the theme's
    // colour. Both ids are set so that the button looks the same whether toggled or not.
    button->setColour (juce::TextButton::buttonColourId, theme::whiteBackground);
    button->setColour (juce::TextButton::buttonOnColourId, theme::whiteBackground);
    return button;
}

void LightTheme::drawFileBrowserRow (juce::Graphics& g,
                                     int width,
                                     int height,
                                     const juce::File&,
                                     const juce::String& filename,
                                     juce::Image* icon,
                                     const juce::String& fileSizeDescription,
                                     const juce::String& fileTimeDescription,
                                     bool isDirectory,
                                     bool isItemSelected,
                                     int,
                                     juce::DirectoryContentsDisplayComponent& display)
{
    using Display = juce::DirectoryContentsDisplayComponent;
    // The display is an interface beside the component hierarchy, so a cross-cast is needed to
    // reach the list's own colours. If the object is no component, the theme's colours are used.
    auto* list = dynamic_cast<juce::Component*> (&display);
    auto colour = [this, list] (int id) { return list != nullptr ? list->findColour (id) : findColour (id); };

    if (isItemSelected)
        g.fillAll (colour (Display::highlightColourId));

    const int x = 32;
    // The first 32 pixels are the icon column, and a margin of 2 leaves 28 for the picture. The
    // placement flags centre it and let it shrink but not grow, so small icons stay sharp.
    const juce::Rectangle<float> iconArea (2.0f, 2.0f, (float) x - 4.0f, (float) height - 4.0f);
    const auto placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;
    // Images are drawn with the opacity of the current colour, so an opaque one is set before the
    // icon.
    g.setColour (juce::Colours::black);

    // A missing or invalid icon falls back to the theme's folder or document image, and if that is
    // null too the column stays empty.
    if (icon != nullptr && icon->isValid())
        g.drawImageWithin (*icon, 2, 2, x - 4, height - 4, placement, false);
    else if (auto* image = isDirectory ? getDefaultFolderImage() : getDefaultDocumentFileImage())
        image->drawWithin (g, iconArea, placement, 1.0f);

    // Every text of the row in one colour, the one that reads on the row's background.
    g.setColour (colour (isItemSelected ? Display::highlightedTextColourId : Display::textColourId));
    g.setFont ((float) height * 0.7f);

    // The size and date columns need room and make sense for files only. At width 600 the name
    // runs from 32 to 420, the size from 420 to 472 and the date from 480 to 592. At 450 or less,
    // or for a folder, the name gets the whole rest of the row.
    if (width > 450 && ! isDirectory)
    {
        const auto sizeX = juce::roundToInt ((float) width * 0.7f);
        const auto dateX = juce::roundToInt ((float) width * 0.8f);

        g.drawFittedText (filename, x, 0, sizeX - x, height, juce::Justification::centredLeft, 1);
        // Changed only after the name is drawn, so the size and date come out smaller than the
        // name: 11 against 15.4 in a row 22 high.
        g.setFont ((float) height * 0.5f);
        g.drawFittedText (
            fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight, 1);
        g.drawFittedText (
            fileTimeDescription, dateX, 0, width - 8 - dateX, height, juce::Justification::centredRight, 1);
    }
    else
    {
        g.drawFittedText (filename, x, 0, width - x, height, juce::Justification::centredLeft, 1);
    }
}

void LightTheme::drawButtonBackground (juce::Graphics& g,
                                       juce::Button& button,
                                       const juce::Colour& backgroundColour,
                                       bool isHighlighted,
                                       bool isDown)
{
    fillButtonArea (g, button, buttonArea (button), lightShade (button, backgroundColour, isHighlighted, isDown), true);
}

juce::Font LightTheme::getTextButtonFont (juce::TextButton& button, int)
{
    // The order of these checks decides: a button placed directly in a message box gets the box's
    // font even if it is also one of the kinds tested below. The height argument is ignored, so
    // the text doesn't scale with the button.
    if (dynamic_cast<juce::AlertWindow*> (button.getParentComponent()) != nullptr)
        return sized (fonts::robotoBold(), 18.0f);

    if (dynamic_cast<ColouredButton*> (&button) != nullptr)
        return sized (fonts::alteDinBold(), 20.0f);

    if (dynamic_cast<LightToggleButton*> (&button) != nullptr)
        return sized (fonts::montserratSemiBold(), 14.0f);

    return sized (fonts::montserratRegular(), 14.0f);
}

void LightTheme::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool isDown)
{
    drawToggleButtonInFont (g, button, sized (fonts::montserratBold(), 18.0f), isHighlighted, isDown);
}

void LightTheme::drawToggleButtonInFont (juce::Graphics& g,
                                         juce::ToggleButton& button,
                                         const juce::Font& font,
                                         bool isHighlighted,
                                         bool isDown,
                                         bool wrapped)
{
    // Sizes the tick box and not the text, which keeps the height of the given font. From a button
    // height of 20 upwards it stays at 15, making a tick of 16.5; at height 10 it is 7.5 and the
    // tick 8.25.
    const auto fontSize = juce::jmin (15.0f, (float) button.getHeight() * 0.75f);
    const auto tickWidth = fontSize * 1.1f;

    drawTickBox (g,
                 button,
                 4.0f,
                 ((float) button.getHeight() - tickWidth) * 0.5f,
                 tickWidth,
                 tickWidth,
                 button.getToggleState(),
                 button.isEnabled(),
                 isHighlighted,
                 isDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (font);

    // Has to follow setColour, which would set the opacity back. It reaches only the
    // drawFittedText call at the end; the wrapped text carries its own colour and halves that
    // alpha itself.
    if (! button.isEnabled())
        g.setOpacity (0.5f);

    // The ten pixels cover the tick's left margin of 4 plus the gap between tick and text.
    // getWrappedToggleHeight repeats this sum, so change both together.
    const auto textX = juce::roundToInt (tickWidth) + 10;

    if (wrapped)
    {
        const auto area =
            juce::Rectangle<int> (textX, 0, juce::jmax (0, button.getWidth() - textX - 2), button.getHeight());
        juce::AttributedString text (button.getButtonText());
        text.setFont (font);
        const auto colour = button.findColour (juce::ToggleButton::textColourId);
        text.setColour (button.isEnabled() ? colour : colour.withMultipliedAlpha (0.5f));
        text.setJustification (juce::Justification::centredLeft);
        juce::TextLayout layout;
        // Breaks the lines at the area's width; drawing then centres the block vertically through
        // the justification set above.
        layout.createLayout (text, (float) area.getWidth(), (float) area.getHeight());
        layout.draw (g, area.toFloat());
        return;
    }

    g.drawFittedText (button.getButtonText(),
                      textX,
                      0,
                      juce::jmax (0, button.getWidth() - textX - 2),
                      button.getHeight(),
                      juce::Justification::centredLeft,
                      10);
}

int LightTheme::getWrappedToggleHeight (const juce::String& text, const juce::Font& font, int width, int minimumHeight)
{
    // The tick and text layout of drawToggleButtonInFont at a height of at least 20 (tick at full size).
    const auto textX = juce::roundToInt (15.0f * 1.1f) + 10;
    juce::AttributedString string (text);
    string.setFont (font);
    juce::TextLayout layout;
    // Must match the text width that drawToggleButtonInFont uses, or the lines break elsewhere and
    // the height comes out wrong. At least 1 is passed, so a toggle narrower than its tick still
    // gets a valid width.
    layout.createLayout (string, (float) juce::jmax (1, width - textX - 2));
    // Rounded up so that the last line isn't cut: a layout 33.2 high asks for 34, unless the
    // minimum is larger.
    return juce::jmax (minimumHeight, (int) std::ceil (layout.getHeight()));
}

void LightTheme::drawTickBox (juce::Graphics& g,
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
    // The enabled, hover and pressed arguments are unused, so the box looks the same in those
    // states. The frame takes tickDisabledColourId even when ticked; being ticked shows in the
    // thicker line and the tick itself.
    const juce::Rectangle<float> box (x, y, w, h);

    g.setColour (component.findColour (juce::ToggleButton::tickDisabledColourId));
    g.drawRoundedRectangle (box, 4.0f, ticked ? 2.0f : 1.0f);

    if (ticked)
        fillTick (g, component, box);
}

void LightTheme::fillTick (juce::Graphics& g, juce::Component& component, juce::Rectangle<float> box)
{
    g.setColour (component.findColour (juce::ToggleButton::tickColourId));
    const auto tick = getTickShape (0.75f);
    // Leaves 3 pixels at the sides and 4 above and below, so a box of 16.5 holds a tick of 10.5 by
    // 8.5. The clamp gives a tiny box an empty area and not a negative one.
    const juce::Rectangle<float> inner (box.getX() + 3.0f,
                                        box.getY() + 4.0f,
                                        juce::jmax (0.0f, box.getWidth() - 6.0f),
                                        juce::jmax (0.0f, box.getHeight() - 8.0f));
    // False lets the tick stretch to fill the area without keeping its proportions.
    g.fillPath (tick, tick.getTransformToScaleToFit (inner, false));
}

// Sets the size in points, whereas sized() sets the full font height, so this 14 and the combo
// box's 14 are different measures.
juce::Font LightTheme::getPopupMenuFont() { return fonts::montserratRegular().withPointHeight (14.0f); }

juce::Font LightTheme::getComboBoxFont (juce::ComboBox&) { return sized (fonts::montserratRegular(), 14.0f); }

juce::PopupMenu::Options LightTheme::getOptionsForComboBoxPopupMenu (juce::ComboBox& comboBox, juce::Label& label)
{
    // The list is at least as wide as the box, stays in one column and opens with the current
    // choice selected and in view; its rows take the height of the box's label.
    auto options = juce::PopupMenu::Options()
                       .withTargetComponent (&comboBox)
                       .withItemThatMustBeVisible (comboBox.getSelectedId())
                       .withInitiallySelectedItem (comboBox.getSelectedId())
                       .withMinimumWidth (comboBox.getWidth())
                       .withMaximumNumColumns (1)
                       .withStandardItemHeight (label.getHeight());

    // A very tall box would open its list far below the box.
    const auto area = options.getTargetScreenArea();
    // The top edge stays and only the height is cut: a box 500 tall counts as 300, so the list
    // opens over its lower part.
    if (area.getHeight() > 300)
        options = options.withTargetScreenArea (area.withHeight (300));

    return options;
}

juce::Font LightTheme::getLabelFont (juce::Label& label)
{
    // Looks at the direct parent only; a label nested deeper inside one of these widgets gets the
    // regular font.
    if (dynamic_cast<LightMenuToggleButton*> (label.getParentComponent()) != nullptr
        || dynamic_cast<SvgWithLabel*> (label.getParentComponent()) != nullptr)
        return sized (fonts::montserratSemiBold(), 20.0f);

    return sized (fonts::montserratRegular(), 16.0f);
}

void LightTheme::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const juce::Rectangle<int> bounds (width, height);

    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), 5.0f);

    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle (
        juce::Rectangle<float> (
            0.5f, 0.5f, juce::jmax (0.0f, (float) width - 1.0f), juce::jmax (0.0f, (float) height - 1.0f)),
        5.0f,
        1.0f);

    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::centred);
    attributed.append (text, sized (fonts::montserratRegular(), 13.0f), findColour (juce::TooltipWindow::textColourId));

    juce::TextLayout layout;
    // Lines break at 400 whatever the tooltip's width is, and are balanced so that no short last
    // line remains. The block is then centred in the bounds.
    layout.createLayoutWithBalancedLineLengths (attributed, 400.0f);
    layout.draw (g, bounds.toFloat());
}

void LightTheme::fillResizableWindowBackground (juce::Graphics& g,
                                                int,
                                                int,
                                                const juce::BorderSize<int>&,
                                                juce::ResizableWindow&)
{
    // Uses a fixed colour, so a background colour set on the window has no effect here.
    g.fillAll (theme::darkGreyBackground);
}

void LightTheme::drawResizableWindowBorder (juce::Graphics& g,
                                            int,
                                            int,
                                            const juce::BorderSize<int>&,
                                            juce::ResizableWindow&)
{
    // A fully transparent fill leaves the pixels as they are, so resizable windows show no border.
    g.fillAll (juce::Colours::transparentWhite);
}

void LightTheme::drawTableHeaderColumn (juce::Graphics& g,
                                        juce::TableHeaderComponent& header,
                                        const juce::String& columnName,
                                        int,
                                        int width,
                                        int height,
                                        bool isMouseOver,
                                        bool isMouseDown,
                                        int columnFlags)
{
    const auto highlight = header.findColour (juce::TableHeaderComponent::highlightColourId);

    // The pressed state is tested first and gets the full highlight; hovering alone gets a weaker
    // one.
    if (isMouseDown)
        g.fillAll (highlight);
    else if (isMouseOver)
        g.fillAll (highlight.withMultipliedAlpha (0.625f));

    auto area = juce::Rectangle<int> (width, height).reduced (4, 0);

    const auto forwards = (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0;
    const auto backwards = (columnFlags & juce::TableHeaderComponent::sortedBackwards) != 0;

    if (forwards || backwards)
    {
        juce::Path arrow;
        // Y grows downwards, so an apex at -0.8 points up for a forward sort and 0.8 points down
        // for a backward one.
        arrow.addTriangle (0.0f, 0.0f, 0.5f, forwards ? -0.8f : 0.8f, 1.0f, 0.0f);

        g.setColour (juce::Colour (0x99000000));
        // Cuts the arrow's strip off the area before the name is drawn, so a long name can't run
        // under it. In a header 100 by 30 the area is 92 wide; the strip takes 15, its arrow fits
        // in 11 by 26 with its proportions kept, and 77 remain for the name.
        g.fillPath (arrow,
                    arrow.getTransformToScaleToFit (area.removeFromRight (height / 2).reduced (2).toFloat(), true));
    }

    g.setColour (header.findColour (juce::TableHeaderComponent::textColourId));
    g.setFont (sized (fonts::montserratBold(), 18.0f));
    g.drawFittedText (columnName, area, juce::Justification::centredLeft, 1);
}

//==============================================================================
LightThemeNoOverlay::LightThemeNoOverlay()
{
    // Labels get no fill of their own, so whatever lies behind them shows through.
    setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
}

LightThemeNoOverlay::~LightThemeNoOverlay() = default;

void LightThemeNoOverlay::drawButtonBackground (juce::Graphics& g,
                                                juce::Button& button,
                                                const juce::Colour& backgroundColour,
                                                bool isHighlighted,
                                                bool isDown)
{
    auto colour = lightShade (button, backgroundColour, isHighlighted, isDown);

    // Replaces the shade entirely, so a button that is on looks the same whether hovered, pressed,
    // focused or disabled. At a quarter of its alpha the accent lets the background show through.
    if (button.getToggleState())
        colour = theme::accentColour.withMultipliedAlpha (0.25f);

    fillButtonArea (g, button, buttonArea (button), colour, false);
}

//==============================================================================
DarkTheme::DarkTheme()
{
    setDefaultSansSerifTypefaceName (defaultSansName);

    // Like the light theme's table, this replaces just the ids it lists.
    applyColours (*this,
                  {
                      { juce::TextButton::buttonColourId, theme_v2::mainMenuBg },
                      { juce::TextButton::buttonOnColourId, theme::darkWindowItemHighlight },
                      { juce::TextButton::textColourOffId, theme::lightTextColour },
                      { juce::TextButton::textColourOnId, theme::lightTextColour },
                      { juce::Label::backgroundColourId, theme::darkGreyBackground },
                      { juce::Label::textColourId, theme::headerGreyText },
                      { juce::TextEditor::backgroundColourId, theme::whiteBackground },
                      { juce::TextEditor::textColourId, theme::darkGreyText },
                      { juce::ComboBox::backgroundColourId, theme::lightGreyBackground },
                      { juce::ComboBox::arrowColourId, theme::accentColour },
                      { juce::PopupMenu::backgroundColourId, theme::lightGreyBackground },
                      { juce::ListBox::backgroundColourId, theme::darkGreyText },
                      { juce::ListBox::textColourId, theme::whiteBackground },
                      { juce::ListBox::outlineColourId, theme::darkGreyText },
                  });
}

DarkTheme::~DarkTheme() = default;

void DarkTheme::drawButtonBackground (juce::Graphics& g,
                                      juce::Button& button,
                                      const juce::Colour& backgroundColour,
                                      bool isHighlighted,
                                      bool isDown)
{
    const auto area = buttonArea (button);
    // Shares the focus and enabled shading with the light theme but not its two contrast steps:
    // hover and press both get 0.2 here, and only the frame below tells them apart.
    auto colour = focusAndEnabledShade (button, backgroundColour);

    if (isHighlighted || isDown)
        colour = colour.contrasting (0.2f);

    // The pressed frame lies under the fill: it shows only where the fill is translucent.
    if (isDown)
    {
        g.setColour (theme::accentColour);
        g.drawRect (area, 1.0f);
    }

    fillButtonArea (g, button, area, colour, false);
}

// Neither the button's kind nor its height matters here, unlike in the light theme, so buttons in
// message boxes get this font too.
juce::Font DarkTheme::getTextButtonFont (juce::TextButton&, int) { return sized (fonts::montserratRegular(), 18.0f); }

juce::Font DarkTheme::getPopupMenuFont() { return fonts::montserratRegular().withPointHeight (14.0f); }

juce::Font DarkTheme::getComboBoxFont (juce::ComboBox&) { return sized (fonts::montserratRegular(), 14.0f); }

juce::Font DarkTheme::getLabelFont (juce::Label&) { return sized (fonts::montserratSemiBold(), 20.0f); }

// Repeats the override of the message box look, through the same helper, so both themes find the
// embedded fonts in the same way.
juce::Typeface::Ptr DarkTheme::getTypefaceForFont (const juce::Font& font)
{
    return embeddedOrFrameworkTypeface (*this, font);
}

// The helper asks this theme for the font, so specially laid out text also appears in the
// semi-bold 20 of getLabelFont.
void DarkTheme::drawLabel (juce::Graphics& g, juce::Label& label) { drawLabelInReadingOrder (*this, g, label); }
} // namespace brvn
