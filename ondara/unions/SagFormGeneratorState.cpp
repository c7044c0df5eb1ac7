/*
 * Keeps the SAG session form in one ValueTree and turns it into the JSON of a report request. The
 * tree holds the data; the CachedValue members are typed views of it and work only once
 * bindPropertyValues has attached them, so each constructor calls it. createDefaultTree builds the
 * properties and list nodes that the state's members then wrap, and resetToDefaults restores that
 * content without replacing the nodes. For output, toJSON starts from the plain properties, then
 * adds the lists and rewrites the values that are sent in another form.
 */
#include "SagFormGeneratorState.h"

//==============================================================================
SagRecording::SagRecording (juce::UndoManager*)
    : ValueTreeBackedObject (juce::ValueTree (SagRecordingIds::SAG_RECORDING), nullptr)
{
    tree.setProperty (SagRecordingIds::title, juce::String(), nullptr);
    tree.setProperty (SagRecordingIds::track_number, juce::String(), nullptr);
    tree.setProperty (SagRecordingIds::num_minutes, juce::String(), nullptr);
    // A new record reads -1, not the 0 given in bindPropertyValues, because that fallback applies
    // only when the property is absent from the node.
    tree.setProperty (SagRecordingIds::recording_reference, -1, nullptr);
    bindPropertyValues();
}

// Wraps the given node as it is: missing properties are not added, they only read as the fallbacks
// named in bindPropertyValues.
SagRecording::SagRecording (juce::ValueTree node, juce::UndoManager* um) : ValueTreeBackedObject (std::move (node), um)
{
    bindPropertyValues();
}

// The cached values are not copied with the base, so the new object has to attach its own.
SagRecording::SagRecording (const SagRecording& other) : ValueTreeBackedObject (other) { bindPropertyValues(); }

// `other` has a name and is therefore an lvalue, so the base is copied from it, not moved.
SagRecording::SagRecording (SagRecording&& other) : ValueTreeBackedObject (other) { bindPropertyValues(); }

SagRecording& SagRecording::operator= (const SagRecording& other) { return brvn::recordView::assign (*this, other); }

SagRecording::~SagRecording() = default;

// The null undo manager keeps edits made through these values out of any undo history.
void SagRecording::bindPropertyValues()
{
    title.referTo (tree, SagRecordingIds::title, nullptr, {});
    track_number.referTo (tree, SagRecordingIds::track_number, nullptr, {});
    num_minutes.referTo (tree, SagRecordingIds::num_minutes, nullptr, {});
    recording_reference.referTo (tree, SagRecordingIds::recording_reference, nullptr, 0);
}

//==============================================================================
SagProfessional::SagProfessional (juce::ValueTree node, juce::UndoManager* um)
    : ValueTreeBackedObject (std::move (node), um)
{
    bindPropertyValues();
}

SagProfessional::SagProfessional (const brvn::Participant& participant)
    : ValueTreeBackedObject (createDefault(), nullptr)
{
    // Must come before the assignments below, which write through the cached values into the tree;
    // unbound values would have no tree to write to.
    bindPropertyValues();

    const auto legalName = participant.legal_name.get();
    // The legal name is preferred for the report; the credited name is used only when the legal
    // one is blank.
    name = ! brvn::isBlank (legalName) ? legalName : participant.name.get();
    // The comparison is exact and case-sensitive, so "yes" or an empty value gives false.
    is_featured = participant.is_featured.get() == "Yes";

    // Both address lines become one: "1 Main St" and "Apt 2" give "1 Main St, Apt 2".
    // recording_ids is not set in this constructor; the caller fills it in.
    auto line = participant.address1.get();

    if (participant.address2.get().isNotEmpty())
        line << ", " << participant.address2.get();

    address = line;
    city = participant.city.get();
    state = participant.state.get();
    post_code = participant.post_code.get();
    ssn = participant.ssn.get();
}

SagProfessional::SagProfessional (const SagProfessional& other) : ValueTreeBackedObject (other)
{
    bindPropertyValues();
}

SagProfessional::SagProfessional (SagProfessional&& other) : ValueTreeBackedObject (other) { bindPropertyValues(); }

SagProfessional& SagProfessional::operator= (const SagProfessional& other)
{
    return brvn::recordView::assign (*this, other);
}

SagProfessional::~SagProfessional() = default;

// Sets all the properties that bindPropertyValues attaches, so a new vocalist's node is complete
// even where the participant had no data.
juce::ValueTree SagProfessional::createDefault()
{
    juce::ValueTree node (SagProfessionalIds::SAG_PROFESSIONAL);
    node.setProperty (SagProfessionalIds::name, juce::String(), nullptr);
    node.setProperty (SagProfessionalIds::is_featured, false, nullptr);

    for (const auto& id : { SagProfessionalIds::address,
                            SagProfessionalIds::city,
                            SagProfessionalIds::state,
                            SagProfessionalIds::post_code,
                            SagProfessionalIds::ssn,
                            SagProfessionalIds::recording_ids })
        node.setProperty (id, juce::String(), nullptr);

    return node;
}

