#pragma once

namespace brvn
{
/** A captioned date as three boxes (year, month, day) bound to one text value of the form
    year-month-day. Any part may be empty, so partial dates are stored as entered ("2021--",
    "2021-03-"); no part at all is the empty text. Choosing in a box rewrites the value; a
    change of the value refills the boxes without writing anything back.
*/
class DateField : public juce::Component, public juce::ComboBox::Listener, public juce::Value::Listener
{
public:
    /** With `offerToday`, a "use today's date" link under the boxes fills in today's date. */
    DateField (const juce::String& labelText, int labelWidth, bool offerToday = false);
    ~DateField() override;

    /** Shows a stored date. Anything but three parts separated by "-" shows no date; parts that
        are not digits show empty. */
    void fromString (const juce::String& text);

    /** Writes the date the boxes show into `value`. */
    void updateValue();

    /** Sets today's date, as the link does. */
    void useTodaysDate();

    void resized() override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void valueChanged (juce::Value& changedValue) override;

    Label label;
    YearBox yearBox;
    MonthBox monthBox;
    DayBox dayBox;
    std::unique_ptr<juce::HyperlinkButton> todayLink;

    /** The date text; the owner makes it refer to the document property. */
    juce::Value value;

    const int labelWidth;

    /** The height of the link's own line under the boxes: a field with the link is this much
        taller than one without. */
    static constexpr int linkLineHeight = 20;

    /** The link's font. */
    static juce::Font getLinkFont();

    /** The width a box needs to show the widest of its texts whole, with its arrow. */
    static int getMinimumBoxWidth (juce::ComboBox& box);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DateField)
};
} // namespace brvn
