#pragma once

namespace brvn
{
namespace isoHelpers
{
/** Brings a year-month-day text into the ISO 8601 form "YYYY-MM-DD" by zero-padding the
        month and the day ("2020-1-2" gives "2020-01-02").

        The text must have exactly three parts separated by "-", the first of exactly four
        characters; anything else gives "". The parts are not checked for digits or ranges,
        and parts longer than two characters are kept whole. The flag changes nothing: some
        callers pass it, the plug-in calls the one-argument form.
    */
juce::String getISO8601FormatDate (const juce::String& date, bool flag = false);

/** The date text as it is, or the empty text when it holds no date: blanks only, or a text of
        "-"-separated parts one of which is empty, as date fields picked in part or not at all
        have stored it in older projects ("--", "2024--", "-05-", "1990-05-"). Any other text,
        a year alone or a date in another spelling among them, is kept whole.
    */
juce::String dateOrEmpty (const juce::String& date);
} // namespace isoHelpers
} // namespace brvn
