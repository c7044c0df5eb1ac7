#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A combo box whose first item, the reset item, empties the box again when chosen. */
class ResettableComboBox : public juce::ComboBox
{
public:
    /** The reset item's id: the largest id a combo box can hold, so that it never meets an
        item's own id. */
    static constexpr int resetItemId = std::numeric_limits<int>::max();

    explicit ResettableComboBox (const juce::String& resetText);
    ~ResettableComboBox() override;

    const juce::String& getResetText() const noexcept { return resetText; }

    /** Adds the reset item; the constructor does so, and whoever clears the box adds it again. */
    void addResetItem();

    class ResetListener : public juce::ComboBox::Listener
    {
    public:
        void comboBoxChanged (juce::ComboBox*) override;
    };

private:
    const juce::String resetText;
    ResetListener resetListener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResettableComboBox)
};
