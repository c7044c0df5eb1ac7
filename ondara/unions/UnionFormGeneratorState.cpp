/*
 * Holds the whole union form as one value tree and turns it into the JSON request for the service.
 * The record types are views: their cached values are bound to a node's properties, and copies
 * bind to the same node, so a change through one view shows in the others. The form's own texts
 * are bound by position from one table of property ids, while recordings, session times and
 * employees live in child lists. createUnionReportRequest() is the way out: it has
 * buildUnionFormObject() copy the properties, replace stored ids by the service's keys and add the
 * lists.
 */
#include "UnionFormGeneratorState.h"

//==============================================================================
UnionRecording::UnionRecording (juce::UndoManager*)
    : ValueTreeBackedObject (juce::ValueTree (UnionRecordingIds::UNION_RECORDING), nullptr)
{
    // Setting the properties before binding puts each key into the node, so toJSON() lists them
    // even when nobody has filled them in.
    tree.setProperty (UnionRecordingIds::title_of_tunes_pieces, juce::String(), nullptr);
    tree.setProperty (UnionRecordingIds::track_number, juce::String(), nullptr);
    tree.setProperty (UnionRecordingIds::no_of_minutes, juce::String(), nullptr);
    // A new recording starts at -1, while a viewed node without this property reads as 0, the
    // default given in bindPropertyValues().
    tree.setProperty (UnionRecordingIds::recording_reference, -1, nullptr);
    bindPropertyValues();
}

UnionRecording::UnionRecording (juce::ValueTree node, juce::UndoManager* um)
    : ValueTreeBackedObject (std::move (node), um)
{
    bindPropertyValues();
}

UnionRecording::UnionRecording (const UnionRecording& other) : ValueTreeBackedObject (other) { bindPropertyValues(); }

UnionRecording::UnionRecording (UnionRecording&& other) : ValueTreeBackedObject (other) { bindPropertyValues(); }

UnionRecording& UnionRecording::operator= (const UnionRecording& other)
{
    return brvn::recordView::assign (*this, other);
}

UnionRecording::~UnionRecording() = default;

void UnionRecording::bindPropertyValues()
{
    // No undo manager is passed, so edits through the cached values are not undoable, even when
    // the constructor was given one.
    title_of_tunes_pieces.referTo (tree, UnionRecordingIds::title_of_tunes_pieces, nullptr, {});
    track_number.referTo (tree, UnionRecordingIds::track_number, nullptr, {});
    no_of_minutes.referTo (tree, UnionRecordingIds::no_of_minutes, nullptr, {});
    recording_reference.referTo (tree, UnionRecordingIds::recording_reference, nullptr, 0);
}

juce::var UnionRecording::toJSON() const { return brvn::valueTreeHelpers::getPropertiesAsJSON (tree); }

//==============================================================================
UnionProfessional::UnionProfessional (juce::UndoManager*)
    : ValueTreeBackedObject (createDefault(), nullptr), roleList ({}, nullptr)
{
    // roleList starts on an empty tree in every constructor; this call attaches it to the node's
    // own role list.
    bindPropertyValues();
}

UnionProfessional::UnionProfessional (juce::ValueTree node, juce::UndoManager* um)
    : ValueTreeBackedObject (std::move (node), um), roleList ({}, nullptr)
{
    bindPropertyValues();
}

UnionProfessional::UnionProfessional (const UnionProfessional& other)
    : ValueTreeBackedObject (other), roleList ({}, nullptr)
{
    bindPropertyValues();
}

UnionProfessional::UnionProfessional (UnionProfessional&& other) : ValueTreeBackedObject (other), roleList ({}, nullptr)
{
    bindPropertyValues();
}

UnionProfessional& UnionProfessional::operator= (const UnionProfessional& other)
{
    return brvn::recordView::assign (*this, other);
}

UnionProfessional::~UnionProfessional() = default;

