namespace brvn
{
ToggleButtonGroup::ToggleButtonGroup (const juce::StringArray& options)
{
    setLookAndFeel (&theme);

    for (auto& option : options)
        addToggleButton (option);

    value.addListener (this);
}

ToggleButtonGroup::~ToggleButtonGroup()
{
    value.removeListener (this);
    setLookAndFeel (nullptr);
}

void ToggleButtonGroup::addToggleButton (const juce::String& text)
{
    auto* button = buttons.add (std::make_unique<juce::ToggleButton> (text));
    button->setName (text);
    addAndMakeVisible (button);

    // Radio groups act among siblings only, so every group can use the same id.
    button->setRadioGroupId (optionRadioGroup);

    button->onClick = [group = juce::Component::SafePointer<ToggleButtonGroup> (this),
                       safeButton = juce::Component::SafePointer<juce::ToggleButton> (button)] {
        if (group != nullptr && safeButton != nullptr)
            group->value = safeButton->getButtonText();
    };
}

void ToggleButtonGroup::valueChanged (juce::Value&)
{
    const auto selected = value.getValue();

    for (auto* button : buttons)
        button->setToggleState (juce::var (button->getButtonText()) == selected, juce::dontSendNotification);
}

void ToggleButtonGroup::resized()
{
    if (buttons.isEmpty())
        return;

    const auto buttonWidth = juce::jmin (getWidth() / buttons.size(), 75);
    auto row = getLocalBounds();

    for (auto* button : buttons)
        button->setBounds (row.removeFromLeft (buttonWidth));
}

void ToggleButtonGroup::Theme::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto fontSize = juce::jmin (15.0f, (float) button.getHeight() * 0.75f);
    const auto tickSize = fontSize * 1.1f;

    drawTickBox (g, button, 4.0f, ((float) button.getHeight() - tickSize) * 0.5f, tickSize, tickSize,
                 button.getToggleState(), button.isEnabled(), false, false);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    auto font = fonts::montserratRegular();
    font.setHeight (16.0f);
    g.setFont (font);

    if (! button.isEnabled())
        g.setOpacity (0.5f);

    const auto textX = juce::roundToInt (tickSize) + 10;
    g.drawFittedText (button.getButtonText(), textX, 0, juce::jmax (0, button.getWidth() - textX - 2),
                      button.getHeight(), juce::Justification::centredLeft, 10);
}

void ToggleButtonGroup::Theme::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y,
                                            float w, float h, bool ticked, bool, bool, bool)
{
    const juce::Rectangle<float> box (x, y, w, h);

    g.setColour (component.findColour (juce::ToggleButton::tickDisabledColourId));
    g.drawEllipse (box, ticked ? 2.0f : 1.0f);

    if (! ticked)
        return;

    g.setColour (component.findColour (juce::ToggleButton::tickColourId));
    const auto tick = getTickShape (0.75f);
    const auto inner = juce::Rectangle<float> (x + 3.0f, y + 4.0f, juce::jmax (0.0f, w - 6.0f), juce::jmax (0.0f, h - 8.0f));
    g.fillPath (tick, tick.getTransformToScaleToFit (inner, false));
}
} // namespace brvn
