#pragma once

/*  The identifiers of every tree the system keeps.

    Each constant's text is exactly its own name: upper case names a node type (a name ending
    in "_LIST" a list node), snake_case names a property. The texts are part of stored and
    transmitted data (element and attribute names of saved XML, keys of the cloud JSON), so
    they must never be "tidied": "ALBUMREF" has no underscore, "address1" none before the digit.

    Identifiers compare by text, so equal names in different tables are the same identifier.
*/

namespace brvn
{
namespace AlbumIds
{
inline const juce::Identifier ALBUM { "ALBUM" };
inline const juce::Identifier album_title { "album_title" };
inline const juce::Identifier artist_name { "artist_name" };
inline const juce::Identifier catalog_id { "catalog_id" };
inline const juce::Identifier emails { "emails" };
inline const juce::Identifier genre { "genre" };
inline const juce::Identifier grid { "grid" };
inline const juce::Identifier notes { "notes" };
inline const juce::Identifier release_date { "release_date" };
inline const juce::Identifier upc_ean { "upc_ean" };
inline const juce::Identifier version { "version" };
inline const juce::Identifier project_id { "project_id" };
inline const juce::Identifier id { "id" };
inline const juce::Identifier hashid { "hashid" };
inline const juce::Identifier user_id { "user_id" };
inline const juce::Identifier is_searchable { "is_searchable" };
inline const juce::Identifier is_viewable { "is_viewable" };
inline const juce::Identifier is_public { "is_public" };
inline const juce::Identifier is_locked { "is_locked" };
inline const juce::Identifier primary_image { "primary_image" };
} // namespace AlbumIds

namespace RecordingIds
{
inline const juce::Identifier RECORDING { "RECORDING" };
inline const juce::Identifier artist_name { "artist_name" };
inline const juce::Identifier title { "title" };
inline const juce::Identifier version { "version" };
inline const juce::Identifier isrc { "isrc" };
inline const juce::Identifier iswc { "iswc" };
inline const juce::Identifier source_format { "source_format" };
inline const juce::Identifier source_samplerate { "source_samplerate" };
inline const juce::Identifier source_bitdepth { "source_bitdepth" };
inline const juce::Identifier mix_format { "mix_format" };
inline const juce::Identifier mix_samplerate { "mix_samplerate" };
inline const juce::Identifier mix_bitdepth { "mix_bitdepth" };
inline const juce::Identifier contains_samples { "contains_samples" };
inline const juce::Identifier genre { "genre" };
inline const juce::Identifier moods { "moods" };
inline const juce::Identifier record_label { "record_label" };
inline const juce::Identifier is_explicit { "is_explicit" };
inline const juce::Identifier key_signature { "key_signature" };
inline const juce::Identifier time_signature { "time_signature" };
inline const juce::Identifier tempo { "tempo" };
inline const juce::Identifier date_mastered { "date_mastered" };
inline const juce::Identifier recording_date { "recording_date" };
inline const juce::Identifier release_date { "release_date" };
inline const juce::Identifier original_artist { "original_artist" };
inline const juce::Identifier emails { "emails" };
inline const juce::Identifier notes { "notes" };
inline const juce::Identifier private_notes { "private_notes" };
inline const juce::Identifier duration { "duration" };
inline const juce::Identifier lyrics { "lyrics" };
inline const juce::Identifier notification_type { "notification_type" };
inline const juce::Identifier is_indie { "is_indie" };
inline const juce::Identifier has_union_sessions { "has_union_sessions" };
inline const juce::Identifier id { "id" };
inline const juce::Identifier hashid { "hashid" };
inline const juce::Identifier user_id { "user_id" };
inline const juce::Identifier verification { "verification" };
inline const juce::Identifier created_at { "created_at" };
inline const juce::Identifier is_searchable { "is_searchable" };
inline const juce::Identifier is_public { "is_public" };
inline const juce::Identifier is_locked { "is_locked" };
inline const juce::Identifier is_viewable { "is_viewable" };
inline const juce::Identifier primary_image { "primary_image" };
// Set only where another program's file said what no field of the recording holds, so that
// saving gives it back: the recording's own sub-genre with the genre it went with (kept while
// that genre stands), the title's type other than "OriginalTitle", the first subtitle, and
// the Duration as the file spelled it where the writer would spell it otherwise (kept while
// the duration is the one it gave).
inline const juce::Identifier sub_genre { "sub_genre" };
inline const juce::Identifier sub_genre_of { "sub_genre_of" };
inline const juce::Identifier title_type { "title_type" };
inline const juce::Identifier sub_title { "sub_title" };
inline const juce::Identifier duration_as_written { "duration_as_written" };
} // namespace RecordingIds

namespace AlbumRefIds
{
inline const juce::Identifier ALBUMREF { "ALBUMREF" };
inline const juce::Identifier track_number { "track_number" };
inline const juce::Identifier disc_number { "disc_number" };
} // namespace AlbumRefIds

namespace ParticipantIds
{
inline const juce::Identifier PARTICIPANT { "PARTICIPANT" };
inline const juce::Identifier id { "id" };
inline const juce::Identifier order_index { "order_index" };
inline const juce::Identifier name { "name" };
inline const juce::Identifier legal_name { "legal_name" };
inline const juce::Identifier other_aliases { "other_aliases" };
inline const juce::Identifier ipn { "ipn" };
inline const juce::Identifier isni { "isni" };
inline const juce::Identifier address1 { "address1" };
inline const juce::Identifier address2 { "address2" };
inline const juce::Identifier city { "city" };
inline const juce::Identifier state { "state" };
inline const juce::Identifier post_code { "post_code" };
inline const juce::Identifier country { "country" };
inline const juce::Identifier rights_organization { "rights_organization" };
inline const juce::Identifier participation_date { "participation_date" };
inline const juce::Identifier country_of_performance { "country_of_performance" };
inline const juce::Identifier email { "email" };
inline const juce::Identifier phone { "phone" };
inline const juce::Identifier ipi_cae { "ipi_cae" };
inline const juce::Identifier manager { "manager" };
inline const juce::Identifier attorney { "attorney" };
inline const juce::Identifier notes { "notes" };
inline const juce::Identifier birth_date { "birth_date" };
inline const juce::Identifier apple_artist_id { "apple_artist_id" };
inline const juce::Identifier ssn { "ssn" };
inline const juce::Identifier is_credited { "is_credited" };
inline const juce::Identifier is_featured { "is_featured" };
inline const juce::Identifier linked_to_cloud_profile { "linked_to_cloud_profile" };
inline const juce::Identifier cloud_profile_type { "cloud_profile_type" };
inline const juce::Identifier is_union_member { "is_union_member" };
inline const juce::Identifier hashid { "hashid" };
inline const juce::Identifier reference_id { "reference_id" };
// Set only where a file's party said the participant is an organisation, or a person, while
// its roles say otherwise (a band credited as a group, a person holding a company's role): the
// file's answer ("Yes" or "No") and the role categories it went with. Files from this program
// never need them.
inline const juce::Identifier party_is_organization { "party_is_organization" };
inline const juce::Identifier party_role_categories { "party_role_categories" };
// Set only where a file's party gave them: the DDEX party identifier, the CISAC society
// number, and the territories of its rights societies' affiliations (one line per society,
// "name<tab>territory", the territory as for a publisher reference's).
inline const juce::Identifier dpid { "dpid" };
inline const juce::Identifier cisac_society_id { "cisac_society_id" };
inline const juce::Identifier society_territories { "society_territories" };
// Set (true) only on a party a file's sound recording did not list as its contributor: while it
// has no recording role, the writer does not list it there either.
inline const juce::Identifier not_in_recording { "not_in_recording" };
// Set (true) only on a recording contributor a file left without a featured answer: is_featured
// holds the answer a new participant has ("No"), which is shown, but the writer leaves it out
// while it is still that answer. Picking an answer in the editor removes it.
inline const juce::Identifier featured_not_stated { "featured_not_stated" };
inline const juce::Identifier ROLE_LIST { "ROLE_LIST" };
inline const juce::Identifier PUBLISHER_REF_LIST { "PUBLISHER_REF_LIST" };
} // namespace ParticipantIds

namespace RoleIds
{
inline const juce::Identifier ROLE { "ROLE" };
inline const juce::Identifier category { "category" };
inline const juce::Identifier detail { "detail" };
/** Only on a role another program's file named in the list its kind would not go to: the list
    it came from, rinListMusicalWork or rinListRecording, where the RIN 1.1 writer puts it again. */
inline const juce::Identifier rin_list { "rin_list" };
inline const juce::String rinListMusicalWork { "MusicalWork" };
inline const juce::String rinListRecording { "SoundRecording" };
} // namespace RoleIds

namespace PublisherRefIds
{
inline const juce::Identifier PUBLISHER_REF { "PUBLISHER_REF" };
inline const juce::Identifier id { "id" };
inline const juce::Identifier ref_id { "ref_id" };
inline const juce::Identifier order_index { "order_index" };
inline const juce::Identifier name { "name" };
inline const juce::Identifier role { "role" };
inline const juce::Identifier split { "split" };
// Set only where a file's affiliation gave the territory of the share: its codes separated by
// spaces, an excluded one after a "-" ("LB", "FR BE", "-US -CA"), and the publisher name
// the link had then; a link that names another publisher since gets the writer's own
// territory again.
inline const juce::Identifier territory { "territory" };
inline const juce::Identifier territory_publisher { "territory_publisher" };
} // namespace PublisherRefIds

namespace StudioRefIds
{
inline const juce::Identifier STUDIO_REF { "STUDIO_REF" };
inline const juce::Identifier id { "id" };
inline const juce::Identifier order_index { "order_index" };
inline const juce::Identifier name { "name" };
inline const juce::Identifier role { "role" };
} // namespace StudioRefIds

namespace EquipmentIds
{
inline const juce::Identifier EQUIPMENT { "EQUIPMENT" };
inline const juce::Identifier name { "name" };
} // namespace EquipmentIds

/** The properties a RIN reader keeps on a node for the writer alone, so that another program's
    file is written back as it gave it where the program's own fields have no place for it (a
    sub-genre, an affiliation's territory, a DPID). */
inline const juce::StringArray& getRinFileOnlyProperties()
{
    static const juce::StringArray names { "sub_genre",        "sub_genre_of",        "title_type",
                                           "sub_title",        "duration_as_written", "dpid",
                                           "cisac_society_id", "society_territories", "not_in_recording",
                                           "territory",        "territory_publisher", "featured_not_stated" };
    return names;
}

/** Whether the property is one a RIN reader keeps on a node for the writer alone, so that
    another program's file is written back as it gave it (the kind its party stated, the
    Contributor list a role was named in, and getRinFileOnlyProperties): no data of the
    participant, and never sent anywhere. A property a reader comes to keep this way is listed
    here. */
inline bool isReaderBookkeeping (const juce::Identifier& property)
{
    return property == ParticipantIds::party_is_organization || property == ParticipantIds::party_role_categories
           || property == RoleIds::rin_list || getRinFileOnlyProperties().contains (property.toString());
}

namespace RinIds
{
inline const juce::Identifier RIN { "RIN" };
inline const juce::Identifier PARTICIPANT_LIST { "PARTICIPANT_LIST" };
inline const juce::Identifier EQUIPMENT_LIST { "EQUIPMENT_LIST" };
} // namespace RinIds

namespace RinFileIds
{
inline const juce::Identifier RIN_FILE { "RIN_FILE" };
inline const juce::Identifier path { "path" };
inline const juce::Identifier track_number { "track_number" };
inline const juce::Identifier album_title { "album_title" };
} // namespace RinFileIds

namespace RoleReferenceIds
{
inline const juce::Identifier ROLE_REF_ITEM { "ROLE_REF_ITEM" };
inline const juce::Identifier name { "name" };
inline const juce::Identifier role { "role" };
inline const juce::Identifier order_index { "order_index" };
inline const juce::Identifier id { "id" };
inline const juce::Identifier PUBLISHER_REF_ITEM_LIST { "PUBLISHER_REF_ITEM_LIST" };
inline const juce::Identifier STUDIO_REF_ITEM_LIST { "STUDIO_REF_ITEM_LIST" };
} // namespace RoleReferenceIds

namespace LocalProfileIds
{
inline const juce::Identifier LOCAL_PROFILE_LIST { "LOCAL_PROFILE_LIST" };
inline const juce::Identifier LOCAL_PROFILE { "LOCAL_PROFILE" };
inline const juce::Identifier profile_name { "profile_name" };
} // namespace LocalProfileIds

} // namespace brvn

