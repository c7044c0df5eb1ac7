/*
 * Tests the date editor as a user and as a screen would work it: by choosing in the boxes and by
 * putting a date text in. Most tests run a table of cases, each on a fresh editor, and compare the
 * boxes and the date value with the expected texts. Both the boxes and the value announce changes
 * later, so the helpers run the message loop after each step; a check made without it would see
 * the state before the change. The later tests matter most for stored data: showing a date must
 * leave its text alone, and only a choice may rewrite it.
 */
#include "DateEditor.h"
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace
{
// Lets the message loop run for a moment, so that pending announcements are delivered before a
// check.
void pump() { brvn::testing::pumpFor (30); }

/** A user's choice: the framework announces it asynchronously. */
void choose (juce::ComboBox& box, const juce::String& text)
{
    // The reset item is chosen by its id, so that the box meets the same selection as when a user
    // picks that item.
    if (text == "None")
        box.setSelectedId (ResettableComboBox::resetItemId, juce::sendNotificationAsync);
    else
        box.setText (text, juce::sendNotificationAsync);
    pump();
}

void setDate (DateEditor& editor, const juce::String& date)
{
    // Writes the value alone, so the boxes change only through the editor's valueChanged.
    // DateEditor::setDate, in contrast, also sets the boxes at once.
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
            // The three boxes have different types, so they are cast to their common base to form
            // one list.
            for (auto* box : { (juce::ComboBox*) &editor.getYearBox(),
                               (juce::ComboBox*) &editor.getMonthBox(),
                               (juce::ComboBox*) &editor.getDayBox() })
                expectEquals (box->getSelectedId(), 0);

            // The focus goes year, month, day, although the boxes stand as month, day, year from
            // left to right.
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
            // The current year has id 1, so 1878 has the current year minus 1878, plus 1.
            expectEquals (years.getItemId (years.getNumItems() - 1), currentYear - 1877);
            // This is the id that 1877 would have if the list went one year further.
            expectEquals (years.indexOfItemId (currentYear - 1876), -1); // no 1877

            // Twelve months and the reset item; likewise the day list below has 31 days and the
            // reset item.
            expectEquals (editor.getMonthBox().getNumItems(), 13);
            expectEquals (editor.getMonthBox().getItemText (12), juce::String ("12"));
            expectEquals (editor.getDayBox().getNumItems(), 32);
            expectEquals (editor.getDayBox().getItemText (1), juce::String ("01"));

            editor.getDayBox().setNumDays (0);
            // With no days to add, only the reset item is left.
            expectEquals (editor.getDayBox().getNumItems(), 1);
        }

        beginTest ("days per month, with no year allowing February 29");
        {
            struct Case
            {
                int month, year, days;
            };
            // Month 0 stands for no month and gives 31 days, so any day can be picked first. Year
            // 0 gives February 29 days, and 1900 and 2000 show both sides of the century rule.
            const Case cases[] = { { 0, 0, 31 }, { 1, 2021, 31 }, { 4, 2021, 30 }, { 11, 0, 30 },   { 12, 1999, 31 },
                                   { 2, 0, 29 }, { 2, 2021, 28 }, { 2, 2020, 29 }, { 2, 1900, 28 }, { 2, 2000, 29 } };
            for (const auto& c : cases)
                expectEquals (DateEditor::getNumDaysInMonth (c.month, c.year),
                              c.days,
                              juce::String (c.month) + "/" + juce::String (c.year));

            DateEditor editor;
            choose (editor.getMonthBox(), "02");
            // 29 days and the reset item.
            expectEquals (editor.getDayBox().getNumItems(), 30, "February with no year offers 29 days");
            choose (editor.getYearBox(), "1900");
            // 1900 is no leap year: 28 days and the reset item.
            expectEquals (editor.getDayBox().getNumItems(), 29);
        }

        beginTest ("a day that the new month or year lacks is dropped; one it has is kept");
        {
            struct Case
            {
                const char* month;
                const char* day;
                const char* year;
                const char* shownDay;
                const char* value;
            };
            // In the first case the 29th can be picked while no year is set, then 2021 takes it
            // away; with the day box empty the value is empty too.
            const Case cases[] = { { "02", "29", "2021", "", "" },
                                   { "02", "29", "2020", "29", "2020-02-29" },
                                   { "01", "31", "2019", "31", "2019-01-31" } };
            for (const auto& c : cases)
            {
                DateEditor editor;
                // The year is picked last on purpose: its change has to check a day that was
                // possible when it was picked.
                choose (editor.getMonthBox(), c.month);
                choose (editor.getDayBox(), c.day);
                choose (editor.getYearBox(), c.year);
                expectEquals (editor.getDayBox().getText(), juce::String (c.shownDay));
                expectEquals (editor.dateValue.toString(), juce::String (c.value));
            }

            DateEditor editor;
            choose (editor.getMonthBox(), "01");
            choose (editor.getDayBox(), "31");
            // April has 30 days, so the 31st is dropped and the date is no longer whole.
            choose (editor.getMonthBox(), "04");
            expectEquals (editor.getDayBox().getSelectedId(), 0);
            expectEquals (editor.dateValue.toString(), juce::String());
        }

        beginTest ("only a whole date is a date: every combination of chosen and empty boxes");
        {
            // Year, month, day chosen (1) or left empty (0), from an empty editor and from a
            // whole date whose other boxes are then reset.
            for (int chosen = 0; chosen < 8; ++chosen)
            {
                // Each bit stands for one box: 5 is year and day without a month, labelled "Y-D",
                // and expects an empty value. Only 7 expects a date.
                const bool year = (chosen & 4) != 0, month = (chosen & 2) != 0, day = (chosen & 1) != 0;
                const auto what = juce::String (year ? "Y" : "-") + (month ? "M" : "-") + (day ? "D" : "-");
                const auto expected = year && month && day ? juce::String ("1990-05-07") : juce::String();

                // First way: the parts are picked one by one in an editor that starts empty.
                DateEditor picked;
                if (year)
                    choose (picked.getYearBox(), "1990");
                if (month)
                    choose (picked.getMonthBox(), "05");
                if (day)
                    choose (picked.getDayBox(), "07");
                expectEquals (picked.dateValue.toString(), expected, "picked " + what);

                // Second way: a whole date is shown and the unwanted parts are reset, which must
                // end in the same value.
                DateEditor reset;
                setDate (reset, "1990-05-07");
                if (! year)
                    choose (reset.getYearBox(), "None");
                if (! month)
                    choose (reset.getMonthBox(), "None");
                if (! day)
                    choose (reset.getDayBox(), "None");
                // A reset is announced twice, first as the reset item and then as the emptied box,
                // so the loop gets more time.
                pump();
                expectEquals (reset.dateValue.toString(), expected, "reset to " + what);

                // The boxes keep what was picked: the part chosen so far stays on show.
                expectEquals (reset.getYearBox().getText(), juce::String (year ? "1990" : ""), what + ": year");
                expectEquals (reset.getMonthBox().getText(), juce::String (month ? "05" : ""), what + ": month");
                expectEquals (reset.getDayBox().getText(), juce::String (day ? "07" : ""), what + ": day");
            }

            DateEditor editor;
            setDate (editor, "1990-05-07");
            choose (editor.getYearBox(), "None");
            // The month and day stayed in their boxes while the value was empty, so one choice
            // makes the date whole again.
            choose (editor.getYearBox(), "1991");
            expectEquals (editor.dateValue.toString(), juce::String ("1991-05-07"), "a part picked again");
        }

        beginTest ("a date text shows in the boxes and nothing is written back");
        {
            struct Case
            {
                const char* stored;
                const char* year;
                const char* month;
                const char* day;
            };
            // Each row gives a stored text and what the three boxes must show for it. "1990-5-7"
            // shows padded parts while the value keeps its own spelling; 1850 is older than the
            // list and "March" is no list item, yet both appear as text.
            const Case cases[] = {
                { "1990-05-07", "1990", "05", "07" },
                { "1990-5-7", "1990", "05", "07" },
                { "", "", "", "" },
                // What older projects hold for dates picked in part or not at all.
                { "--", "", "", "" },
                { "2024--", "2024", "", "" },
                { "-05-", "", "05", "" },
                { "--07", "", "", "07" },
                { "1990-05-", "1990", "05", "" },
                { "-05-07", "", "05", "07" },
                { "1985", "1985", "", "" },
                { "1850-01-01", "1850", "01", "01" },
                { "1980-March-4", "1980", "March", "04" },
            };

            for (const auto& c : cases)
            {
                // Loaded into an editor whose boxes show another date, by both ways a screen
                // has of loading one.
                for (const auto viaValue : { false, true })
                {
                    const auto what = juce::String ("\"") + c.stored + "\"" + (viaValue ? " as the value" : "");
                    DateEditor editor;
                    // Gives each box a part of another date first, so that one left over from it
                    // would show up in the checks below.
                    choose (editor.getYearBox(), "2001");
                    choose (editor.getMonthBox(), "02");
                    choose (editor.getDayBox(), "03");

                    if (viaValue)
                        editor.dateValue = c.stored;
                    else
                        editor.setDate (c.stored);
                    // The first run delivers the change of the value, the second anything that
                    // might follow from it, such as a write back into the value.
                    pump();
                    pump();

                    expectEquals (editor.getYearBox().getText(), juce::String (c.year), what + ": year");
                    expectEquals (editor.getMonthBox().getText(), juce::String (c.month), what + ": month");
                    expectEquals (editor.getDayBox().getText(), juce::String (c.day), what + ": day");
                    // The stored text must come back character for character, even where the boxes
                    // show it padded or cannot select it.
                    expectEquals (editor.dateValue.toString(), juce::String (c.stored), what + ": the value");
                }
            }

            DateEditor editor;
            setDate (editor, "1850-01-01");
            // Id 0 means that no list item is selected, although the box still shows the text.
            expectEquals (editor.getYearBox().getSelectedId(), 0, "a year outside the list is plain text");
            setDate (editor, "2021-02-10");
            // February 2021 has 28 days, and the reset item makes 29.
            expectEquals (editor.getDayBox().getNumItems(), 29, "the day list of the month shown");
        }

        beginTest ("a year or a year and month shown stays a date of that kind as its boxes change");
        {
            struct Case
            {
                const char* stored;
                const char* box; // "Y", "M" or "D"
                const char* choice;
                const char* value;
            };
            // Each row shows a stored date, changes one box and gives the value that must result.
            // "2021-5" comes back as "2020-05", since a choice builds the text from the padded
            // boxes. "1992" with day 03 is empty, because a day without a month is neither a whole
            // date nor a year and month.
            const Case cases[] = {
                { "2021-05", "M", "06", "2021-06" },
                { "2021-05", "Y", "2022", "2022-05" },
                { "1992-11", "D", "03", "1992-11-03" },
                { "2021-5", "Y", "2020", "2020-05" },
                { "2021-05", "M", "None", "2021" },
                { "2021-05", "Y", "None", "" },
                { "1992", "Y", "1993", "1993" },
                { "1992", "M", "11", "1992-11" },
                { "1992", "D", "03", "" },
                // A whole date, an older project's part-picked one and another spelling stay as
                // they were: a date picked in part is no date.
                { "1990-05-07", "D", "None", "" },
                { "1990-05-", "M", "06", "" },
                { "-05-07", "M", "06", "" },
                { "1980-March", "Y", "1981", "" },
            };

            for (const auto& c : cases)
            {
                const auto what = juce::String (c.stored).quoted() + " " + c.box + " " + c.choice;

                // The kind of date must be recognised on both ways in, as each of them passes
                // through the editor's show.
                for (const auto viaValue : { false, true })
                {
                    DateEditor editor;
                    if (viaValue)
                        setDate (editor, c.stored);
                    else
                        editor.setDate (c.stored);
                    pump();

                    // The casts give all branches the same type, which the conditional needs in
                    // order to yield a reference to one of the boxes.
                    auto& box = juce::String (c.box) == "Y"   ? (juce::ComboBox&) editor.getYearBox()
                                : juce::String (c.box) == "M" ? (juce::ComboBox&) editor.getMonthBox()
                                                              : (juce::ComboBox&) editor.getDayBox();
                    choose (box, c.choice);
                    // For "None" the emptied box is announced after the reset item, so a second
                    // run makes sure that the value has followed.
                    pump();
                    expectEquals (editor.dateValue.toString(), juce::String (c.value), what);
                }
            }

            // The kind goes with the date shown: a whole date shown next takes whole dates only.
            DateEditor editor;
            setDate (editor, "2021-05");
            // If the kind of the first date were kept, resetting the day below would leave
            // "2020-01" instead of an empty value.
            setDate (editor, "2020-01-02");
            choose (editor.getDayBox(), "None");
            expectEquals (editor.dateValue.toString(), juce::String());
        }

        beginTest ("the boxes read month, day, year from left to right");
        {
            DateEditor editor;
            // 330 less two gaps of 15 leaves 100 for each box, so they start at 0, 115 and 230.
            editor.setSize (330, 24);
            expectEquals (editor.getMonthBox().getBounds().toString(), juce::String ("0 0 100 24"));
            expectEquals (editor.getDayBox().getBounds().toString(), juce::String ("115 0 100 24"));
            expectEquals (editor.getYearBox().getBounds().toString(), juce::String ("230 0 100 24"));

            // Narrower than the two gaps together: the boxes get width 0 rather than a negative
            // one, and none reaches past the right edge.
            editor.setSize (20, 24);
            expectEquals (
                editor.getMonthBox().getWidth() + editor.getDayBox().getWidth() + editor.getYearBox().getWidth(), 0);
            expect (editor.getYearBox().getRight() <= 20);
        }
    }
};

// The static object registers the test with JUCE when the program starts.
static DateEditorTest dateEditorTest;
