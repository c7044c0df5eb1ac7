/*
 * Carries union sessions between the rows of the session table and the recording of a Rin. On
 * export a studio name becomes the number of a studio participant and a time of day becomes a
 * moment on one shared day; on import the number is looked up again and only the time of day is
 * kept. Both directions search the Rin's participant list, so the studios must be in it before the
 * sessions are converted.
 */
#include "RinBridge.h"

namespace rinBridge
{
namespace
{
namespace ids = PluginStateIds;

// Written for an unset time and read back as unset: it has no AM or PM part, so timeOnDay returns
// nothing for it.
const juce::String notGiven { "Other" };

/** The day of "yyyy-mm-dd" (the date fields' form), or nothing. */
std::optional<juce::Time> dayOf (const juce::String& date)
{
    const auto parts = juce::StringArray::fromTokens (date.trim(), "-", "");

    if (parts.size() != 3 || ! parts[0].containsOnly ("0123456789") || ! parts[1].containsOnly ("0123456789")
        || ! parts[2].containsOnly ("0123456789"))
        return std::nullopt;

    const auto year = parts[0].getIntValue(), month = parts[1].getIntValue(), day = parts[2].getIntValue();

    // Empty parts pass the digit check above, as in "2024--05", but read as 0 and are turned away
    // here.
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;

    // juce::Time counts months from 0, so "2024-03-09" is passed as month 2.
    return juce::Time (year, month - 1, day, 0, 0, 0, 0, true);
}

/** A table time ("10:00 AM", "12:15 PM") on the given day, local time; nothing for "Other",
    an empty box or a text that is no such time. */
std::optional<juce::Time> timeOnDay (const juce::String& text, const juce::Time& day)
{
    const auto trimmed = text.trim();
    const auto clock = trimmed.upToFirstOccurrenceOf (" ", false, false);
    const auto half = trimmed.fromFirstOccurrenceOf (" ", false, false).trim().toUpperCase();
    const auto hourText = clock.upToFirstOccurrenceOf (":", false, false);
    const auto minuteText = clock.fromFirstOccurrenceOf (":", false, false);

    if ((half != "AM" && half != "PM") || hourText.isEmpty() || minuteText.length() != 2
        || ! hourText.containsOnly ("0123456789") || ! minuteText.containsOnly ("0123456789"))
        return std::nullopt;

    const auto hour = hourText.getIntValue(), minutes = minuteText.getIntValue();

    if (hour < 1 || hour > 12 || minutes > 59)
        return std::nullopt;

    // 12 counts as 0 before the half is added: 12:15 AM gives 0, 12:15 PM gives 12 and 3:00 PM
    // gives 15.
    const auto hours24 = hour % 12 + (half == "PM" ? 12 : 0);
    return juce::Time (day.getYear(), day.getMonth(), day.getDayOfMonth(), hours24, minutes, 0, 0, true);
}

/** A session time as the table shows it: "h:mm AM" in local time, "Other" when unset. */
juce::String tableTime (const juce::Time& time)
{
    if (time.toMilliseconds() == 0)
        return notGiven;

    const auto hours = time.getHours();
    // Hours 0 and 12 both show as 12: 00:05 becomes "12:05 AM" and 15:30 becomes "3:30 PM".
    return juce::String (hours % 12 == 0 ? 12 : hours % 12) + ":" + juce::String (time.getMinutes()).paddedLeft ('0', 2)
           + (hours < 12 ? " AM" : " PM");
}

// Returns the order index of the first studio with this name, or -1 when the name is empty or
// unknown. The kind is checked too, so a person of the same name is passed over.
int studioNumber (const brvn::Rin& rin, const juce::String& studioName)
{
    if (studioName.isNotEmpty())
        for (const auto& participant : rin.participantList.getObjects())
            if (participant.name.get() == studioName && getParticipantKind (participant) == ParticipantKind::studio)
                return participant.order_index.get().getIntValue();

    return -1;
}

// The reverse of studioNumber. A number that no studio carries gives an empty name.
juce::String studioName (const brvn::Rin& rin, int number)
{
    for (const auto& participant : rin.participantList.getObjects())
        if (getParticipantKind (participant) == ParticipantKind::studio
            && participant.order_index.get().getIntValue() == number)
            return participant.name.get();

    return {};
}

bool anyUnionCredit (const juce::ValueTree& creditGroup)
{
    for (const auto& credit : creditGroup)
        if (isTrue (credit[ids::isUnion]))
            return true;

    return false;
}
} // namespace

void convertUnionSessionsToRin (const juce::ValueTree& editSongInfoGroup,
                                const juce::ValueTree& creditGroup,
                                brvn::Rin& rin)
{
    const auto sessionList = editSongInfoGroup.getChildWithName (ids::SessionComponent);

    // The table keeps times of day only: they are put on the day of recording, or on the day
    // of the export when none is given.
    const auto day = dayOf (editSongInfoGroup[ids::dateOfRecording].toString()).value_or (juce::Time::getCurrentTime());

    for (const auto& row : sessionList)
    {
        // A row is exported even when nothing in it can be read; a time that timeOnDay refuses
        // leaves the session's default in place.
        brvn::UnionSession session;
        session.studio = studioNumber (rin, row[ids::sessionStudio].toString());

        if (const auto start = timeOnDay (row[ids::sessionStartTime].toString(), day))
            session.startTime = *start;

        if (const auto end = timeOnDay (row[ids::sessionEndTime].toString(), day))
            session.endTime = *end;

        rin.recording.unionSessions.add (session);
    }

    // A union credit alone sets the flag, so it can be true while unionSessions is empty.
    rin.recording.has_union_sessions = sessionList.getNumChildren() > 0 || anyUnionCredit (creditGroup);
}

void convertUnionSessionsToValueTree (const brvn::Rin& rin, juce::ValueTree& sessionList)
{
    // Numbering starts at 0 on each call and existing children are not removed, so the list should
    // come in empty for the row names to stay unique.
    int row = 0;

    for (const auto& session : rin.recording.unionSessions)
    {
        juce::ValueTree node (ids::sessionRowPrefix + juce::String (row++));
        node.setProperty (ids::sessionStudio, studioName (rin, session.studio), nullptr);
        node.setProperty (ids::sessionStartTime, tableTime (session.startTime), nullptr);
        node.setProperty (ids::sessionEndTime, tableTime (session.endTime), nullptr);
        sessionList.appendChild (node, nullptr);
    }
}
} // namespace rinBridge
