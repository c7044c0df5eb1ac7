#pragma once

namespace brvn
{
/** A duration as three boxes (hours, minutes, seconds) bound to one text value of the form
    hours:minutes:seconds, numbers without leading zeros, any part possibly empty (":3:5" is
    three minutes and five seconds with no hours chosen; no part at all is the empty text).
    Choosing in a box rewrites the value; a change of the value refills the boxes, without
    writing anything back. It has no caption: ComponentWithLabel adds one.
*/
class DurationField : public juce::Component, public juce::ComboBox::Listener, public juce::Value::Listener
{
public:
    DurationField();
    ~DurationField() override;

    /** Writes the duration the boxes show into `value`. */
    void updateValue();

    /** Shows a stored duration in the boxes. Parts are shown as they are (neither trimmed nor
        checked), so a stored "03" minutes shows "03 min" with no item selected. */
    void fromString (const juce::String& text);

    void resized() override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void valueChanged (juce::Value& changedValue) override;

    HourBox hourBox;
    MinuteBox minuteBox;
    SecondBox secondBox;

    /** The duration text; the owner makes it refer to the document property. */
    juce::Value value;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DurationField)
};
} // namespace brvn
