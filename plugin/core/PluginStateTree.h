#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Node types and property names of the plug-in's state tree. Each text equals its name. */
namespace PluginStateIds
{
// Node types, in the order in which they appear under the root.
inline const juce::Identifier root { "root" };
inline const juce::Identifier CreditGroup { "CreditGroup" };
inline const juce::Identifier Credit { "Credit" };
inline const juce::Identifier EditSongInfoGroup { "EditSongInfoGroup" };
inline const juce::Identifier SessionComponent { "SessionComponent" };
inline const juce::Identifier ALBUMREF { "ALBUMREF" };
inline const juce::Identifier ALBUM { "ALBUM" };
inline const juce::Identifier LyricsGroup { "LyricsGroup" };
inline const juce::Identifier StudioGroup { "StudioGroup" };
inline const juce::Identifier StudioDataComponent { "StudioDataComponent" };
inline const juce::Identifier RIN_Unused_Sessions { "RIN_Unused_Sessions" };
inline const juce::Identifier Role { "Role" };
inline const juce::Identifier PublisherGroup { "PublisherGroup" };
inline const juce::Identifier PublisherDataComponent { "PublisherDataComponent" };

// root
inline const juce::Identifier currentComponent { "currentComponent" };
inline const juce::Identifier isLoggedIn { "isLoggedIn" };
inline const juce::Identifier hasBeenSent { "hasBeenSent" };
inline const juce::Identifier updatedSinceLastSend { "updatedSinceLastSend" };
inline const juce::Identifier loadFromRINRefreshToggle { "loadFromRINRefreshToggle" };

// CreditGroup
inline const juce::Identifier currentCreditUUID { "currentCreditUUID" };
inline const juce::Identifier song { "song" };
inline const juce::Identifier artist { "artist" };

// EditSongInfoGroup
inline const juce::Identifier isLabel { "isLabel" };
inline const juce::Identifier recordLabelName { "recordLabelName" };
inline const juce::Identifier hasUnregisteredRecordLabel { "hasUnregisteredRecordLabel" };
inline const juce::Identifier isUsingSamples { "isUsingSamples" };
inline const juce::Identifier recordingGenre { "recordingGenre" };
inline const juce::Identifier dateOfRecording { "dateOfRecording" };
inline const juce::Identifier recordingVersion { "recordingVersion" };
inline const juce::Identifier keySignature { "keySignature" };
inline const juce::Identifier timeSignature { "timeSignature" };
inline const juce::Identifier tempo { "tempo" };
inline const juce::Identifier duration { "duration" };
inline const juce::Identifier isrc { "isrc" };
inline const juce::Identifier iswc { "iswc" };
inline const juce::Identifier source_format { "source_format" };
inline const juce::Identifier source_samplerate { "source_samplerate" };
inline const juce::Identifier source_bitdepth { "source_bitdepth" };
inline const juce::Identifier mix_format { "mix_format" };
inline const juce::Identifier mix_samplerate { "mix_samplerate" };
inline const juce::Identifier mix_bitdepth { "mix_bitdepth" };
inline const juce::Identifier moods { "moods" };
inline const juce::Identifier date_mastered { "date_mastered" };
inline const juce::Identifier release_date { "release_date" };
inline const juce::Identifier original_artist { "original_artist" };
inline const juce::Identifier emails { "emails" };
inline const juce::Identifier notes { "notes" };
inline const juce::Identifier private_notes { "private_notes" };
inline const juce::Identifier notification_type { "notification_type" };
inline const juce::Identifier id { "id" };
inline const juce::Identifier hash_id { "hash_id" };
inline const juce::Identifier verification { "verification" };
inline const juce::Identifier is_searchable { "is_searchable" };
inline const juce::Identifier is_public { "is_public" };
inline const juce::Identifier is_locked { "is_locked" };
inline const juce::Identifier is_viewable { "is_viewable" };
inline const juce::Identifier primary_image { "primary_image" };

// SessionComponent rows (node types "Session0", "Session1", ...)
inline const juce::String sessionRowPrefix { "Session" };
inline const juce::Identifier sessionStudio { "sessionStudio" };
inline const juce::Identifier sessionStartTime { "sessionStartTime" };
inline const juce::Identifier sessionEndTime { "sessionEndTime" };

// ALBUMREF (deliberately "disk_number" and "hash_id", unlike the RIN document's names)
inline const juce::Identifier track_number { "track_number" };
inline const juce::Identifier disk_number { "disk_number" };

// ALBUM
inline const juce::Identifier album_title { "album_title" };
inline const juce::Identifier artist_name { "artist_name" };
inline const juce::Identifier catalog_id { "catalog_id" };
inline const juce::Identifier genre { "genre" };
inline const juce::Identifier grid { "grid" };
inline const juce::Identifier upc_ean { "upc_ean" };
inline const juce::Identifier version { "version" };
inline const juce::Identifier project_id { "project_id" };

// LyricsGroup
inline const juce::Identifier lyrics { "lyrics" };
inline const juce::Identifier isExplicit { "isExplicit" };

// StudioDataComponent
inline const juce::Identifier studioName { "studioName" };
inline const juce::Identifier studioId { "studioId" };
inline const juce::Identifier countryOfStudio { "countryOfStudio" };
// The session types kept on a studio record by the session types step: type0, type1, ...
inline const juce::Identifier TypeOfSessionList { "TypeOfSessionList" };
inline const juce::String sessionTypePropertyPrefix { "type" };

// Role (under RIN_Unused_Sessions)
inline const juce::Identifier category { "category" };
inline const juce::Identifier detail { "detail" };

// PublisherDataComponent
inline const juce::Identifier name { "name" };

// Party data of studio and publisher entries, named as the RIN participant's properties
inline const juce::Identifier legal_name { "legal_name" };
inline const juce::Identifier other_aliases { "other_aliases" };
inline const juce::Identifier ipn { "ipn" };
inline const juce::Identifier isni { "isni" };
inline const juce::Identifier address1 { "address1" };
inline const juce::Identifier address2 { "address2" };
inline const juce::Identifier email { "email" };
inline const juce::Identifier phone { "phone" };
inline const juce::Identifier city { "city" };
inline const juce::Identifier state { "state" };
inline const juce::Identifier country { "country" };
inline const juce::Identifier postal_code { "postal_code" };
inline const juce::Identifier ipi_cae { "ipi_cae" };
inline const juce::Identifier is_featured { "is_featured" };
inline const juce::Identifier manager { "manager" };
inline const juce::Identifier attorney { "attorney" };
inline const juce::Identifier birth_date { "birth_date" };
inline const juce::Identifier apple_artist_id { "apple_artist_id" };
inline const juce::Identifier linked_to_cloud_profile { "linked_to_cloud_profile" };
inline const juce::Identifier cloud_profile_type { "cloud_profile_type" };
inline const juce::Identifier hashid { "hashid" };
inline const juce::Identifier is_union_member { "is_union_member" };
inline const juce::Identifier ssn { "ssn" };
inline const juce::Identifier reference_id { "reference_id" };
inline const juce::Identifier is_credited { "is_credited" };
inline const juce::Identifier not_in_recording { "not_in_recording" };

// Credit (children EmailComponent, RolesComponent, UnionInfo, SongWriterComponent)
inline const juce::Identifier creditUUID { "creditUUID" };
inline const juce::Identifier isReadyToLoad { "isReadyToLoad" };
inline const juce::Identifier isBeingModified { "isBeingModified" };
inline const juce::Identifier isUnion { "isUnion" };
// What an imported file said of the party and the plug-in has no field for, kept for the export:
// an organisation (true) or a person (false), the credited-artist flag as the file gave it
// ("Yes", "No" or ""), and true when the file's recording did not list the party. Credits made
// in the plug-in, and those of older projects, have none of them: their roles decide.
inline const juce::Identifier isOrganization { "isOrganization" };
inline const juce::Identifier isCredited { "isCredited" };
inline const juce::Identifier notInRecording { "notInRecording" };

inline const juce::Identifier EmailComponent { "EmailComponent" };
inline const juce::Identifier isProfileClicked { "isProfileClicked" };

inline const juce::Identifier RolesComponent { "RolesComponent" };
inline const juce::Identifier nameToAppear { "nameToAppear" };
inline const juce::Identifier nameLegal { "nameLegal" };
inline const juce::Identifier isFeatureArtist { "isFeatureArtist" };
inline const juce::Identifier currentStudioId { "currentStudioId" };
inline const juce::Identifier currentSessionType { "currentSessionType" };

// StudioRolesComponent: "studioId", its two flags and one RolesList, whose children are role
// groups typed by session type (spaces written as "-", "NONE" for none) holding role0, role1, ...
inline const juce::Identifier StudioRolesComponent { "StudioRolesComponent" };
inline const juce::Identifier studioRolesIsReadyToLoad { "studioRolesIsReadyToLoad" };
inline const juce::Identifier studioRolesIsBeingModified { "studioRolesIsBeingModified" };
inline const juce::Identifier RolesList { "RolesList" };
inline const juce::String rolePropertyPrefix { "role" };
inline const juce::String noSessionType { "NONE" };

inline const juce::Identifier UnionInfo { "UnionInfo" };
inline const juce::Identifier address { "address" };
inline const juce::Identifier postal { "postal" };

// SongWriterComponent: "dateOfBirth" and the songwriter's publishers Publisher0, Publisher1, ...
inline const juce::Identifier SongWriterComponent { "SongWriterComponent" };
inline const juce::Identifier dateOfBirth { "dateOfBirth" };
inline const juce::String publisherEntryPrefix { "Publisher" };
inline const juce::Identifier publisherName { "publisherName" };
inline const juce::Identifier pro { "pro" };
inline const juce::Identifier split { "split" };
} // namespace PluginStateIds

