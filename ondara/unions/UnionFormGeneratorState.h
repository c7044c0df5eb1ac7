#pragma once

#include "SessionTimeInfo.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** One recording of the AFM session form, over a "UNION_RECORDING" node.
    `recording_reference` is the recording's number within the form (the position of its file
    in the user's selection); session times and employees name recordings by it. */
class UnionRecording : public brvn::ValueTreeBackedObject
{
public:
    /** A new, parentless node; recording_reference -1 until loading numbers it. The argument is
        not kept: the form's records are never undoable. */
    explicit UnionRecording (juce::UndoManager*);
    UnionRecording (juce::ValueTree node, juce::UndoManager* undoManager);
    UnionRecording (const UnionRecording& other);
    UnionRecording (UnionRecording&& other);
    UnionRecording& operator= (const UnionRecording& other);
    ~UnionRecording() override;

    void bindPropertyValues();

    /** The node's properties. */
    juce::var toJSON() const override;

    juce::CachedValue<juce::String> title_of_tunes_pieces, track_number, no_of_minutes;
    juce::CachedValue<int> recording_reference;
};

/** One employee (a musician or a producer) of the AFM session form, over a
    "UNION_PROFESSIONAL" node with its ROLE_LIST. `id_of_tunes` holds one digit per recording
    the employee played on (at most five files are loaded). */
class UnionProfessional : public brvn::ValueTreeBackedObject
{
public:
    /** A new, parentless node with every property at its default (no_of_doubles "0") and an
        empty ROLE_LIST. The argument is not kept. */
    explicit UnionProfessional (juce::UndoManager*);
    UnionProfessional (juce::ValueTree node, juce::UndoManager* undoManager);
    UnionProfessional (const UnionProfessional& other);
    UnionProfessional (UnionProfessional&& other);
    UnionProfessional& operator= (const UnionProfessional& other);
    ~UnionProfessional() override;

    static juce::ValueTree createDefault();
    void bindPropertyValues();

    /** The node's properties in node order and then "roles" (the roles' details, null for
        none), with a four-character SSN sent as "XXX-XX-" and the four, id_of_tunes as an
        array of one integer per character (null when empty), cartage and scale lower-cased. */
    juce::var toJSON() const override;

    juce::CachedValue<juce::String> employees_name, home_address, city, state, post_code, social_security_number;
    juce::CachedValue<bool> is_leader, is_featured, is_producer, is_performer;
    juce::CachedValue<juce::String> cartage_type, scale_type, local_union_no, card_no, no_of_doubles, id_of_tunes;
    brvn::ValueTreeObjectArray<brvn::ParticipantRole> roleList;
};

/** A payment type of the AFM reports: the form offers the names, the tree stores the id as
    decimal text and the request carries the key. */
struct UnionPaymentType
{
    int id = 0;
    juce::String key;
    juce::String name;

    /** The eight B4 types, ids 1 to 8. */
    static const juce::Array<UnionPaymentType>& getB4Types();

    /** The three B9 types (ids 1, 3 and 7, keys as in B4; 3 is named "Symphonic" here). */
    static const juce::Array<UnionPaymentType>& getB9Types();
};

/** A production type of the AFM B4 report. */
struct UnionProductionType
{
    int id = 0;
    juce::String key;
    juce::String name;

    /** The nine types, ids 1 to 9. */
    static const juce::Array<UnionProductionType>& getAllTypes();
};

/** The report types of the AFM forms. */
constexpr int afmB4ReportTypeId = 18;
constexpr int afmB9ReportTypeId = 19;

/** Everything the AFM session form holds, over one "UNION_FORM" tree: the release and session
    properties and four lists (loaded files, recordings, session times, employees). The form
    page owns one for its whole life; nothing of it is undoable. */
class UnionFormGeneratorState : public brvn::ValueTreeBackedObject
{
public:
    /** A new tree with every property "", empty lists and one empty session time. */
    UnionFormGeneratorState();
    ~UnionFormGeneratorState() override;

    /** A parentless UNION_FORM node: the twenty-five properties "" in the order of the request
        object's keys, then the four empty lists. */
    static juce::ValueTree createDefault();

    /** Back to a new form: the default properties, every list emptied (the last child first)
        and one empty session time. The tree's listeners hear each change. */
    void resetToDefaults();

    /** Reads every cached text property from the tree again. */
    void refreshCachedValues();

    /** 18 (B4) or 19 (B9) once the form page has set it; -1 before. */
    int reportTypeId = -1;

    juce::CachedValue<juce::String> form_type, name_of_artist_or_group, release_name, industry_project_no, rpno,
        afm_local_no, date, record_co, record_co_address_1, record_co_address_2, record_co_rep_phone, label,
        record_co_label_rep, recording_studio, producer_name, producer_address, recording_date, city, state,
        music_prod_co_name, production_type, payment_type, original_report_form_no, original_recording_date, memo;

    brvn::ValueTreeObjectArray<brvn::RinFile> rinFileList;
    brvn::ValueTreeObjectArray<UnionRecording> recordingList;
    brvn::ValueTreeObjectArray<SessionTimeInfo> sessionTimeList;
    brvn::ValueTreeObjectArray<UnionProfessional> professionalList;

private:
    void bindPropertyValues();
    juce::Array<juce::CachedValue<juce::String>*> textValues();

    JUCE_DECLARE_NON_COPYABLE (UnionFormGeneratorState)
};

/** Whether a stored payment or production type names a row of its table. "" and "0" (what a
    combo box writes when it is reset) name none. */
bool isChosenPaymentType (const juce::String& stored, int reportTypeId);
bool isChosenProductionType (const juce::String& stored);

/** The "union_form" object of an AFM report request for the form as it is now (a copy: later
    edits do not reach it). With form_type "producer" the employees flagged as producers are
    sent, with anything else the performers. Read-only on the form; message thread. */
juce::var buildUnionFormObject (const UnionFormGeneratorState& state, int reportTypeId);

/** The report wizard's request for an AFM report: {"report_requested": reportTypeId,
    "union_form": buildUnionFormObject (state, reportTypeId)}. */
juce::var createUnionReportRequest (const UnionFormGeneratorState& state, int reportTypeId);

/** The digits an AFM local number starts with, as decimal text without leading zeros: "" for
    an empty text, "0" when it starts with no digit. Kept as text, so any length is exact. */
juce::String leadingLocalNumber (const juce::String& typed);
