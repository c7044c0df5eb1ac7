#include "ToggleSelectionComponent.h"
#include <brvn_fonts/brvn_fonts.h>

#include "constants/OndaraConstants.h"

void ToggleSelectionComponent::CustomLookAndFeel::drawToggleButton (juce::Graphics& g,
                                                                    juce::ToggleButton& button,
                                                                    bool isHighlighted,
                                                                    bool isDown)
{
    drawToggleButtonInFont (g, button, brvn::fonts::montserratRegular().withHeight (18.0f), isHighlighted, isDown);
}

//==============================================================================
ToggleSelectionComponent::ToggleSelectionComponent (const juce::String& titleText,
                                                    const juce::String& firstOption,
                                                    const juce::String& secondOption,
                                                    bool exclusive,
                                                    const juce::String& thirdOption)
    : title (titleText), firstButton (firstOption), secondButton (secondOption), thirdButton (thirdOption)
{
    setLookAndFeel (&lookAndFeel);

    addAndMakeVisible (firstButton);
    addAndMakeVisible (secondButton);

    if (thirdOption.isNotEmpty())
        addAndMakeVisible (thirdButton);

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
    g.drawFittedText (juce::translate (title),
                      50,
                      0,
                      juce::jmax (0, getWidth() - 100),
                      juce::jmin (getHeight(), 50),
                      juce::Justification::centredLeft,
                      1);
}

void ToggleSelectionComponent::resized()
{
    auto area = getLocalBounds();
    area.removeFromTop (50);
    const auto width = juce::jmax (0, getWidth() - 100);

    for (auto* button : { &firstButton, &secondButton, &thirdButton })
    {
        button->setBounds (area.removeFromTop (20).withX (50).withWidth (width));
        area.removeFromTop (15);
    }
}

void ToggleSelectionComponent::clear()
{
    firstButton.setToggleState (false, juce::dontSendNotification);
    secondButton.setToggleState (false, juce::dontSendNotification);
    thirdButton.setToggleState (false, juce::sendNotificationSync);
}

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

void CodeGenerationTypeSelector::clear()
{
    firstButton.setToggleState (true, juce::dontSendNotification);
    secondButton.setToggleState (false, juce::dontSendNotification);
    thirdButton.setToggleState (false, juce::sendNotificationSync);
}

void CodeGenerationTypeSelector::buttonClicked (juce::Button* button)
{
    if (listener == nullptr || button == nullptr || ! button->getToggleState())
        return;

    listener->typeChanged (firstButton.getToggleState()    ? gridAndIsrc
                           : secondButton.getToggleState() ? isrcOnly
                                                           : none);
}
