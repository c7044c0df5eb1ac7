#pragma once

namespace brvn
{
/** The look of the program's alert boxes; the base of the light look.

    Every theme maps fonts asked for by name (the default sans-serif, "Montserrat", "Roboto")
    to the embedded faces: on Linux the framework never finds memory typefaces by name.
*/
class AlertWindowLookAndFeel : public juce::LookAndFeel_V4, public FileDialogQuestionLookAndFeel
{
public:
    AlertWindowLookAndFeel();
    ~AlertWindowLookAndFeel() override;

    juce::AlertWindow* createAlertWindow (const juce::String& title,
                                          const juce::String& message,
                                          const juce::String& button1,
                                          const juce::String& button2,
                                          const juce::String& button3,
                                          juce::MessageBoxIconType iconType,
                                          int numButtons,
                                          juce::Component* associatedComponent) override;
    /** The framework's box; a title or message with text the framework does not draw as it
        reads is laid out a paragraph at a time in reading order (fonts::addParagraph). */
    void drawAlertBox (juce::Graphics& g,
                       juce::AlertWindow& alert,
                       const juce::Rectangle<int>& textArea,
                       juce::TextLayout& textLayout) override;
    /** An AlertBox with the safe button first (rightmost, filled) and the action beside it. */
    juce::AlertWindow* createIrreversibleQuestion (const juce::String& title,
                                                   const juce::String& message,
                                                   const juce::String& actionText,
                                                   const juce::String& safeText,
                                                   juce::Component* associatedComponent) override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    /** As the framework draws a label, except that a text the framework does not draw as it
        reads (right-to-left or shaped characters) wraps over the label's lines in reading
        order, or, too long for them, keeps its start in reading order (fonts::addFittedText). */
    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlertWindowLookAndFeel)
};

/** The white page style used almost everywhere; the program's default look-and-feel.
    Under it a label's own font is not used: getLabelFont decides. */
class LightTheme : public AlertWindowLookAndFeel
{
public:
    LightTheme();
    ~LightTheme() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool isHighlighted,
                               bool isDown) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool isDown) override;
    void drawTickBox (juce::Graphics& g,
                      juce::Component& component,
                      float x,
                      float y,
                      float w,
                      float h,
                      bool ticked,
                      bool isEnabled,
                      bool isHighlighted,
                      bool isDown) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont (juce::ComboBox& comboBox) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& comboBox, juce::Label& label) override;
    juce::Font getLabelFont (juce::Label& label) override;
    void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;
    void fillResizableWindowBackground (juce::Graphics& g,
                                        int w,
                                        int h,
                                        const juce::BorderSize<int>& border,
                                        juce::ResizableWindow& window) override;
    void drawResizableWindowBorder (juce::Graphics& g,
                                    int w,
                                    int h,
                                    const juce::BorderSize<int>& border,
                                    juce::ResizableWindow& window) override;
    /** The file browser's "up" button: the framework's arrow, on the page's white. */
    juce::Button* createFileBrowserGoUpButton() override;
    /** A row of the file browser: the framework's layout, with the size and the date in the
        row's own text colour (the framework draws them in a fixed grey, which cannot be read
        on the selection). */
    void drawFileBrowserRow (juce::Graphics& g,
                             int width,
                             int height,
                             const juce::File& file,
                             const juce::String& filename,
                             juce::Image* icon,
                             const juce::String& fileSizeDescription,
                             const juce::String& fileTimeDescription,
                             bool isDirectory,
                             bool isItemSelected,
                             int itemIndex,
                             juce::DirectoryContentsDisplayComponent& display) override;
    void drawTableHeaderColumn (juce::Graphics& g,
                                juce::TableHeaderComponent& header,
                                const juce::String& columnName,
                                int columnId,
                                int width,
                                int height,
                                bool isMouseOver,
                                bool isMouseDown,
                                int columnFlags) override;

protected:
    /** The toggle layout shared by the light toggles: a tick box of 1.1 times the nominal font
        size (at most 15) at x = 4, and the text, in the given font, 10 pixels after it. The
        text is fitted into the button (shrunk where it does not fit), or, when `wrapped`,
        broken onto as many lines as it needs at the font's own size and centred vertically:
        the owner then gives the button getWrappedToggleHeight(). */
    void drawToggleButtonInFont (juce::Graphics& g,
                                 juce::ToggleButton& button,
                                 const juce::Font& font,
                                 bool isHighlighted,
                                 bool isDown,
                                 bool wrapped = false);

public:
    /** The height a toggle of this width needs to show its whole text wrapped in the font (see
        drawToggleButtonInFont), never less than `minimumHeight`. */
    static int getWrappedToggleHeight (const juce::String& text, const juce::Font& font, int width, int minimumHeight);

protected:
    /** The framework's tick, stretched into the box less 3 pixels left and right, 4 top and bottom. */
    void fillTick (juce::Graphics& g, juce::Component& component, juce::Rectangle<float> box);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LightTheme)
};

/** The light style whose buttons paint no outline and show their toggle state as a pale
    accent fill; labels are transparent. */
class LightThemeNoOverlay : public LightTheme
{
public:
    LightThemeNoOverlay();
    ~LightThemeNoOverlay() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool isHighlighted,
                               bool isDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LightThemeNoOverlay)
};

/** The style of dark surfaces: the navigation bar and profile headers. */
class DarkTheme : public juce::LookAndFeel_V4
{
public:
    DarkTheme();
    ~DarkTheme() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool isHighlighted,
                               bool isDown) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont (juce::ComboBox& comboBox) override;
    juce::Font getLabelFont (juce::Label& label) override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;
    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkTheme)
};
} // namespace brvn
