/*
 * Builds the page on which the user picks one kind of report and turns the click into the
 * request's type. The constructor makes one toggle per type in three lists, and layout, painting
 * and height walk those lists in the same order, two buttons to a row. A click reaches
 * buttonClicked, which looks the type up by the button's component id, copies it into the caller's
 * request and enables "NEXT". resized, paint and desiredHeightFor each work out the row positions
 * for themselves, so a change of spacing must reach all three.
 */
#include "ReportTypeSelectionComponent.h"

#include <array>

namespace
{
// firstButtonsTop is the margin of 50 plus the 35 that resized takes off below it. resized writes
// those two numbers out, so changing the constant alone would not move the buttons.
constexpr int rowHeight = 80, rowGap = 10, sectionGap = 50, firstButtonsTop = 85;

/** The three sections' buttons, in page order. */
std::array<juce::OwnedArray<ReportTypeToggleButton>*, 3> sectionsOf (juce::OwnedArray<ReportTypeToggleButton>& a,
                                                                     juce::OwnedArray<ReportTypeToggleButton>& b,
                                                                     juce::OwnedArray<ReportTypeToggleButton>& c)
{
    return { &a, &b, &c };
}
} // namespace

ReportTypeSelectionComponent::ReportTypeSelectionComponent (RinReportType& typeOfRequest)
    : brvn::ViewportChild ("Report Type Selection"), requestType (typeOfRequest)
{
    addAndMakeVisible (nextButton);
    nextButton.setEnabled (false);

    using namespace rinReportTypes;
    // The place in a list decides the place on the page: even positions go to the left column, odd
    // ones to the right.
    const std::initializer_list<const RinReportType*> labelTypes {
        &MirolaSingle(),          &MirolaRelease(),         &LabelStyleSingle(), &LabelStyleRelease(),
        &LabelStyleLongRelease(), &LabelStyleSpreadsheet(), &BigMachineSingle(), &BigMachineRelease(),
        &UnionFormB4(),           &UnionFormB9(),           &SagAftraForm()
    };
    const std::initializer_list<const RinReportType*> allUsersTypes { &CDInsert(),
                                                                      &LongCDInsert(),
                                                                      &VinylSleeve(),
                                                                      &LongVinylSleeve(),
                                                                      &LyricSheet(),
                                                                      &CDText(),
                                                                      &AllMusicSpreadsheet(),
                                                                      &OrchardSpreadsheet(),
                                                                      &SoundExchangeSpreadsheet(),
                                                                      &MlcSpreadsheet(),
                                                                      &InstagramImage(),
                                                                      &StoriesImage(),
                                                                      &FacebookImage() };
    const std::initializer_list<const RinReportType*> splitSheetTypes { &SplitSheetStandard(), &SplitSheetSWC() };

    auto addButtons =
        [this] (juce::OwnedArray<ReportTypeToggleButton>& list, std::initializer_list<const RinReportType*> types)
    {
        for (auto* type : types)
        {
            // The list owns the button; the component tree gets only the raw pointer.
            auto* button = list.add (std::make_unique<ReportTypeToggleButton> (*type));
            addAndMakeVisible (button);
            button->addListener (this);
        }
    };

    addButtons (labelTypeButtons, labelTypes);
    addButtons (allUsersTypeButtons, allUsersTypes);
    addButtons (splitSheetTypeButtons, splitSheetTypes);
    setWantsKeyboardFocus (true);
}

ReportTypeSelectionComponent::~ReportTypeSelectionComponent()
{
    // The buttons are members and outlive this body, so the page leaves their listener lists while
    // both still exist.
    for (auto* button : getAllTypeButtons())
        button->removeListener (this);
}

juce::Array<ReportTypeToggleButton*> ReportTypeSelectionComponent::getAllTypeButtons() const
{
    juce::Array<ReportTypeToggleButton*> buttons;

    for (auto* list : { &labelTypeButtons, &allUsersTypeButtons, &splitSheetTypeButtons })
        for (auto* button : *list)
            buttons.add (button);

    return buttons;
}

ReportTypeToggleButton* ReportTypeSelectionComponent::findButton (int typeId) const
{
    // Ids are compared as text, the form in which the button's constructor stored them. An id
    // without a button gives null.
    for (auto* button : getAllTypeButtons())
        if (button->getComponentID() == juce::String (typeId))
            return button;

    return nullptr;
}

std::vector<int> ReportTypeSelectionComponent::sectionSizes() const
{
    return { labelTypeButtons.size(), allUsersTypeButtons.size(), splitSheetTypeButtons.size() };
}

void ReportTypeSelectionComponent::reset()
{
    // Without notification no click is reported, so buttonClicked cannot enable "NEXT" again.
    for (auto* button : getAllTypeButtons())
        button->setToggleState (false, juce::dontSendNotification);

    nextButton.setEnabled (false);
}

