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
} // namespace isoHelpers
} // namespace brvn
