#pragma once

namespace brvn
{
/** A row of round radio buttons whose selection is the text held in `value`. Making `value`
    refer to a tree property gives a two-way choice field. */
class ToggleButtonGroup : public juce::Component, private juce::Value::Listener
{
public:
    static constexpr int optionRadioGroup = 512;

    explicit ToggleButtonGroup (const juce::StringArray& options);
    ~ToggleButtonGroup() override;

    void addToggleButton (const juce::String& text);

    void resized() override;

    class Theme : public LightTheme
    {
    public:
        ~Theme() override = default;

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
    };

private:
    Theme theme;

public:
    juce::Value value;

    /** Called with the option the user picks, after the value is set: also when it is the one
        already shown, which leaves the value as it is. */
    std::function<void (const juce::String&)> onPicked;

private:
    void valueChanged (juce::Value&) override;

    juce::OwnedArray<juce::ToggleButton> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleButtonGroup)
};
} // namespace brvn