#if ! BRVN_CORVINA_BUILD
// The desktop program's own trees (editor state and the two union session forms).

namespace EditorRinIds
{
inline const juce::Identifier EDITOR_RIN { "EDITOR_RIN" };
inline const juce::Identifier has_been_modified { "has_been_modified" };
inline const juce::Identifier participant_role_filter { "participant_role_filter" };
inline const juce::Identifier participant_search_term { "participant_search_term" };
} // namespace EditorRinIds

namespace EditorStateIds
{
inline const juce::Identifier EDITOR_STATE { "EDITOR_STATE" };
inline const juce::Identifier selected_tab { "selected_tab" };
inline const juce::Identifier selected_rin_file { "selected_rin_file" };
inline const juce::Identifier RIN_FILE_LIST { "RIN_FILE_LIST" };
} // namespace EditorStateIds

namespace SessionTimeInfoIds
{
inline const juce::Identifier SESSION_TIME_INFO { "SESSION_TIME_INFO" };
inline const juce::Identifier start_time { "start_time" };
inline const juce::Identifier end_time { "end_time" };
inline const juce::Identifier recording_ids { "recording_ids" };
} // namespace SessionTimeInfoIds

namespace UnionRecordingIds
{
inline const juce::Identifier UNION_RECORDING { "UNION_RECORDING" };
inline const juce::Identifier title_of_tunes_pieces { "title_of_tunes_pieces" };
inline const juce::Identifier track_number { "track_number" };
inline const juce::Identifier no_of_minutes { "no_of_minutes" };
inline const juce::Identifier recording_reference { "recording_reference" };
} // namespace UnionRecordingIds

