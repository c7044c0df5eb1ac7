#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's one message overlay: its user sets the two labels' texts and shows it; OK hides
    it. It lies over its siblings and draws nothing itself but its children. */
class GenericMessageComponent : public juce::Component
{
public:
    GenericMessageComponent();
    ~GenericMessageComponent() override;

    void resized() override;
    void parentSizeChanged() override;

    /** Sets both texts and shows the overlay; with a backdrop it darkens what lies under it, for
        a message that is shown over whatever screen is open. */
    void showMessage (const juce::String& title, const juce::String& message, bool withBackdrop = false);

    void paint (juce::Graphics&) override;

    juce::Font titleFont;
    juce::Font messageFont;
    juce::ImageButton okButton;
    juce::Label titleLabel;
    juce::Label messageLabel;

private:
    bool backdrop = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenericMessageComponent)
};
