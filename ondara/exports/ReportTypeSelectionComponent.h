#pragma once

#include "ReportTypeToggleButton.h"

/** The first step of the report wizard: one toggle per report type in three titled sections
    and "NEXT". Choosing a type writes it into the wizard's request and enables "NEXT"; what
    "NEXT" does is the wizard's. */
class ReportTypeSelectionComponent : public brvn::ViewportChild, private juce::Button::Listener
{
public:
    /** The headings of the sections, in order. */
    static inline const juce::StringArray sectionHeadings { "For use with labels only",
                                                            "Available for all users",
                                                            "Split Sheets" };

    /** Writes the chosen type into requestType; reads it never. */
    explicit ReportTypeSelectionComponent (RinReportType& requestType);
    ~ReportTypeSelectionComponent() override;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    int getDesiredHeight() override;

    /** Every type off, without notification, and "NEXT" disabled; the request keeps its type. */
    void reset();

    /** The page height that shows sections of these sizes, "NEXT" and the margins: 85 above
        the first buttons, rows of 90 (two buttons a row), 50 between sections, "NEXT" 50
        below the right column's last button, and 50 below everything. */
    static int desiredHeightFor (const std::vector<int>& sectionSizes);

    /** Every type button, section by section. */
    juce::Array<ReportTypeToggleButton*> getAllTypeButtons() const;
    ReportTypeToggleButton* findButton (int typeId) const;

    brvn::PrimaryActionButton nextButton { "NEXT" };

private:
    void buttonClicked (juce::Button* button) override;
    std::vector<int> sectionSizes() const;

    RinReportType& requestType;
    juce::OwnedArray<ReportTypeToggleButton> labelTypeButtons;
    juce::OwnedArray<ReportTypeToggleButton> allUsersTypeButtons;
    // The split-sheet types have a section of their own below the two lists.
    juce::OwnedArray<ReportTypeToggleButton> splitSheetTypeButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReportTypeSelectionComponent)
};