namespace UnionProfessionalIds
{
inline const juce::Identifier UNION_PROFESSIONAL { "UNION_PROFESSIONAL" };
inline const juce::Identifier is_leader { "is_leader" };
inline const juce::Identifier is_featured { "is_featured" };
inline const juce::Identifier is_producer { "is_producer" };
inline const juce::Identifier is_performer { "is_performer" };
inline const juce::Identifier cartage_type { "cartage_type" };
inline const juce::Identifier scale_type { "scale_type" };
inline const juce::Identifier local_union_no { "local_union_no" };
inline const juce::Identifier card_no { "card_no" };
inline const juce::Identifier employees_name { "employees_name" };
inline const juce::Identifier home_address { "home_address" };
inline const juce::Identifier city { "city" };
inline const juce::Identifier state { "state" };
inline const juce::Identifier post_code { "post_code" };
inline const juce::Identifier social_security_number { "social_security_number" };
inline const juce::Identifier no_of_doubles { "no_of_doubles" };
inline const juce::Identifier id_of_tunes { "id_of_tunes" };
} // namespace UnionProfessionalIds

namespace UnionFormGeneratorIds
{
inline const juce::Identifier UNION_FORM { "UNION_FORM" };
inline const juce::Identifier form_type { "form_type" };
inline const juce::Identifier release_name { "release_name" };
inline const juce::Identifier rpno { "rpno" };
inline const juce::Identifier afm_local_no { "afm_local_no" };
inline const juce::Identifier date { "date" };
inline const juce::Identifier record_co { "record_co" };
inline const juce::Identifier label { "label" };
inline const juce::Identifier record_co_label_rep { "record_co_label_rep" };
inline const juce::Identifier record_co_address_1 { "record_co_address_1" };
inline const juce::Identifier record_co_address_2 { "record_co_address_2" };
inline const juce::Identifier record_co_rep_phone { "record_co_rep_phone" };
inline const juce::Identifier recording_date { "recording_date" };
inline const juce::Identifier recording_studio { "recording_studio" };
inline const juce::Identifier city { "city" };
inline const juce::Identifier state { "state" };
inline const juce::Identifier music_prod_co_name { "music_prod_co_name" };
inline const juce::Identifier original_report_form_no { "original_report_form_no" };
inline const juce::Identifier original_recording_date { "original_recording_date" };
inline const juce::Identifier name_of_artist_or_group { "name_of_artist_or_group" };
inline const juce::Identifier producer_name { "producer_name" };
inline const juce::Identifier producer_address { "producer_address" };
inline const juce::Identifier industry_project_no { "industry_project_no" };
inline const juce::Identifier memo { "memo" };
inline const juce::Identifier payment_type { "payment_type" };
inline const juce::Identifier production_type { "production_type" };
inline const juce::Identifier RIN_FILE_LIST { "RIN_FILE_LIST" };
inline const juce::Identifier RECORDING_LIST { "RECORDING_LIST" };
inline const juce::Identifier SESSION_TIME_LIST { "SESSION_TIME_LIST" };
inline const juce::Identifier PROFESSIONAL_LIST { "PROFESSIONAL_LIST" };
} // namespace UnionFormGeneratorIds

