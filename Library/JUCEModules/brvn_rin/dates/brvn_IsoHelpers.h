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

/** A stored date in the form a RIN file holds: "YYYY", "YYYY-MM" or "YYYY-MM-DD", the month and
        the day padded to two digits ("2020-5-3" gives "2020-05-03"). Empty parts at the end, as
        date fields of earlier versions stored a year alone or a year and a month ("1990--",
        "1990-05-"), are left out; anything else gives the empty text: an empty part before a
        given one ("--07", "1990--07"), a part not made of digits, a year not of four digits, a
        month or day of more than two, more than three parts. Ranges are not checked.
    */
juce::String rinDate (const juce::String& date);
} // namespace isoHelpers
} // namespace brvn