int ReportTypeSelectionComponent::desiredHeightFor (const std::vector<int>& sizes)
{
    // With sections of 11, 13 and 2 the buttons start at 85, then 85 + 6 * 90 + 50 = 675, then 675
    // + 7 * 90 + 50 = 1355. "NEXT" ends at 1355 + 90 + 50 + 40 = 1535, and the page is 1585 high.
    const auto rowPitch = rowHeight + rowGap;
    int top = firstButtonsTop, leftBottom = top, nextBottom = top;

    for (size_t i = 0; i < sizes.size(); ++i)
    {
        const auto n = sizes[i];
        const auto rows = n / 2 + n % 2;

        if (i > 0)
            top += sectionGap;

        leftBottom = top + rows * rowPitch - rowGap;
        // "NEXT" follows the right column of the last section.
        nextBottom = top + (n / 2) * rowPitch + sectionGap + 40;
        top += rows * rowPitch;
    }

    return juce::jmax (leftBottom, nextBottom) + 50;
}

int ReportTypeSelectionComponent::getDesiredHeight() { return desiredHeightFor (sectionSizes()); }

void ReportTypeSelectionComponent::resized()
{
    auto area = getLocalBounds().reduced (50);
    const auto w = area.getWidth();
    area.removeFromTop (35);

    const auto columnWidth = juce::jmax (0, (w - 50) / 2);
    const auto leftWidth = juce::jmin (columnWidth, w);
    const auto rightWidth = juce::jmin (columnWidth, w - leftWidth);
    auto left = area.withWidth (leftWidth);
    auto right = area.withLeft (area.getRight() - rightWidth);

    auto lists = sectionsOf (labelTypeButtons, allUsersTypeButtons, splitSheetTypeButtons);

    for (size_t s = 0; s < lists.size(); ++s)
    {
        if (s > 0)
        {
            // Both columns go on below the longer one.
            const auto top = juce::jmax (left.getY(), right.getY());
            // After an odd count the right column is one row short: 11 buttons leave left at 625
            // and right at 535, and both go on at 675.
            left = left.withTop (juce::jmin (left.getBottom(), top)).withTrimmedTop (sectionGap);
            right = right.withTop (juce::jmin (right.getBottom(), top)).withTrimmedTop (sectionGap);
        }

        for (int i = 0; i < lists[s]->size(); ++i)
        {
            auto& column = (i % 2 == 0) ? left : right;
            (*lists[s])[i]->setBounds (column.removeFromTop (rowHeight));
            column.removeFromTop (rowGap);
        }
    }

    right.removeFromTop (sectionGap);
    nextButton.setBounds (right.removeFromTop (40).removeFromRight (juce::jmin (right.getWidth(), 110)));
}

void ReportTypeSelectionComponent::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().reduced (50);
    const auto w = area.getWidth();

    if (w <= 0 || area.getHeight() <= 0)
        return;

    g.setColour (brvn::theme::lightGreyText);
    g.setFont (brvn::fonts::montserratBold().withHeight (20.0f));
    const auto sizes = sectionSizes();
    int top = firstButtonsTop;

    for (size_t s = 0; s < sizes.size(); ++s)
    {
        // The previous section's rows, rounded up, give the same tops as resized: an odd last
        // button still takes a full row.
        if (s > 0)
            top += ((sizes[s - 1] / 2 + sizes[s - 1] % 2) * (rowHeight + rowGap)) + sectionGap;

        // Each heading ends 22 pixels above its section's buttons; the first heading's box is
        // only 10 high (the text rises above it, into the margin).
        const auto heading = s == 0 ? juce::Rectangle<int> (50, 50, w, 10) : juce::Rectangle<int> (50, top - 42, w, 20);
        g.drawFittedText (sectionHeadings[(int) s], heading, juce::Justification::bottomLeft, 1);
        g.fillRect (50, heading.getBottom() + 3, w, 1);
    }
}

bool ReportTypeSelectionComponent::keyPressed (const juce::KeyPress& key)
{
    // While "NEXT" is disabled the key is reported as unused. triggerClick acts asynchronously, so
    // the click comes after this method has returned.
    if (key.getKeyCode() == juce::KeyPress::returnKey && ! key.getModifiers().isAnyModifierKeyDown()
        && nextButton.isEnabled())
    {
        nextButton.triggerClick();
        return true;
    }

    return false;
}

void ReportTypeSelectionComponent::buttonClicked (juce::Button* button)
{
    nextButton.setEnabled (true);

    // In a radio group the button being switched off reports a click too, so only the one that is
    // now on may write its type. requestType is a reference, so this assigns to the caller's
    // object.
    if (auto* typeButton = dynamic_cast<ReportTypeToggleButton*> (button);
        typeButton != nullptr && typeButton->getToggleState())
        requestType = rinReportTypes::getTypeWithID (typeButton->getComponentID().getIntValue());
}
