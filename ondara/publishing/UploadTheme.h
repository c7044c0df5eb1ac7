#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** The look of the file rows of the upload page and the export pages: SemiBold text buttons
    and labels. */
class UploadTheme : public brvn::LightTheme
{
public:
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    juce::Font getLabelFont (juce::Label& label) override;
};

/** A row's action: an icon at the left and a right-aligned caption, one button. */
class EntryButton : public juce::Component
{
public:
    /** A null iconSvg gives no icon. */
    EntryButton (const juce::String& text, bool shaded, const char* iconSvg);

    void resized() override;

    /** Owners attach their listener or click action here. */
    brvn::LightGreyTextButton button;
    brvn::SvgButton icon;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EntryButton)
};
