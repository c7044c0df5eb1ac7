#pragma once

#include "RinReportTypes.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** One report type on the type page: a round tick, then a box with the type's icon, name and
    description. Its component id is the type id, its name the type's name and its text the
    description. Return goes to the page (which clicks "NEXT"); it never toggles the button. */
class ReportTypeToggleButton : public juce::ToggleButton
{
public:
    /** The radio group of every report-type button. */
    static constexpr int radioGroupId = 995090;

    explicit ReportTypeToggleButton (const RinReportType& type);
    ~ReportTypeToggleButton() override;

    bool keyPressed (const juce::KeyPress& key) override;

    class Theme : public brvn::LightTheme
    {
    public:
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

        /** The description as a button of this size draws it: wrapped to the text column and
            cut after the last line that fits inside the box, that line then ending in "…". */
        struct DescriptionLayout
        {
            juce::String text; // what is drawn: the whole description, or its start and "…"
            juce::TextLayout layout; // the lines, laid out in the text column
            juce::Rectangle<float> area; // where the layout is drawn, in the button
        };

        static DescriptionLayout layOutDescription (const juce::String& description, int width, int height);
    };

    /** Null when the type's SVG text does not parse. */
    std::unique_ptr<juce::Drawable> iconDrawable;
    Theme theme;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReportTypeToggleButton)
};
