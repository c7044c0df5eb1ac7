#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

/** The short messages a panel shows next to a control: a black bubble with the accent outline
    and white text, a child of the panel, fading out over 500 ms, gone after its time or at the
    next click. A failure's bubble is shown untilClicked: a user who looked away still reads
    why. Bubbles still showing when the panel goes are deleted with it. */
class BubbleMessages
{
public:
    /** The time of a bubble that stays until the user's next click. */
    static constexpr int untilClicked = 0;

    explicit BubbleMessages (juce::Component& panel);
    ~BubbleMessages();

    void show (const juce::String& text,
               juce::Component& target,
               const juce::Font& font,
               int timeoutMs,
               juce::BubbleComponent::BubblePlacement placement);

    /** The texts of the bubbles on show, oldest first (tests). */
    juce::StringArray getShownTexts();

private:
    juce::Component& panel;
    juce::Array<std::pair<juce::Component::SafePointer<juce::BubbleMessageComponent>, juce::String>> bubbles;

    JUCE_DECLARE_NON_COPYABLE (BubbleMessages)
};
