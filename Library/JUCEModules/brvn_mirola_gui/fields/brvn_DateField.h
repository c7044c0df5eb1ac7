#pragma once

namespace brvn
{
/** A captioned date as three boxes (year, month, day) bound to one text value that holds a date
    as a RIN file gives it: a year ("2021"), a year and a month ("2021-03") or a whole date
    ("2021-03-09"). Boxes that make no such date (nothing picked, a month or a day without a
    year, a day without a month) hold the empty text, while the boxes keep showing what was
    picked. Choosing in a box rewrites the value; a change of the value refills the boxes
    without writing anything back.
*/
class DateField : public juce::Component, public juce::ComboBox::Listener, public juce::Value::Listener
{
public:
    /** With `offerToday`, a "use today's date" link under the boxes fills in today's date. */
    DateField (const juce::String& labelText, int labelWidth, bool offerToday = false);
    ~DateField() override;

    /** Shows a stored date: one to three parts separated by "-" (the year, the month, the day;
        "2021-03-" as earlier versions stored a year and a month among them). Anything else shows
        no date; parts that are not digits show empty. */
    void fromString (const juce::String& text);

    /** Writes the date the boxes show into `value`. */
    void updateValue();

    /** The date the boxes make: "YYYY", "YYYY-MM" or "YYYY-MM-DD", else the empty text. */
    juce::String getShownDate() const;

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
