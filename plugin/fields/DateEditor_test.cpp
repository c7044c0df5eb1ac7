#include "DateEditor.h"
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace
{
void pump() { brvn::testing::pumpFor (30); }

/** A user's choice: the framework announces it asynchronously. */
void choose (juce::ComboBox& box, const juce::String& text)
{
    if (text == "None")
        box.setSelectedId (ResettableComboBox::resetItemId, juce::sendNotificationAsync);
    else
        box.setText (text, juce::sendNotificationAsync);
    pump();
}

void setDate (DateEditor& editor, const juce::String& date)
{
    editor.dateValue = date;
    pump();
}
} // namespace

class DateEditorTest final : public juce::UnitTest
{
public:
    DateEditorTest() : juce::UnitTest ("date editor", "corvina") {}

    void runTest() override
    {
        beginTest ("a new editor shows the placeholders and holds an empty date");
        {
            DateEditor editor;
            expectEquals (editor.dateValue.toString(), juce::String());
            expectEquals (editor.getMonthBox().getTextWhenNothingSelected(), juce::String ("MM"));
            expectEquals (editor.getDayBox().getTextWhenNothingSelected(), juce::String ("DD"));
            expectEquals (editor.getYearBox().getTextWhenNothingSelected(), juce::String ("YYYY"));
            for (auto* box : { (juce::ComboBox*) &editor.getYearBox(),
                               (juce::ComboBox*) &editor.getMonthBox(),
                               (juce::ComboBox*) &editor.getDayBox() })
                expectEquals (box->getSelectedId(), 0);

            expectEquals (editor.getYearBox().getExplicitFocusOrder(), 1);
            expectEquals (editor.getMonthBox().getExplicitFocusOrder(), 2);
            expectEquals (editor.getDayBox().getExplicitFocusOrder(), 3);
        }

        beginTest ("the lists: years from now down to 1878, months, days; each after the reset item");
        {
            DateEditor editor;
            auto& years = editor.getYearBox();
            const auto currentYear = juce::Time::getCurrentTime().getYear();
            expectEquals (years.getItemText (0), juce::String ("None"));
            expectEquals (years.getItemId (0), ResettableComboBox::resetItemId);
            expectEquals (years.getItemText (1), juce::String (currentYear));
            expectEquals (years.getItemId (1), 1);
            expectEquals (years.getItemText (years.getNumItems() - 1), juce::String ("1878"));
            expectEquals (years.getItemId (years.getNumItems() - 1), currentYear - 1877);
            expectEquals (years.indexOfItemId (currentYear - 1876), -1); // no 1877

            expectEquals (editor.getMonthBox().getNumItems(), 13);
            expectEquals (editor.getMonthBox().getItemText (12), juce::String ("12"));
            expectEquals (editor.getDayBox().getNumItems(), 32);
            expectEquals (editor.getDayBox().getItemText (1), juce::String ("01"));

            editor.getDayBox().setNumDays (0);
            expectEquals (editor.getDayBox().getNumItems(), 1);
        }

        beginTest ("days per month, with no year allowing February 29");
        {
            struct Case
            {
                int month, year, days;
            };
            const Case cases[] = { { 0, 0, 31 }, { 1, 2021, 31 }, { 4, 2021, 30 }, { 11, 0, 30 },   { 12, 1999, 31 },
                                   { 2, 0, 29 }, { 2, 2021, 28 }, { 2, 2020, 29 }, { 2, 1900, 28 }, { 2, 2000, 29 } };
            for (const auto& c : cases)
                expectEquals (DateEditor::getNumDaysInMonth (c.month, c.year),
                              c.days,
                              juce::String (c.month) + "/" + juce::String (c.year));

            DateEditor editor;
            choose (editor.getMonthBox(), "02");
            expectEquals (editor.getDayBox().getNumItems(), 30, "February with no year offers 29 days");
            choose (editor.getYearBox(), "1900");
            expectEquals (editor.getDayBox().getNumItems(), 29);
        }

        beginTest ("a day that the new month or year lacks is dropped; one it has is kept");
        {
            struct Case
            {
                const char* month;
                const char* day;
                const char* year;
                const char* value;
            };
            const Case cases[] = { { "02", "29", "2021", "2021-02-" },
                                   { "02", "29", "2020", "2020-02-29" },
                                   { "01", "31", "2019", "2019-01-31" } };
            for (const auto& c : cases)
            {
                DateEditor editor;
                choose (editor.getMonthBox(), c.month);
                choose (editor.getDayBox(), c.day);
                choose (editor.getYearBox(), c.year);
                expectEquals (editor.dateValue.toString(), juce::String (c.value));
            }

            DateEditor editor;
            choose (editor.getMonthBox(), "01");
            choose (editor.getDayBox(), "31");
            choose (editor.getMonthBox(), "04");
            expectEquals (editor.getDayBox().getSelectedId(), 0);
            expectEquals (editor.dateValue.toString(), juce::String ("-04-"));
        }

        beginTest ("the reset item in a box empties that part of the date");
        {
            DateEditor editor;
            setDate (editor, "1990-05-07");
            choose (editor.getYearBox(), "None");
            expectEquals (editor.getYearBox().getSelectedId(), 0);
            expectEquals (editor.dateValue.toString(), juce::String ("-05-07"));

            choose (editor.getMonthBox(), "None");
            expectEquals (editor.dateValue.toString(), juce::String ("--07"));
            expectEquals (editor.getDayBox().getText(), juce::String ("07"), "no month: the day list keeps 31 days");
        }

        beginTest ("a date text shows in the boxes");
        {
            DateEditor editor;
            setDate (editor, "1990-5-7");
            expectEquals (editor.getYearBox().getText(), juce::String ("1990"));
            expect (editor.getYearBox().getSelectedId() > 0);
            expectEquals (editor.getMonthBox().getSelectedId(), 5);
            expectEquals (editor.getDayBox().getSelectedId(), 7);
            expectEquals (editor.dateValue.toString(), juce::String ("1990-5-7"), "showing a date does not rewrite it");

            setDate (editor, "1985");
            expectEquals (editor.getYearBox().getText(), juce::String ("1985"));
            expectEquals (editor.getMonthBox().getSelectedId(), 5);
            expectEquals (editor.getDayBox().getSelectedId(), 7);

            setDate (editor, "");
            for (auto* box : { (juce::ComboBox*) &editor.getYearBox(),
                               (juce::ComboBox*) &editor.getMonthBox(),
                               (juce::ComboBox*) &editor.getDayBox() })
                expectEquals (box->getSelectedId(), 0);
            expectEquals (editor.dateValue.toString(), juce::String ("--"));

            setDate (editor, "1850-01-01");
            expectEquals (editor.getYearBox().getText(), juce::String ("1850"));
            expectEquals (editor.getYearBox().getSelectedId(), 0, "a year outside the list is plain text");
            expectEquals (editor.getMonthBox().getSelectedId(), 1);
        }

        beginTest ("the boxes read month, day, year from left to right");
        {
            DateEditor editor;
            editor.setSize (330, 24);
            expectEquals (editor.getMonthBox().getBounds().toString(), juce::String ("0 0 100 24"));
            expectEquals (editor.getDayBox().getBounds().toString(), juce::String ("115 0 100 24"));
            expectEquals (editor.getYearBox().getBounds().toString(), juce::String ("230 0 100 24"));

            editor.setSize (20, 24);
            expectEquals (
                editor.getMonthBox().getWidth() + editor.getDayBox().getWidth() + editor.getYearBox().getWidth(), 0);
            expect (editor.getYearBox().getRight() <= 20);
        }
    }
};

static DateEditorTest dateEditorTest;
