/*
 * Checks what the six date and duration boxes list, how the day list follows the month, and what
 * choosing None leaves behind. The blocks build fresh boxes, so no selection carries over from one
 * to the next. The day tests select silently, attach a counting listener, change the month and
 * look at the count before and after pump(), which separates an immediate report from a queued
 * one.
 */
namespace brvn
{
class TimeAndDateBoxesTest final : public juce::UnitTest
{
public:
    TimeAndDateBoxesTest() : juce::UnitTest ("Time and date boxes", "brvn_gui") {}

    struct CountingListener : public juce::ComboBox::Listener
    {
        void comboBoxChanged (juce::ComboBox*) override { ++count; }
        int count = 0;
    };

    void runTest() override
    {
        using namespace widgetTests;

        beginTest ("each box lists None, then its items, and shows its placeholder");
        {
            YearBox years;
            MonthBox months;
            DayBox days;
            HourBox hours;
            MinuteBox minutes;
            SecondBox seconds;

            struct Case
            {
                // A reference, so the boxes must be declared before the table and outlive the loop
                // over it.
                juce::ComboBox& box;
                const char* placeholder;
                int items;
                const char* first;
                const char* last;
                int lastId;
            };
            const int thisYear = juce::Time::getCurrentTime().getYear();
            // Both end years count, and None adds one more: in 2024 that is 2024 - 1878 + 2 = 148
            // items, the last of them with id 147.
            const auto yearItems = thisYear - YearBox::firstYear + 2;

            // A null first text stands for the current year, which no literal can hold.
            for (auto& c : { Case { years, "YYYY", yearItems, nullptr, "1878", yearItems - 1 },
                             Case { months, "MM", 13, "01", "12", 12 },
                             Case { days, "DD", 32, "01", "31", 31 },
                             Case { hours, "HH", 26, "0 hrs", "24 hrs", 25 },
                             Case { minutes, "MM", 61, "0 min", "59 min", 60 },
                             Case { seconds, "SS", 61, "0 sec", "59 sec", 60 } })
            {
                expectEquals (c.box.getTextWhenNothingSelected(), juce::String (c.placeholder));
                expectEquals (c.box.getNumItems(), c.items, c.placeholder);
                expectEquals (c.box.getItemText (0), juce::String ("None"));
                expectEquals (c.box.getItemId (0), ResettableComboBox::resetItemId);
                expectEquals (c.box.getItemText (1),
                              c.first != nullptr ? juce::String (c.first) : juce::String (thisYear));
                expectEquals (c.box.getItemId (1), 1);
                expectEquals (c.box.getItemText (c.items - 1), juce::String (c.last));
                expectEquals (c.box.getItemId (c.items - 1), c.lastId);
            }

            // None sits at index 0 and "0 min" at index 1, so index 8 holds "7 min".
            expectEquals (itemTexts (minutes)[8], juce::String ("7 min"), "plain numbers, one blank, the unit");
        }

        beginTest ("the day list follows the month alone");
        {
            struct Case
            {
                int month;
                int days;
            };
            // February expects 29 although 2023 is no leap year, because the year is ignored. 0,
            // 13 and -1 are not months and get the full 31 days.
            for (auto c : { Case { 1, 31 },
                            Case { 2, 29 },
                            Case { 4, 30 },
                            Case { 11, 30 },
                            Case { 12, 31 },
                            Case { 0, 31 },
                            Case { 13, 31 },
                            Case { -1, 31 } })
            {
                DayBox days;
                days.setDaysForMonth (c.month, 2023, false);
                // None takes index 0, so the count is one more than the days and the last day sits
                // at index c.days.
                expectEquals (days.getNumItems(), c.days + 1, juce::String (c.month));
                expectEquals (days.getItemText (0), juce::String ("None"));
                expectEquals (days.getItemText (c.days), juce::String (c.days).paddedLeft ('0', 2));
            }
        }

        beginTest ("a day the new month has stays selected and is reported once, asynchronously");
        {
            DayBox days;
            days.setSelectedId (15, juce::dontSendNotification);
            CountingListener listener;
            days.addListener (&listener);

            days.setDaysForMonth (4, 0, false);
            // Still zero before the message loop runs: a synchronous report would already show
            // here.
            expectEquals (listener.count, 0);
            expectEquals (days.getSelectedId(), 15);
            pump();
            expectEquals (listener.count, 1);
            // The listener is destroyed before the box, which keeps a bare pointer to it, so it
            // has to be detached first.
            days.removeListener (&listener);
        }

        beginTest ("a day the new month lacks is cleared, and the listeners hear of it");
        {
            struct Case
            {
                int day;
                int month;
            };
            // Each day is beyond its month's list: April ends at 30, February at 29.
            for (auto c : { Case { 31, 4 }, Case { 30, 2 }, Case { 31, 2 } })
            {
                DayBox days;
                days.setSelectedId (c.day, juce::dontSendNotification);
                CountingListener listener;
                days.addListener (&listener);

                days.setDaysForMonth (c.month, 0, false);
                // The clearing itself is immediate; just the report waits for pump().
                expectEquals (days.getText(), juce::String());
                expectEquals (days.getSelectedId(), 0);
                pump();
                expectEquals (listener.count, 1);
                days.removeListener (&listener);
            }
        }

        beginTest ("None in any box leaves nothing selected and nothing shown");
        {
            HourBox hours;
            hours.setSelectedId (3, juce::sendNotificationSync);
            // Sent synchronously, so the reset listener has already cleared the box when the
            // checks below run.
            hours.setSelectedId (ResettableComboBox::resetItemId, juce::sendNotificationSync);
            expectEquals (hours.getSelectedId(), 0);
            expectEquals (hours.getText(), juce::String());
        }
    }
};

// Constructing a juce::UnitTest adds it to the framework's list of tests, which is how the runner
// finds this one.
static TimeAndDateBoxesTest timeAndDateBoxesTest;
} // namespace brvn