juce::ValueTree UnionProfessional::createDefault()
{
    namespace ids = UnionProfessionalIds;
    juce::ValueTree node (ids::UNION_PROFESSIONAL);

    // The order of the request's keys.
    for (const auto& id : { ids::employees_name, ids::home_address, ids::city, ids::state, ids::post_code })
        node.setProperty (id, juce::String(), nullptr);

    node.setProperty (ids::social_security_number, juce::String(), nullptr);

    for (const auto& id : { ids::is_leader, ids::is_featured, ids::is_producer, ids::is_performer })
        node.setProperty (id, false, nullptr);

    for (const auto& id : { ids::cartage_type, ids::scale_type, ids::local_union_no, ids::card_no })
        node.setProperty (id, juce::String(), nullptr);

    node.setProperty (ids::no_of_doubles, "0", nullptr);
    node.setProperty (ids::id_of_tunes, juce::String(), nullptr);
    node.appendChild (juce::ValueTree (brvn::ParticipantIds::ROLE_LIST), nullptr);
    return node;
}

void UnionProfessional::bindPropertyValues()
{
    namespace ids = UnionProfessionalIds;
    employees_name.referTo (tree, ids::employees_name, nullptr, {});
    home_address.referTo (tree, ids::home_address, nullptr, {});
    city.referTo (tree, ids::city, nullptr, {});
    state.referTo (tree, ids::state, nullptr, {});
    post_code.referTo (tree, ids::post_code, nullptr, {});
    social_security_number.referTo (tree, ids::social_security_number, nullptr, {});
    is_leader.referTo (tree, ids::is_leader, nullptr, false);
    is_featured.referTo (tree, ids::is_featured, nullptr, false);
    is_producer.referTo (tree, ids::is_producer, nullptr, false);
    is_performer.referTo (tree, ids::is_performer, nullptr, false);
    cartage_type.referTo (tree, ids::cartage_type, nullptr, {});
    scale_type.referTo (tree, ids::scale_type, nullptr, {});
    local_union_no.referTo (tree, ids::local_union_no, nullptr, {});
    card_no.referTo (tree, ids::card_no, nullptr, {});
    no_of_doubles.referTo (tree, ids::no_of_doubles, nullptr, {});
    id_of_tunes.referTo (tree, ids::id_of_tunes, nullptr, {});

    // An invalid tree cannot take children, so the roles stay empty for it.
    if (! tree.isValid())
        return;

    auto roles = tree.getChildWithName (brvn::ParticipantIds::ROLE_LIST);

    // Viewing a node that lacks a role list adds one to it, so that roles added later belong to
    // this record. Binding can therefore change the node it is given.
    if (! roles.isValid())
    {
        roles = juce::ValueTree (brvn::ParticipantIds::ROLE_LIST);
        tree.appendChild (roles, nullptr);
    }

    roleList = brvn::ValueTreeObjectArray<brvn::ParticipantRole> (roles, nullptr);
}

juce::var UnionProfessional::toJSON() const
{
    auto json = brvn::valueTreeHelpers::getPropertiesAsJSON (tree);
    auto* object = json.getDynamicObject();

    if (object == nullptr)
        return {};

    // Only each role's detail is sent, not its category. With no roles the var stays void, and
    // buildUnionFormObject() has such nulls replaced at the end.
    juce::var roles;

    for (const auto& role : roleList.getObjects())
        roles.append (role.detail.get());

    object->setProperty ("roles", roles);

    // The service prints four digits given alone in this masked form; a full number it
    // masks itself.
    const auto ssn = social_security_number.get();

    // "6789" becomes "XXX-XX-6789"; a text of any other length goes out as stored. Only the JSON
    // changes, not the node.
    if (ssn.length() == 4)
        object->setProperty (UnionProfessionalIds::social_security_number, "XXX-XX-" + ssn);

    // Each character gives one number: "13" becomes [1, 3], and a character that is no digit
    // counts as 0.
    juce::var tunes;

    for (auto c : id_of_tunes.get())
        tunes.append (c >= '0' && c <= '9' ? (int) (c - '0') : 0);

    object->setProperty (UnionProfessionalIds::id_of_tunes, tunes);
    object->setProperty (UnionProfessionalIds::cartage_type, cartage_type.get().toLowerCase());
    object->setProperty (UnionProfessionalIds::scale_type, scale_type.get().toLowerCase());
    return json;
}

