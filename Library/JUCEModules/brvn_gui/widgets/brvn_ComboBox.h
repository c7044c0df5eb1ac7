#pragma once

namespace brvn
{
/** Binds a combo box two-way to a juce::Value that holds the text of the chosen item, never
    its id: the document stores what the user reads.

    The owner binds the box with `backer.value.referTo (tree.getPropertyAsValue (...))`; the
    referral reports a change at once, so the box shows the property's text straight away.
*/
class ComboBoxValueBacker : public juce::Value::Listener, public juce::ComboBox::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void valueChanged (juce::Value& value) = 0;
        virtual void comboBoxChanged (juce::ComboBox* box) = 0;
    };

    explicit ComboBoxValueBacker (juce::ComboBox& box);
    ~ComboBoxValueBacker() override;

    /** The value shows its text in the box (asynchronously notified), then tells the listeners. */
    void valueChanged (juce::Value& changedValue) override;

    /** The box's shown text goes into the value, then the listeners hear of it. */
    void comboBoxChanged (juce::ComboBox* box) override;

    juce::Component::SafePointer<juce::ComboBox> comboBox;
    juce::Value value;
    juce::ListenerList<Listener> listeners;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboBoxValueBacker)
};

/** A combo box that owns its value backer and offers two callbacks, each run after the box
    or the value has been brought up to date. */
class ValueBackedComboBox : public juce::ComboBox, public ComboBoxValueBacker::Listener
{
public:
    ValueBackedComboBox();
    ~ValueBackedComboBox() override;

    void valueChanged (juce::Value& value) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    std::function<void()> onValueChanged;
    std::function<void()> onComboBoxChanged;

    ComboBoxValueBacker valueBacker;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueBackedComboBox)
};

/** A value-backed box with its texts for "nothing selected" and for an empty list. */
class ComboBox : public ValueBackedComboBox
{
public:
    explicit ComboBox (const juce::String& textWhenNothingSelected = {});
    ~ComboBox() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboBox)
};

/** A box whose first item (for example "None") clears the choice: choosing it leaves nothing
    selected and stores the empty text. Subclasses number their own items from 1. */
class ResettableComboBox : public ComboBox
{
public:
    /** The reset item's id: the largest int, so that it never meets an item's own id. */
    static constexpr int resetItemId = std::numeric_limits<int>::max();

    /** With an empty text there is no reset item (a combo box ignores items without text). */
    explicit ResettableComboBox (juce::String resetText);
    ~ResettableComboBox() override;

    /** Removes every item and puts the reset item back as the only one. Hides, rather than
        overrides, juce::ComboBox::clear: owners that rebuild a list call this one. */
    void clear (juce::NotificationType notification = juce::sendNotificationAsync);

    const juce::String& getResetText() const noexcept { return resetText; }

    class ResetListener : public juce::ComboBox::Listener
    {
    public:
        ~ResetListener() override = default;
        void comboBoxChanged (juce::ComboBox* box) override;
    };

private:
    void addResetItem();

    juce::String resetText;
    ResetListener resetListener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResettableComboBox)
};
} // namespace brvn
