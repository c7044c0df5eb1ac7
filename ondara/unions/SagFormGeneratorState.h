#pragma once

#include "SessionTimeInfo.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** One recording of the SAG-AFTRA session form, over a "SAG_RECORDING" node.
    `recording_reference` is the recording's number within the form (the position of its file
    in the user's selection); session times and vocalists name recordings by it. */
class SagRecording : public brvn::ValueTreeBackedObject
{
public:
    /** A new, parentless node; recording_reference -1 until loading numbers it. The argument is
        not kept: the form's records are never undoable. */
    explicit SagRecording (juce::UndoManager*);
    SagRecording (juce::ValueTree node, juce::UndoManager* undoManager);
    SagRecording (const SagRecording& other);
    SagRecording (SagRecording&& other);
    SagRecording& operator= (const SagRecording& other);
    ~SagRecording() override;

    void bindPropertyValues();

    juce::CachedValue<juce::String> title, track_number, num_minutes;
    juce::CachedValue<int> recording_reference;
};

/** One vocalist of the SAG-AFTRA session form, over a "SAG_PROFESSIONAL" node.
    `recording_ids` holds one digit per recording the vocalist sang on (recording references
    are single digits: at most eight files are loaded). */
class SagProfessional : public brvn::ValueTreeBackedObject
{
public:
    SagProfessional (juce::ValueTree node, juce::UndoManager* undoManager);

    /** A new, parentless vocalist filled from a credited participant of a RIN file. */
    explicit SagProfessional (const brvn::Participant& participant);

    SagProfessional (const SagProfessional& other);
    SagProfessional (SagProfessional&& other);
    SagProfessional& operator= (const SagProfessional& other);
    ~SagProfessional() override;

    static juce::ValueTree createDefault();
    void bindPropertyValues();

    /** The node's properties, with a four-character ssn sent as "XXX-XX-" and the four, and
        recording_ids as an array of one integer per character (null when empty). */
    juce::var toJSON() const override;

    juce::CachedValue<juce::String> name;
    juce::CachedValue<bool> is_featured;
    juce::CachedValue<juce::String> address, city, state, post_code, ssn, recording_ids;
};

/** A kind of recording the SAG-AFTRA report knows: the form offers the names and the request
    carries the key. */
struct SagRecordingType
{
    int id = 0;
    juce::String key;
    juce::String name;

    /** Single, Album, Classical, Conversion, Music Video Move-Over, Other (ids 1 to 6). */
    static const juce::Array<SagRecordingType>& getAllTypes();

    /** The type with that id; "other" for an id the table lacks. */
    static const SagRecordingType& getTypeWithId (int id);
};

/** Everything the SAG-AFTRA session form holds, over one "SAG_FORM" tree: the release and
    session properties and four lists (loaded files, recordings, session times, vocalists).
    The form page owns one for its whole life; nothing of it is undoable. */
class SagFormGeneratorState : public brvn::ValueTreeBackedObject
{
public:
    /** A new tree with every property at its default, empty lists and one empty session time. */
    SagFormGeneratorState();
    ~SagFormGeneratorState() override;

    /** The "sag_form" object of a report request. */
    juce::var toJSON() const override;

    /** Back to a new form: the default properties, every list emptied (the last child first)
        and one empty session time. The tree's listeners hear each change. */
    void resetToDefaults();

    /** Reads every cached text property from the tree again. */
    void refreshCachedValues();

    juce::CachedValue<juce::String> artist_name, release_name, job_number, record_label, record_co, record_co_address,
        record_co_city, record_co_state, record_co_post_code, recording_studio, recording_date, producer,
        producer_address, producer_phone;
    juce::CachedValue<int> recording_type;

    brvn::ValueTreeObjectArray<brvn::RinFile> rinFileList;
    brvn::ValueTreeObjectArray<SagRecording> recordingList;
    brvn::ValueTreeObjectArray<SessionTimeInfo> sessionTimeList;
    brvn::ValueTreeObjectArray<SagProfessional> professionalList;

private:
    static juce::ValueTree createDefaultTree();
    void bindPropertyValues();

    JUCE_DECLARE_NON_COPYABLE (SagFormGeneratorState)
};

/** The report wizard's request for the SAG-AFTRA session report: {"report_requested": 21,
    "sag_form": the form's object}. Built once, on the message thread, when the user has chosen
    where the report goes; the object is a copy, so later edits of the form do not reach it. */
juce::var createSagReportRequest (const SagFormGeneratorState& state);

/** The report type of the SAG-AFTRA session report. */
constexpr int sagReportTypeId = 21;