//==============================================================================
const juce::Array<UnionPaymentType>& UnionPaymentType::getB4Types()
{
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    static const juce::Array<UnionPaymentType> types = []
    {
        juce::Array<UnionPaymentType> table;
        table.add ({ 1, "non_symphonic_regular", "Non-Symphonic (Regular)" });
        table.add ({ 2, "non_symphonic_special", "Non-Symphonic (Special)" });
        table.add ({ 3, "symphonic_3_hours", "Symphonic (3 hours)" });
        table.add ({ 4, "symphonic_4_hours", "Symphonic (4 hours)" });
        table.add ({ 5, "opera", "Opera" });
        table.add ({ 6, "ballet", "Ballet" });
        table.add ({ 7, "chamber", "Chamber" });
        table.add ({ 8, "low_budget_recording", "Low Budget Recording" });
        return table;
    }();
    return types;
}

const juce::Array<UnionPaymentType>& UnionPaymentType::getB9Types()
{
    // The ids are those of the B4 table, not row positions: 3 is the second row here and maps to
    // the same key, though its label is shorter.
    static const juce::Array<UnionPaymentType> types = []
    {
        juce::Array<UnionPaymentType> table;
        table.add ({ 1, "non_symphonic_regular", "Non-Symphonic (Regular)" });
        table.add ({ 3, "symphonic_3_hours", "Symphonic" });
        table.add ({ 7, "chamber", "Chamber" });
        return table;
    }();
    return types;
}

const juce::Array<UnionProductionType>& UnionProductionType::getAllTypes()
{
    static const juce::Array<UnionProductionType> types = []
    {
        juce::Array<UnionProductionType> table;
        table.add ({ 1, "original_session", "Original Session" });
        table.add ({ 2, "location_recording", "Location Recording" });
        table.add ({ 3, "sound_sample", "Sound Sample" });
        table.add ({ 4, "limited_pressing_upgrade", "Limited Pressing Upgrade" });
        table.add ({ 5, "demo_record_conversion", "Demo Record Conversion" });
        table.add ({ 6, "video_promo", "Video Promo" });
        table.add ({ 7, "mp_soundtrack", "Motion Picture Soundtrack" });
        table.add ({ 8, "sampling", "Sampling" });
        table.add ({ 9, "other", "Other" });
        return table;
    }();
    return types;
}

namespace
{
const juce::Array<UnionPaymentType>& paymentTypesFor (int reportTypeId)
{
    return reportTypeId == afmB4ReportTypeId ? UnionPaymentType::getB4Types() : UnionPaymentType::getB9Types();
}

// The key of the table's row with the stored id: "" when nothing is stored or no row has it.
template <typename Type>
juce::String keyForStoredId (const juce::Array<Type>& table, const juce::String& stored)
{
    if (stored.isEmpty())
        return {};

    // With the B4 table "5" gives "opera". A text without a leading number reads as 0, which no
    // row uses, so it ends in the same "" as an unknown id.
    const auto id = stored.getIntValue();

    for (const auto& type : table)
        if (type.id == id)
            return type.key;

    return {};
}

// The properties in tree order, which is the order of the request object's first keys.
const juce::Identifier* const unionFormTextProperties[] = {
    &UnionFormGeneratorIds::form_type,
    &UnionFormGeneratorIds::release_name,
    &UnionFormGeneratorIds::rpno,
    &UnionFormGeneratorIds::afm_local_no,
    &UnionFormGeneratorIds::date,
    &UnionFormGeneratorIds::record_co,
    &UnionFormGeneratorIds::label,
    &UnionFormGeneratorIds::record_co_label_rep,
    &UnionFormGeneratorIds::record_co_address_1,
    &UnionFormGeneratorIds::record_co_address_2,
    &UnionFormGeneratorIds::record_co_rep_phone,
    &UnionFormGeneratorIds::recording_date,
    &UnionFormGeneratorIds::recording_studio,
    &UnionFormGeneratorIds::city,
    &UnionFormGeneratorIds::state,
    &UnionFormGeneratorIds::music_prod_co_name,
    &UnionFormGeneratorIds::production_type,
    &UnionFormGeneratorIds::payment_type,
    &UnionFormGeneratorIds::original_report_form_no,
    &UnionFormGeneratorIds::original_recording_date,
    &UnionFormGeneratorIds::name_of_artist_or_group,
    &UnionFormGeneratorIds::producer_name,
    &UnionFormGeneratorIds::producer_address,
    &UnionFormGeneratorIds::industry_project_no,
    &UnionFormGeneratorIds::memo,
};
} // namespace