void SagProfessional::bindPropertyValues()
{
    name.referTo (tree, SagProfessionalIds::name, nullptr, {});
    is_featured.referTo (tree, SagProfessionalIds::is_featured, nullptr, false);
    address.referTo (tree, SagProfessionalIds::address, nullptr, {});
    city.referTo (tree, SagProfessionalIds::city, nullptr, {});
    state.referTo (tree, SagProfessionalIds::state, nullptr, {});
    post_code.referTo (tree, SagProfessionalIds::post_code, nullptr, {});
    ssn.referTo (tree, SagProfessionalIds::ssn, nullptr, {});
    recording_ids.referTo (tree, SagProfessionalIds::recording_ids, nullptr, {});
}

juce::var SagProfessional::toJSON() const
{
    auto json = brvn::valueTreeHelpers::getPropertiesAsJSON (tree);
    auto* object = json.getDynamicObject();

    if (object == nullptr)
        return json;

    // The service shows only the last four digits of a number given in full; four given alone
    // are sent in the masked form it prints.
    const auto storedSsn = ssn.get();

    // Only the length is tested: "1234" becomes "XXX-XX-1234", and any other length, empty
    // included, leaves the property as stored.
    if (storedSsn.length() == 4)
        object->setProperty (SagProfessionalIds::ssn, "XXX-XX-" + storedSsn);

    // append turns this empty var into an array, so without ids it stays null. "02" becomes [0,
    // 2], and a character that is not a digit counts as 0. A two-digit reference such as 12 would
    // come out as 1 and 2, so references must stay below 10.
    juce::var ids;

    for (auto c : recording_ids.get())
        ids.append (juce::CharacterFunctions::isDigit (c) ? (int) (c - '0') : 0);

    object->setProperty (SagProfessionalIds::recording_ids, ids);
    return json;
}

//==============================================================================
const juce::Array<SagRecordingType>& SagRecordingType::getAllTypes()
{
    // Built once, on the first call, and kept until the program ends, so references to its entries
    // stay valid for callers. The ids begin at 1 because the form uses 0 for no type chosen.
    static const juce::Array<SagRecordingType> types = []
    {
        juce::Array<SagRecordingType> table;
        table.add ({ 1, "single", "Single" });
        table.add ({ 2, "album", "Album" });
        table.add ({ 3, "classical", "Classical" });
        table.add ({ 4, "conversion", "Conversion" });
        table.add ({ 5, "music_video", "Music Video Move-Over" });
        table.add ({ 6, "other", "Other" });
        return table;
    }();
    return types;
}

// An id of 0 also ends at the fallback, so a caller that must tell "none chosen" from "other" has
// to test for 0 first, as toJSON does.
const SagRecordingType& SagRecordingType::getTypeWithId (int id)
{
    for (const auto& type : getAllTypes())
        if (type.id == id)
            return type;

    // Static because a reference to it is returned; a local object would be gone by then.
    static const SagRecordingType fallback { 6, "other", "Other" };
    return fallback;
}

//==============================================================================
namespace
{
// The properties in the order of the "sag_form" object's keys.
const juce::Identifier* const sagFormTextProperties[] = {
    &SagFormGeneratorIds::artist_name,         &SagFormGeneratorIds::release_name,
    &SagFormGeneratorIds::job_number,          &SagFormGeneratorIds::record_label,
    &SagFormGeneratorIds::record_co,           &SagFormGeneratorIds::record_co_address,
    &SagFormGeneratorIds::record_co_city,      &SagFormGeneratorIds::record_co_state,
    &SagFormGeneratorIds::record_co_post_code, &SagFormGeneratorIds::recording_studio,
    &SagFormGeneratorIds::recording_date,      &SagFormGeneratorIds::producer,
    &SagFormGeneratorIds::producer_address,    &SagFormGeneratorIds::producer_phone,
};
} // namespace

// The base is constructed before the members, so `tree` already has its list nodes when the four
// lists look them up. Each list then holds on to its node for the life of the state.
SagFormGeneratorState::SagFormGeneratorState()
    : ValueTreeBackedObject (createDefaultTree(), nullptr),
      rinFileList (tree.getChildWithName (SagFormGeneratorIds::RIN_FILE_LIST), nullptr),
      recordingList (tree.getChildWithName (SagFormGeneratorIds::RECORDING_LIST), nullptr),
      sessionTimeList (tree.getChildWithName (SagFormGeneratorIds::SESSION_TIME_LIST), nullptr),
      professionalList (tree.getChildWithName (SagFormGeneratorIds::PROFESSIONAL_LIST), nullptr)
{
    bindPropertyValues();
}

SagFormGeneratorState::~SagFormGeneratorState() = default;