namespace UnionRepresentativeIds
{
inline const juce::Identifier UNION_REPRESENTATIVE { "UNION_REPRESENTATIVE" };
inline const juce::Identifier profile_name { "profile_name" };
inline const juce::Identifier name { "name" };
inline const juce::Identifier address { "address" };
inline const juce::Identifier phone { "phone" };
inline const juce::Identifier record_co { "record_co" };
} // namespace UnionRepresentativeIds

namespace SagRecordingIds
{
inline const juce::Identifier SAG_RECORDING { "SAG_RECORDING" };
inline const juce::Identifier title { "title" };
inline const juce::Identifier track_number { "track_number" };
inline const juce::Identifier num_minutes { "num_minutes" };
inline const juce::Identifier recording_reference { "recording_reference" };
} // namespace SagRecordingIds

namespace SagProfessionalIds
{
inline const juce::Identifier SAG_PROFESSIONAL { "SAG_PROFESSIONAL" };
inline const juce::Identifier name { "name" };
inline const juce::Identifier is_featured { "is_featured" };
inline const juce::Identifier address { "address" };
inline const juce::Identifier city { "city" };
inline const juce::Identifier state { "state" };
inline const juce::Identifier post_code { "post_code" };
inline const juce::Identifier ssn { "ssn" };
inline const juce::Identifier recording_ids { "recording_ids" };
} // namespace SagProfessionalIds

