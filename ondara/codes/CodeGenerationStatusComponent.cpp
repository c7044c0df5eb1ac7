/*
 * Draws a titled box of notices, one child component per notice. The notice types differ only in
 * the text and colour they hand to StatusLine, which does the painting. Lines are owned by the
 * box's array, and adding or clearing them runs resized, which stacks them in array order. The box
 * doesn't set its own height: its owner has to ask getDesiredHeight again after the lines change.
 */
#include "CodeGenerationStatusComponent.h"

#include "constants/OndaraConstants.h"

#include <brvn_fonts/brvn_fonts.h>

StatusLine::StatusLine (const juce::String& lineText, juce::Colour lineColour) : text (lineText), colour (lineColour)
{
    // Clicks pass through a line to whatever lies behind it.
    setInterceptsMouseClicks (false, false);
}

void StatusLine::paint (juce::Graphics& g)
{
    g.setColour (colour);
    g.setFont (brvn::fonts::montserratRegular().withHeight (16.0f));
    // Translation happens at each paint, so the stored text, which getLineTexts returns, stays
    // untranslated.
    brvn::fonts::drawFittedText (g, juce::translate (text), getLocalBounds(), juce::Justification::centredLeft, 3);
}

ExistingValidIsrcStatus::ExistingValidIsrcStatus()
    : StatusLine (NoticeText::existingValidIsrc, brvn::theme::darkGreyText)
{
}
ExistingInvalidIsrcStatus::ExistingInvalidIsrcStatus()
    : StatusLine (NoticeText::existingInvalidIsrc, juce::Colours::darkred)
{
}
DuplicateIsrcStatus::DuplicateIsrcStatus() : StatusLine (NoticeText::duplicateIsrc, juce::Colours::darkred) {}
DuplicateTrackInfoStatus::DuplicateTrackInfoStatus()
    : StatusLine (NoticeText::duplicateTrackInfo, juce::Colours::darkred)
{
}
MissingTrackDetailStatus::MissingTrackDetailStatus()
    : StatusLine (NoticeText::missingTrackDetails, juce::Colours::darkred)
{
}
GridStatus::GridStatus() : StatusLine (NoticeText::existingGrid, juce::Colours::darkred) {}
MismatchedAlbumStatus::MismatchedAlbumStatus() : StatusLine (NoticeText::mismatchedAlbumInfo, juce::Colours::darkred) {}
NonSequentialTrackStatus::NonSequentialTrackStatus()
    : StatusLine (NoticeText::nonSequentialTrackNumbers, juce::Colours::darkred)
{
}
DuplicateTrackNumberStatus::DuplicateTrackNumberStatus()
    : StatusLine (NoticeText::duplicateTrackNumber, juce::Colours::darkred)
{
}
// The flag picks both wording and colour: dark red for a sequenced release, grey for an
// unsequenced one.
NoTrackNumberStatus::NoTrackNumberStatus (bool sequenced)
    : StatusLine (sequenced ? NoticeText::noTrackNumbersSequenced : NoticeText::noTrackNumbersUnsequenced,
                  sequenced ? juce::Colours::darkred : brvn::theme::darkGreyText)
{
}
ReadyStatus::ReadyStatus() : StatusLine (NoticeText::ready, juce::Colours::darkgreen) {}

//==============================================================================
CodeGenerationStatusComponent::CodeGenerationStatusComponent() : brvn::ViewportChild ("Notices and Warnings") {}

void CodeGenerationStatusComponent::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::lightGreyText);
    g.drawRect (getLocalBounds(), 1);

    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratBold().withHeight (18.0f));
    g.drawFittedText (juce::translate ("Notices and Warnings"),
                      50,
                      0,
                      juce::jmax (0, getWidth() - 100),
                      juce::jmin (getHeight(), 50),
                      juce::Justification::centredLeft,
                      1);
}

void CodeGenerationStatusComponent::resized()
{
    auto area = getLocalBounds();
    // Rows start at 40 and are 25 high, so three lines take 40 to 115. In a box that is too short,
    // the later rows shrink to nothing.
    area.removeFromTop (juce::jmin (getHeight(), 40));
    const auto width = juce::jmax (0, getWidth() - 100);

    for (auto* line : statusLines)
        line->setBounds (area.removeFromTop (25).withX (50).withWidth (width));
}

int CodeGenerationStatusComponent::getDesiredHeight()
{
    // The 70 is the 40 above the rows plus 30 below them: three lines need 145.
    return statusLines.isEmpty() ? 50 : 25 * statusLines.size() + 70;
}

void CodeGenerationStatusComponent::clearStatusLines()
{
    // Clearing the array deletes the lines, and a deleted JUCE component removes itself from its
    // parent.
    statusLines.clear();
    resized();
}

juce::StringArray CodeGenerationStatusComponent::getLineTexts() const
{
    juce::StringArray texts;

    for (auto* line : statusLines)
        texts.add (line->text);

    return texts;
}