// True only when the stored id has a row for this report type: "2" is a choice for B4 and not for
// B9.
bool isChosenPaymentType (const juce::String& stored, int reportTypeId)
{
    return keyForStoredId (paymentTypesFor (reportTypeId), stored).isNotEmpty();
}

bool isChosenProductionType (const juce::String& stored)
{
    return keyForStoredId (UnionProductionType::getAllTypes(), stored).isNotEmpty();
}

//==============================================================================
UnionFormGeneratorState::UnionFormGeneratorState()
    : ValueTreeBackedObject (createDefault(), nullptr),
      rinFileList (tree.getChildWithName (UnionFormGeneratorIds::RIN_FILE_LIST), nullptr),
      recordingList (tree.getChildWithName (UnionFormGeneratorIds::RECORDING_LIST), nullptr),
      sessionTimeList (tree.getChildWithName (UnionFormGeneratorIds::SESSION_TIME_LIST), nullptr),
      professionalList (tree.getChildWithName (UnionFormGeneratorIds::PROFESSIONAL_LIST), nullptr)
{
    // The lists were looked up as children of the tree in the initialiser list, so createDefault()
    // has to append all four of them first.
    bindPropertyValues();
    sessionTimeList.addObject (SessionTimeInfo (nullptr));
}

UnionFormGeneratorState::~UnionFormGeneratorState() = default;

juce::ValueTree UnionFormGeneratorState::createDefault()
{
    juce::ValueTree node (UnionFormGeneratorIds::UNION_FORM);

    // Each text is present from the start, in the table's order, so the request holds every key
    // even for a blank form.
    for (auto* id : unionFormTextProperties)
        node.setProperty (*id, juce::String(), nullptr);

    for (const auto& list : { UnionFormGeneratorIds::RIN_FILE_LIST,
                              UnionFormGeneratorIds::RECORDING_LIST,
                              UnionFormGeneratorIds::SESSION_TIME_LIST,
                              UnionFormGeneratorIds::PROFESSIONAL_LIST })
        node.appendChild (juce::ValueTree (list), nullptr);

    return node;
}

// Pairs with unionFormTextProperties by position alone. A new text needs its entry at the same
// place in both lists; a swap would bind a value to another property without any complaint.
juce::Array<juce::CachedValue<juce::String>*> UnionFormGeneratorState::textValues()
{
    // In the order of unionFormTextProperties.
    return { &form_type,
             &release_name,
             &rpno,
             &afm_local_no,
             &date,
             &record_co,
             &label,
             &record_co_label_rep,
             &record_co_address_1,
             &record_co_address_2,
             &record_co_rep_phone,
             &recording_date,
             &recording_studio,
             &city,
             &state,
             &music_prod_co_name,
             &production_type,
             &payment_type,
             &original_report_form_no,
             &original_recording_date,
             &name_of_artist_or_group,
             &producer_name,
             &producer_address,
             &industry_project_no,
             &memo };
}

void UnionFormGeneratorState::bindPropertyValues()
{
    const auto values = textValues();
    // Compares only the lengths, and only in debug builds, so it catches a missing entry but not a
    // wrong order.
    jassert ((size_t) values.size() == std::size (unionFormTextProperties));

    for (int i = 0; i < values.size(); ++i)
        values[i]->referTo (tree, *unionFormTextProperties[i], nullptr, {});
}

// A cached value follows the tree through a listener, so code running in an earlier listener can
// still see old text. Re-reading from the tree brings all of them up to date at once.
void UnionFormGeneratorState::refreshCachedValues()
{
    for (auto* value : textValues())
        value->forceUpdateOfCachedValue();
}