namespace SagFormGeneratorIds
{
inline const juce::Identifier SAG_FORM { "SAG_FORM" };
inline const juce::Identifier artist_name { "artist_name" };
inline const juce::Identifier release_name { "release_name" };
inline const juce::Identifier job_number { "job_number" };
inline const juce::Identifier recording_type { "recording_type" };
inline const juce::Identifier record_label { "record_label" };
inline const juce::Identifier record_co { "record_co" };
inline const juce::Identifier record_co_address { "record_co_address" };
inline const juce::Identifier record_co_city { "record_co_city" };
inline const juce::Identifier record_co_state { "record_co_state" };
inline const juce::Identifier record_co_post_code { "record_co_post_code" };
inline const juce::Identifier recording_studio { "recording_studio" };
inline const juce::Identifier recording_date { "recording_date" };
inline const juce::Identifier producer { "producer" };
inline const juce::Identifier producer_address { "producer_address" };
inline const juce::Identifier producer_phone { "producer_phone" };
inline const juce::Identifier RIN_FILE_LIST { "RIN_FILE_LIST" };
inline const juce::Identifier RECORDING_LIST { "RECORDING_LIST" };
inline const juce::Identifier SESSION_TIME_LIST { "SESSION_TIME_LIST" };
inline const juce::Identifier PROFESSIONAL_LIST { "PROFESSIONAL_LIST" };
} // namespace SagFormGeneratorIds

#endif
