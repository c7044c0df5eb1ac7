#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** A titled box of up to three tick options, drawn in its own look, that reports the ticked
    options as a bit set. The owner registers itself (or a subclass does) as the buttons'
    listener. */
class ToggleSelectionComponent : public juce::Component
{
public:
    /** The tick buttons in the light style, their text in Montserrat Regular 18. */
    class CustomLookAndFeel : public brvn::LightTheme
    {
    public:
        void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool isDown) override;
    };

    /** An empty third option leaves the third button hidden and never ticked. Exclusive
        options share one radio group. */
    ToggleSelectionComponent (const juce::String& title,
                              const juce::String& firstOption,
                              const juce::String& secondOption,
                              bool exclusive,
                              const juce::String& thirdOption);
    ~ToggleSelectionComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The height the box needs at this width to show every option whole, each wrapped onto
        as many lines as it needs in the options' font; never less than `minimumHeight`. */
    int getDesiredHeight (int width, int minimumHeight) const;

    /** Unticks all three, telling the listeners only of the third (if it was ticked). */
    virtual void clear();

    /** 2, 4 and 8 for the first, second and third option; 30 when all three are ticked. */
    int getSelectionStatus() const;

    /** Registers the listener with all three buttons. */
    void addListenerToButtons (juce::Button::Listener* listener);

    static constexpr int radioGroupId = 17;

    juce::String title;
    juce::ToggleButton firstButton, secondButton, thirdButton;

private:
    /** The option buttons' heights at this box width: 20, or what the wrapped text needs. */
    int getButtonHeight (const juce::ToggleButton& button, int width) const;

    CustomLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleSelectionComponent)
};

/** The "Agreement" box: the three certifications a user gives before codes are generated. */
class CodeGenerationLegalAgreement : public ToggleSelectionComponent, public juce::Button::Listener
{
public:
    enum Status
    {
        notAgreed = 0,
        agreed = 1
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void agreementChanged (Status status) = 0;
    };

    CodeGenerationLegalAgreement();

    void buttonClicked (juce::Button* button) override;

    Listener* listener = nullptr;
};

/** The "Select Codes to Generate" box: a GRid with ISRCs, or ISRCs only. */
class CodeGenerationTypeSelector : public ToggleSelectionComponent, public juce::Button::Listener
{
public:
    enum Type
    {
        none = 0,
        isrcOnly = 1,
        gridAndIsrc = 2
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void typeChanged (Type type) = 0;
    };

    CodeGenerationTypeSelector();

    /** Ticks the first option and unticks the others, telling nobody. */
    void clear() override;
    void buttonClicked (juce::Button* button) override;

    Listener* listener = nullptr;
};
