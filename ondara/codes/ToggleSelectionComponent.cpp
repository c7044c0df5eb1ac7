/*
 * Draws a titled box with two or three toggle buttons and turns their states into one number, the
 * base for the agreement and the code type choice below. Layout and height calculation measure
 * each button with the same function and font, so the height asked for matches what the layout
 * uses. A button's click reaches the buttonClicked of a subclass, which works out the result from
 * the toggles and passes it to its own listener, if one is set.
 */
#include "ToggleSelectionComponent.h"
#include <brvn_fonts/brvn_fonts.h>

#include "constants/OndaraConstants.h"

namespace
{
// Used both to draw the options and to measure their wrapped height. A different font in one place
// would cut text off or leave gaps.
juce::Font optionFont() { return brvn::fonts::montserratRegular().withHeight (18.0f); }
} // namespace

void ToggleSelectionComponent::CustomLookAndFeel::drawToggleButton (juce::Graphics& g,
                                                                    juce::ToggleButton& button,
                                                                    bool isHighlighted,
                                                                    bool isDown)
{
    // The certifications are long sentences: fitted into one line they shrink to an unreadable
    // size on a narrow window, so they wrap and the box gives each button the height it needs.
    drawToggleButtonInFont (g, button, optionFont(), isHighlighted, isDown, true);
}

//==============================================================================
ToggleSelectionComponent::ToggleSelectionComponent (const juce::String& titleText,
                                                    const juce::String& firstOption,
                                                    const juce::String& secondOption,
                                                    bool exclusive,
                                                    const juce::String& thirdOption)
    : title (titleText), firstButton (firstOption), secondButton (secondOption), thirdButton (thirdOption)
{
    // The look and feel is a member, and the buttons inherit it as children of this component. The
    // destructor detaches it again, because JUCE requires that no component still uses a look and
    // feel when it is deleted.
    setLookAndFeel (&lookAndFeel);

    addAndMakeVisible (firstButton);
    addAndMakeVisible (secondButton);

    // Without a text the third button is never made visible, and its visibility is what the height
    // calculations go by.
    if (thirdOption.isNotEmpty())
        addAndMakeVisible (thirdButton);

    // JUCE switches off the other buttons of a radio group within the same parent, so at most one
    // shown option stays on.
    if (exclusive)
        for (auto* button : { &firstButton, &secondButton, &thirdButton })
            button->setRadioGroupId (radioGroupId);
}

ToggleSelectionComponent::~ToggleSelectionComponent() { setLookAndFeel (nullptr); }

void ToggleSelectionComponent::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::lightGreyText);
    g.drawRect (getLocalBounds(), 1);

    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratBold().withHeight (16.0f));
    // The title keeps to the top 50 pixels, with 50 free on either side; jmax stops the width
    // going negative in a box narrower than 100.
    g.drawFittedText (juce::translate (title),
                      50,
                      0,
                      juce::jmax (0, getWidth() - 100),
                      juce::jmin (getHeight(), 50),
                      juce::Justification::centredLeft,
                      1);
}

// Stacks the buttons below the title band. With buttons 20 high they start at y = 50, 85 and 120.
// In a box lower than getDesiredHeight asks for, the last ones are cut short, as removeFromTop
// gives no more than is left.
void ToggleSelectionComponent::resized()
{
    auto area = getLocalBounds();
    area.removeFromTop (50);
    const auto width = juce::jmax (0, getWidth() - 100);

    for (auto* button : { &firstButton, &secondButton, &thirdButton })
    {
        button->setBounds (area.removeFromTop (getButtonHeight (*button, getWidth())).withX (50).withWidth (width));
        area.removeFromTop (15);
    }
}

int ToggleSelectionComponent::getButtonHeight (const juce::ToggleButton& button, int boxWidth) const
{
    // A hidden button still gets bounds in the layout; this height is merely a filler for it, and
    // getDesiredHeight leaves such a button out.
    if (! button.isVisible())
        return 20;

    // The 100 are the side margins that the layout takes off as well, so the text is wrapped at
    // the width the button really gets.
    return brvn::LightTheme::getWrappedToggleHeight (
        button.getButtonText(), optionFont(), juce::jmax (0, boxWidth - 100), 20);
}

// The width must be the one the box will be given, since it decides how the texts wrap. Two shown
// buttons of 20 need 80 + 20 + 15 + 20 = 135, and a larger minimumHeight wins.
int ToggleSelectionComponent::getDesiredHeight (int width, int minimumHeight) const
{
    // The title band, the buttons with their gaps, and a bottom margin of 30.
    auto height = 50 + 30;
    auto shown = 0;

    for (auto* button : { &firstButton, &secondButton, &thirdButton })
        if (button->isVisible())
            height += getButtonHeight (*button, width) + (shown++ > 0 ? 15 : 0);

    return juce::jmax (minimumHeight, height);
}

// The first two change silently and the third comes last, so a listener told of its change finds
// all three off.
void ToggleSelectionComponent::clear()
{
    firstButton.setToggleState (false, juce::dontSendNotification);
    secondButton.setToggleState (false, juce::dontSendNotification);
    thirdButton.setToggleState (false, juce::sendNotificationSync);
}

// Each button has its own bit: 2, 4 and 8. First and third on give 10. All three give 14, which is
// returned as 30, so that bit 16 alone tells that everything is ticked.
int ToggleSelectionComponent::getSelectionStatus() const
{
    const auto status = (firstButton.getToggleState() ? 2 : 0) + (secondButton.getToggleState() ? 4 : 0)
                        + (thirdButton.getToggleState() ? 8 : 0);
    return status == 14 ? 30 : status;
}

void ToggleSelectionComponent::addListenerToButtons (juce::Button::Listener* buttonListener)
{
    for (auto* button : { &firstButton, &secondButton, &thirdButton })
        button->addListener (buttonListener);
}

//==============================================================================
CodeGenerationLegalAgreement::CodeGenerationLegalAgreement()
    : ToggleSelectionComponent ("Agreement", AgreementText::first, AgreementText::second, false, AgreementText::third)
{
}

void CodeGenerationLegalAgreement::buttonClicked (juce::Button*)
{
    // Bit 16 is set only with all three ticked: 30 gives agreed, while two ticks, such as 2 + 4 =
    // 6, give notAgreed. Every click reports, so removing a tick withdraws the agreement.
    if (listener != nullptr)
        listener->agreementChanged ((getSelectionStatus() & 16) != 0 ? agreed : notAgreed);
}

//==============================================================================
CodeGenerationTypeSelector::CodeGenerationTypeSelector()
    : ToggleSelectionComponent ("Select Codes to Generate",
                                "Generate GRid and ISRC(s)",
                                "Generate ISRC(s) Only",
                                true,
                                {})
{
}

// Goes back to the first choice instead of to no choice, so a code type stays selected.
void CodeGenerationTypeSelector::clear()
{
    firstButton.setToggleState (true, juce::dontSendNotification);
    secondButton.setToggleState (false, juce::dontSendNotification);
    thirdButton.setToggleState (false, juce::sendNotificationSync);
}

void CodeGenerationTypeSelector::buttonClicked (juce::Button* button)
{
    // When the choice changes, the button being switched off can send a click as well. Only one
    // that is now on is passed on, so the listener isn't told twice.
    if (listener == nullptr || button == nullptr || ! button->getToggleState())
        return;

    listener->typeChanged (firstButton.getToggleState()    ? gridAndIsrc
                           : secondButton.getToggleState() ? isrcOnly
                                                           : none);
}
