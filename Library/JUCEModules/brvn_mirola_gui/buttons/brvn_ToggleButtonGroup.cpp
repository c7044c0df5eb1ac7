/*
 * Keeps a row of radio buttons and a text value in step. A click writes the button's text into the
 * value, and valueChanged, which JUCE calls later from the message loop, switches on the button
 * whose text matches. A change made elsewhere to a property the value refers to takes the same
 * path, so the selection is derived from the value in both directions. The nested theme draws the
 * options as circles.
 */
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
    // The theme is a member and is destroyed before the Component base, so the base must not still
    // point to it.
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
                       safeButton = juce::Component::SafePointer<juce::ToggleButton> (button)]
    {
        if (group == nullptr || safeButton == nullptr)
            return;

        const auto picked = safeButton->getButtonText();
        group->value = picked;

        // Setting the value can run listeners that delete this group, so the pointer is tested
        // again. The text was copied into a local beforehand for the same reason.
        if (group != nullptr && group->onPicked != nullptr)
            group->onPicked (picked);
    };
}

void ToggleButtonGroup::valueChanged (juce::Value&)
{
    const auto selected = value.getValue();

    // Matching is exact and case-sensitive; a value that matches no option switches them all off.
    // Without notifications, onClick does not run and write the value back.
    for (auto* button : buttons)
        button->setToggleState (juce::var (button->getButtonText()) == selected, juce::dontSendNotification);
}

void ToggleButtonGroup::resized()
{
    if (buttons.isEmpty())
        return;

    // Two options in a width of 100 get 50 each; in a width of 400 they would get 200, so the cap
    // of 75 applies and the rest stays empty.
    const auto buttonWidth = juce::jmin (getWidth() / buttons.size(), 75);
    auto row = getLocalBounds();

    for (auto* button : buttons)
        button->setBounds (row.removeFromLeft (buttonWidth));
}

void ToggleButtonGroup::Theme::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    // The radio look ignores hover and press; the text is Regular 16 whatever the button's height.
    auto font = fonts::montserratRegular();
    font.setHeight (16.0f);
    drawToggleButtonInFont (g, button, font, false, false);
}

void ToggleButtonGroup::Theme::drawTickBox (juce::Graphics& g,
                                            juce::Component& component,
                                            float x,
                                            float y,
                                            float w,
                                            float h,
                                            bool ticked,
                                            bool,
                                            bool,
                                            bool)
{
    const juce::Rectangle<float> box (x, y, w, h);

    g.setColour (component.findColour (juce::ToggleButton::tickDisabledColourId));
    g.drawEllipse (box, ticked ? 2.0f : 1.0f);

    if (ticked)
        fillTick (g, component, box);
}
} // namespace brvn