/** The plug-in's state tree: its default content, the replacement of its content, and its
    stored XML form. */
namespace pluginState
{
/** The screen that a new project shows. */
inline const juce::String defaultComponentId { "CreditScreenComponent" };

/** A new root node with the default content: the root's five properties and its five groups,
    made without undo manager. */
juce::ValueTree createDefaultState();

/** Makes the content of root equal to newContent while root stays the same object (every
    holder of it stays bound) and keeps its type: properties newContent lacks are removed, the
    others set in newContent's order, the children removed from the last to the first and deep
    copies of newContent's children appended. No undo manager. The group nodes are new objects
    afterwards, so whoever keeps one must fetch it again. */
void replaceContent (juce::ValueTree& root, const juce::ValueTree& newContent);

/** Whether two stored values of a yes/no property give the same answer: both empty (not
    answered), or both given with the same truth value as juce::var reads it ("1", "Yes" and the
    boolean true are one answer; "0", "No" and false another). A restored project holds its flags
    as text, so the screens compare answers rather than values before they write one back. */
bool isSameAnswer (const juce::var& stored, const juce::var& shown);

/** Whether two values have the same truth value, an empty one reading false: for the flags of
    which only a true one means anything. */
bool isSameTruth (const juce::var& stored, const juce::var& shown);

/** Sets the property only when the value gives another answer than the stored one (see
    isSameAnswer), so that the stored form of an unchanged answer stays as it is. */
void setAnswer (juce::ValueTree& node, const juce::Identifier& property, const juce::var& value, juce::UndoManager*);

/** Sets a text property only when the text differs from the stored value's text, so that a
    field that shows what it loaded writes nothing: neither another form of the same value nor
    an empty property that the node did not have. */
void setText (juce::ValueTree& node, const juce::Identifier& property, const juce::String& text, juce::UndoManager*);

/** Whether a property is view or session state rather than an answer: the screen shown, the
    sign-in, the send flags, the import's refresh toggle, and the wizard's cursors and hand-over
    flags between its steps. None of them is exported or sent, and changing one changes nothing
    the user is credited by. */
bool isViewState (const juce::Identifier& property);

/** The answers a tree holds, in a form that compares: every node's type and every property
    but view state (see isViewState) with its text, in tree order. Equal forms hold the same
    answers; a value gives the same form whether it is stored as a boolean or number or as its
    text ("1", as a restore leaves it), while "Yes" and true differ. A credit with nothing
    entered (every property but its identity and view state empty, in every node below it) is
    left out: it holds no answer yet. */
juce::MemoryBlock answersOf (const juce::ValueTree& tree);

/** The tree as XML for the host project, in the layout of juce::AudioProcessor::copyXmlToBinary
    (a magic number, the text's length, createXml's text with its XML declaration on one line,
    a terminating zero), written in one pass over the tree. */
juce::MemoryBlock chunkOf (const juce::ValueTree& tree);

/** The tree as XML for the host project. A node type or property name that is not a valid XML
    name (an imported session type such as "Mixing/Mastering", or "2nd") is written in an
    escaped form, "_xHHHH_" per offending character, so that one such name cannot make the whole
    stored project unreadable. Valid names are written as they are. */
std::unique_ptr<juce::XmlElement> createXml (const juce::ValueTree& tree);

/** The tree stored by createXml: element names become types and attributes text properties,
    with the escaped names decoded. */
juce::ValueTree fromXml (const juce::XmlElement& xml);

/** The XML of a chunk as juce::AudioProcessor::copyXmlToBinary lays it out (a magic number,
    the text's length, the UTF-8 text), read by the safe XML reader: nullptr for a chunk that is
    too short, carries another magic number or an empty length, or whose text is not
    well-formed XML within the reader's limits (size, nesting, no DOCTYPE or processing
    instructions inside elements). A host hands over whatever its project file holds. */
std::unique_ptr<juce::XmlElement> xmlFromChunk (const void* data, int sizeInBytes);

/** The tree a chunk holds (as fromXml gives it), or why it is refused: besides what the reader
    refuses, a chunk whose root lacks one of the state's five groups, and one that holds more
    than the limits allow. */
struct ChunkReading
{
    juce::ValueTree state;
    juce::String whyNot;
};

ChunkReading readChunk (const void* data, int sizeInBytes);

/** More than any real project holds, and more than the screens can show in a moment: credits,
    union sessions, characters of lyrics, and entries of any other list (studios, publishers,
    a credit's roles). */
constexpr int maxCredits = 5000;
constexpr int maxUnionSessions = 1000;
constexpr int maxLyricsLength = 100000;
constexpr int maxEntriesPerList = 10000;

/** Why the tree, stored and restored, would be refused (a limit it exceeds, worded as
    readChunk words it), or "" when it would be taken: for a project made elsewhere (an import)
    before it replaces the one on screen. */
juce::String whyNotStorable (const juce::ValueTree& root);

/** More attributes on one element than any project holds (the longest lists, a credit's roles
    and a studio's session types, hold a few dozen). */
constexpr size_t maxAttributesPerElement = 1000;

/** The escaped form of a name (the name itself when it is a valid XML name holding no
    "_xHHHH_" sequence) and its inverse. */
juce::String encodeXmlName (const juce::String& name);
juce::String decodeXmlName (const juce::String& name);
} // namespace pluginState
