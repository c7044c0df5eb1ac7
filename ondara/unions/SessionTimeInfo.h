#pragma once

#include <brvn_rin/brvn_rin.h>

/** One block of session time of a union session form: its start, its end and the recordings
    made in it, over a "SESSION_TIME_INFO" node. Both union forms keep their blocks in a
    "SESSION_TIME_LIST" of these.

    A record is a view: copies and moves view the same node (the moved-from record too).
*/
class SessionTimeInfo : public brvn::ValueTreeBackedObject
{
public:
    /** A new, parentless block from createDefault(); the caller appends it to its list. */
    explicit SessionTimeInfo (juce::UndoManager* undoManager);

    /** Views the node (the typed list builds its elements this way). */
    SessionTimeInfo (juce::ValueTree node, juce::UndoManager* undoManager);

    SessionTimeInfo (const SessionTimeInfo& other);
    SessionTimeInfo (SessionTimeInfo&& other);
    SessionTimeInfo& operator= (const SessionTimeInfo& other);
    ~SessionTimeInfo() override;

    /** A parentless "SESSION_TIME_INFO" node with start_time, end_time and recording_ids, each "". */
    static juce::ValueTree createDefault();

    void bindPropertyValues();

    /** The node's properties, with "recording_ids" as getRecordingIdArray() gives it. */
    juce::var toJSON() const override;

    /** The comma-separated recording references as an array of integers, in text order: an
        empty place between two commas or after a trailing one counts as 0. A void var (JSON
        null), not an empty array, when the text is empty. */
    juce::var getRecordingIdArray() const;

    /** start-end when both are set, else "". */
    juce::String getTimeRangeString() const;

    juce::CachedValue<juce::String> start_time, end_time, recording_ids;
};