juce::ValueTree SagFormGeneratorState::createDefaultTree()
{
    juce::ValueTree node (SagFormGeneratorIds::SAG_FORM);

    for (auto* id : sagFormTextProperties)
        node.setProperty (*id, juce::String(), nullptr);

    node.setProperty (SagFormGeneratorIds::recording_type, 0, nullptr);

    // The constructor finds these nodes by type. A list missing here would give it an invalid
    // tree, into which nothing can be added.
    for (const auto& list : { SagFormGeneratorIds::RIN_FILE_LIST,
                              SagFormGeneratorIds::RECORDING_LIST,
                              SagFormGeneratorIds::SESSION_TIME_LIST,
                              SagFormGeneratorIds::PROFESSIONAL_LIST })
        node.appendChild (juce::ValueTree (list), nullptr);

    node.getChildWithName (SagFormGeneratorIds::SESSION_TIME_LIST)
        .appendChild (SessionTimeInfo::createDefault(), nullptr);
    return node;
}

void SagFormGeneratorState::bindPropertyValues()
{
    // Must follow the order of sagFormTextProperties, since entry i here is bound to entry i
    // there: index 4 is record_co in both. A swapped pair would still compile and exchange the two
    // fields without notice. A new text property needs an entry in both tables.
    juce::CachedValue<juce::String>* texts[] = { &artist_name,      &release_name,    &job_number,
                                                 &record_label,     &record_co,       &record_co_address,
                                                 &record_co_city,   &record_co_state, &record_co_post_code,
                                                 &recording_studio, &recording_date,  &producer,
                                                 &producer_address, &producer_phone };

    for (size_t i = 0; i < std::size (texts); ++i)
        texts[i]->referTo (tree, *sagFormTextProperties[i], nullptr, {});

    recording_type.referTo (tree, SagFormGeneratorIds::recording_type, nullptr, 0);
}

// A cached value normally updates when its own listener is called, so code running earlier in the
// same notification can still see the old value. This reads the tree directly. recording_type is
// not covered.
void SagFormGeneratorState::refreshCachedValues()
{
    for (auto* value : { &artist_name,
                         &release_name,
                         &job_number,
                         &record_label,
                         &record_co,
                         &record_co_address,
                         &record_co_city,
                         &record_co_state,
                         &record_co_post_code,
                         &recording_studio,
                         &recording_date,
                         &producer,
                         &producer_address,
                         &producer_phone })
        value->forceUpdateOfCachedValue();
}

void SagFormGeneratorState::resetToDefaults()
{
    // Copies properties only, and also drops any that the default tree lacks. Children are not
    // touched, so the lists are emptied separately below.
    tree.copyPropertiesFrom (createDefaultTree(), nullptr);

    // Removes the children but keeps the list nodes, because the list members go on referring to
    // those very nodes.
    for (auto* list : { &rinFileList.tree, &recordingList.tree, &sessionTimeList.tree, &professionalList.tree })
        for (int i = list->getNumChildren(); --i >= 0;)
            list->removeChild (i, nullptr);

    // Added after the clearing, which would otherwise remove it too; the result matches what
    // createDefaultTree sets up.
    sessionTimeList.addObject (SessionTimeInfo (nullptr));
}

// Starts with the form's own properties and then adds to or overwrites them, so the order of the
// steps matters where the same key is set twice.
juce::var SagFormGeneratorState::toJSON() const
{
    auto json = brvn::valueTreeHelpers::getPropertiesAsJSON (tree);
    auto* object = json.getDynamicObject();
    jassert (object != nullptr);

    // Stays a null var when there are no recordings, as append is what makes it an array.
    juce::var recordings;

    for (const auto& recording : recordingList.getObjects())
        recordings.append (recording.toJSON());

    object->setProperty ("recordings", recordings);
    object->setProperty ("session_times", sessionTimeList.toJSONArray());
    object->setProperty ("professionals", professionalList.toJSONArray());

    // Replaces the numeric id with the key, so 2 is sent as "album". With 0 the value is left
    // alone, because getTypeWithId would turn it into "other", a choice the user never made.
    if (recording_type.get() != 0)
        object->setProperty (SagFormGeneratorIds::recording_type,
                             SagRecordingType::getTypeWithId (recording_type.get()).key);

    juce::String hours;

    for (const auto& block : sessionTimeList.getObjects())
    {
        const auto range = block.getTimeRangeString();

        // Skipped before the comma is added, so a block without a range leaves no stray separator:
        // ranges A, empty and B give "A,B".
        if (range.isEmpty())
            continue;

        if (hours.isNotEmpty())
            hours << ",";

        hours << range;
    }

    // With no usable range the key is left out, not sent as an empty string.
    if (hours.isNotEmpty())
        object->setProperty ("hours_of_employment", hours);

    // Runs last so that the values added above are included, such as a null left by an empty list.
    brvn::json::replaceNullValues (json, juce::String(), true);
    return json;
}

juce::var createSagReportRequest (const SagFormGeneratorState& state)
{
    auto request = std::make_unique<juce::DynamicObject>();
    request->setProperty ("report_requested", sagReportTypeId);
    request->setProperty ("sag_form", state.toJSON());
    // A juce::var shares ownership of a DynamicObject by reference counting, so the unique_ptr has
    // to let go of it here; otherwise both would delete it.
    return juce::var (request.release());
}
