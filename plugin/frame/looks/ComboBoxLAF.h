/*
 * Supplies the drawing, fonts and layout that JUCE asks a look for when it shows a combo box or
 * its menu. The constant members are shared by box and menu, so changing one can alter both.
 * Components do not own their look: an instance has to outlive those using it, or be detached from
 * them first.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The plug-in's combo boxes (rounded, with a chevron) and their drop-down menus (black with an
    accent border; a chosen item is shown by its highlight, never by a tick). */
class ComboBoxLAF : public juce::LookAndFeel_V4
{
public:
    ComboBoxLAF();
    ~ComboBoxLAF() override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&,
                            const juce::Rectangle<int>& area,
                            bool isSeparator,
                            bool isActive,
                            bool isHighlighted,
                            bool isTicked,
                            bool hasSubMenu,
                            const juce::String& text,
                            const juce::String& shortcutKeyText,
                            const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void drawComboBox (juce::Graphics&,
                       int width,
                       int height,
                       bool isButtonDown,
                       int buttonX,
                       int buttonY,
                       int buttonW,
                       int buttonH,
                       juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    /* Sets the label height that getOptionsForComboBoxPopupMenu reads for its rows. */
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;
    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;

    /* Carries the typeface; the drawing code takes resized copies of it. */
    const juce::Font font;
    /* An upper limit in the menu, where low rows reduce it. */
    const float fontHeight = 30.0f;
    const float outlineThickness = 2.0f;
    const float cornerSize = 6.0f;
    /* Has to be 46 x 26 px, the source area drawComboBox copies. */
    const juce::Image arrowImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboBoxLAF)
};
