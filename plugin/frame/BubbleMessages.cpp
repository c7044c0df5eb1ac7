/*
 * Each message is its own bubble component, which the panel owns as a child and which deletes
 * itself when done. The list here keeps only weak pointers with the texts, so it may hold entries
 * whose bubble is gone.
 */
#include "BubbleMessages.h"

#include "Palette.h"

BubbleMessages::BubbleMessages (juce::Component& owner) : panel (owner) {}

BubbleMessages::~BubbleMessages()
{
    // Bubbles delete themselves when they have faded; any still showing go with their panel.
    for (auto& bubble : bubbles)
        delete bubble.first.getComponent();
}

void BubbleMessages::show (const juce::String& text,
                           juce::Component& target,
                           const juce::Font& font,
                           int timeoutMs,
                           juce::BubbleComponent::BubblePlacement placement)
{
    // Drops the entries of deleted bubbles first, so the list does not grow with every message.
    bubbles.removeIf ([] (const auto& bubble) { return bubble.first == nullptr; });

    auto* bubble = new juce::BubbleMessageComponent (500);
    panel.addChildComponent (bubble);
    bubbles.add ({ bubble, text });

    bubble->setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::black);
    bubble->setColour (juce::BubbleComponent::outlineColourId, palette::accent);
    bubble->setAllowedPlacement (placement);

    juce::AttributedString attributedText;
    attributedText.append (text, font, juce::Colours::white);

    // The target's area is converted to the panel's coordinates, where the bubble lives. The two
    // flags let a click remove the bubble and make it delete itself afterwards; a timeout of 0
    // leaves only the click.
    bubble->showAt (panel.getLocalArea (&target, target.getLocalBounds()), attributedText, timeoutMs, true, true);
}

juce::StringArray BubbleMessages::getShownTexts()
{
    juce::StringArray texts;

    for (const auto& bubble : bubbles)
        if (bubble.first != nullptr && bubble.first->isVisible())
            texts.add (bubble.second);

    return texts;
}