void UnionFormGeneratorState::resetToDefaults()
{
    // The properties are replaced inside the same node, so cached values, lists and listeners stay
    // attached. Properties that the default does not have are removed; child nodes are not
    // affected, which is why the lists are emptied separately below.
    tree.copyPropertiesFrom (createDefault(), nullptr);

    // The list nodes are emptied, not replaced, because the list objects hold on to them; going
    // backwards keeps the remaining indexes valid.
    for (auto* list : { &rinFileList.tree, &recordingList.tree, &sessionTimeList.tree, &professionalList.tree })
        for (int i = list->getNumChildren(); --i >= 0;)
            list->removeChild (i, nullptr);

    sessionTimeList.addObject (SessionTimeInfo (nullptr));
}

//==============================================================================
juce::String leadingLocalNumber (const juce::String& typed)
{
    // An untouched field stays empty, but a text without leading digits gives "0": "abc" and a
    // lone space both do.
    if (typed.isEmpty())
        return {};

    const auto trimmed = typed.trim();
    int end = 0;

    while (end < trimmed.length() && trimmed[end] >= '0' && trimmed[end] <= '9')
        ++end;

    // " 047 NY" is trimmed to "047 NY", the scan stops at the space with end = 3, and "047" loses
    // its zero to give "47". "000" loses everything and becomes "0".
    const auto digits = trimmed.substring (0, end).trimCharactersAtStart ("0");
    return digits.isEmpty() ? juce::String ("0") : digits;
}

juce::var buildUnionFormObject (const UnionFormGeneratorState& state, int reportTypeId)
{
    namespace ids = UnionFormGeneratorIds;
    auto json = brvn::valueTreeHelpers::getPropertiesAsJSON (state.tree);
    auto* object = json.getDynamicObject();

    if (object != nullptr)
    {
        const auto stored = [&state] (const juce::Identifier& id) { return state.tree[id].toString(); };

        object->setProperty (ids::afm_local_no, leadingLocalNumber (stored (ids::afm_local_no)));
        object->setProperty (ids::payment_type,
                             keyForStoredId (paymentTypesFor (reportTypeId), stored (ids::payment_type)));
        object->setProperty (ids::production_type,
                             keyForStoredId (UnionProductionType::getAllTypes(), stored (ids::production_type)));
        // The recording date is sent as a copy of the form's date, whatever its own property
        // holds.
        object->setProperty (ids::recording_date, object->getProperty (ids::date));

        juce::var recordings;

        for (const auto& recording : state.recordingList.getObjects())
            recordings.append (recording.toJSON());

        object->setProperty ("recordings", recordings);
        object->setProperty ("session_times", state.sessionTimeList.toJSONArray());

        // Any form_type other than "producer" sends the performers. A person who is both appears
        // in either report.
        const auto producers = stored (ids::form_type) == "producer";
        // A real array, so that a form with no matching employee still holds an empty array rather
        // than a null.
        juce::Array<juce::var> professionals;

        for (const auto& professional : state.professionalList.getObjects())
            if (producers ? professional.is_producer.get() : professional.is_performer.get())
                professionals.add (professional.toJSON());

        object->setProperty ("professionals", professionals);

        juce::StringArray ranges;

        // Blocks missing a start or an end are skipped; "10:00" to "13:00" and "14:00" to "17:00"
        // give "10:00-13:00,14:00-17:00".
        for (const auto& block : state.sessionTimeList.getObjects())
            if (const auto range = block.getTimeRangeString(); range.isNotEmpty())
                ranges.add (range);

        object->setProperty ("hours_of_employment", ranges.joinIntoString (","));
    }

    // Runs last, when the nested records are in place, because they can hold nulls too, such as
    // the roles of an employee without any.
    brvn::json::replaceNullValues (json, juce::String(), true);
    return json;
}

juce::var createUnionReportRequest (const UnionFormGeneratorState& state, int reportTypeId)
{
    // The unique pointer owns the object until the var takes it over; from then on it is
    // reference-counted and goes away with the last var.
    auto request = std::make_unique<juce::DynamicObject>();
    request->setProperty ("report_requested", reportTypeId);
    request->setProperty ("union_form", buildUnionFormObject (state, reportTypeId));
    return juce::var (request.release());
}
