#pragma once

namespace brvn::rin1p1::helpers
{
/** How one of a participant's roles goes into a RIN 1.1 file. */
struct FileRole
{
    enum class Kind
    {
        musicalWork, ///< songwriter or publisher role: a Role of the MusicalWork's Contributor
        role, ///< a Role of the SoundRecording's Contributor
        instrument, ///< an InstrumentType of the SoundRecording's Contributor
        notWritten ///< no text: no element carries it
    };

    juce::String category, detail, studioName, studioRole; ///< as stored in the role's node
    RinParticipantRole entry; ///< the catalogue's row; empty for a user-defined role
    Kind kind;

    /** A text neither the catalogue nor the standard's list for its element knows: written as
        the standard's "UserDefined" with the text in UserDefinedValue, an InstrumentType for an
        instrument category, else a Role (of the musical work where the role was read from
        one). */
    bool userDefined = false;

    /** What the element holds: the catalogue's token, a token of the standard's list the
        catalogue lacks (the detail itself), or "UserDefined". */
    juce::String token;
};

/** The participant's roles in the order the file lists them: musical-work roles, then the
    recording's Role elements, then its InstrumentType elements, then the roles no element
    carries; a reader rebuilds them in this order. The party's private "studios" list is
    written in this order too, so every studio reference comes back on its own role. Within
    each group the participant's own order is kept; the private "role_order" list gives the
    reader the participant's order back once every role is read. */
juce::Array<FileRole> getRolesInFileOrder (const juce::ValueTree& roleList);

/** Writes the role's Role or InstrumentType element: its token, or for a role outside the
    catalogue and the standard's list the standard's "UserDefined", with its text in
    UserDefinedValue and the program's party identifier as the namespace that defines it. */
void writeRoleElement (XmlTextWriter& xml, const char* tagName, const FileRole& fileRole);

/** Texts hashed and compared by their UTF-8 bytes, which is quicker than juce::String's own
    hash and comparison (both walk the text character by character) and finds the same keys. */
struct Utf8Hash
{
    size_t operator() (const juce::String& text) const noexcept
    {
        // getNumBytesAsUTF8 counts character by character; strlen does not need to.
        const auto* bytes = text.toRawUTF8();
        return std::hash<std::string_view>() (std::string_view (bytes, std::strlen (bytes)));
    }
};

struct Utf8Equal
{
    bool operator() (const juce::String& a, const juce::String& b) const noexcept
    {
        return std::strcmp (a.toRawUTF8(), b.toRawUTF8()) == 0;
    }
};

/** A hash map keyed by texts. */
template <typename Value>
using TextMap = std::unordered_map<juce::String, Value, Utf8Hash, Utf8Equal>;

/** Hash maps keyed by two texts (a name and a role, say), hashed and compared as TextMap's keys. */
using TextPair = std::pair<juce::String, juce::String>;

struct TextPairHash
{
    size_t operator() (const TextPair& pair) const noexcept
    {
        const Utf8Hash hash;
        return hash (pair.first) * 1000003u ^ hash (pair.second);
    }
};

struct TextPairEqual
{
    bool operator() (const TextPair& a, const TextPair& b) const noexcept
    {
        const Utf8Equal equal;
        return equal (a.first, b.first) && equal (a.second, b.second);
    }
};

template <typename Value>
using TextPairMap = std::unordered_map<TextPair, Value, TextPairHash, TextPairEqual>;

/** What the writer prepares once per document: the participants in writing order (by order
    index), their roles in file order, and the look-ups between them. */
class DocumentToWrite
{
public:
    /** Stores every non-studio participant's party reference (P-00003 ...) in its reference_id,
        through the document's undo manager, as the file names them. */
    explicit DocumentToWrite (const Rin& rin);

    struct Entry
    {
        juce::String operator[] (const juce::Identifier& property) const { return node[property].toString(); }
        bool flag (const juce::Identifier& property) const { return (bool) node[property]; }

        juce::ValueTree node, roles, publishers;
        juce::Array<FileRole> fileRoles;
        bool isStudio = false, isOrganization = false;
    };

    std::vector<Entry> participants;

    /** The first participant whose order index has this leading integer, or nullptr. */
    const Entry* findByOrderIndex (juce::int64 orderIndex) const;

    /** For one of a studio's sessions: the party references of the other participants with a
        role made at it (at a studio of its name, in that session type), each once, in writing
        order. Sessions of one type at one studio share the list: the document keeps no more. */
    const juce::StringArray& getSessionContributors (size_t studioIndex, const juce::String& sessionType) const;

private:
    std::unordered_map<juce::int64, size_t> byOrderIndex;
    std::unordered_map<size_t, TextMap<juce::StringArray>> contributorsByStudio;
};

/** Writes a property of a node that is not in a document yet: nothing can listen to it, and
    setProperty would compare the values and look for listeners every time. */
void writeInPlace (juce::ValueTree& node, const juce::Identifier& property, juce::var value);

/** A participant being read: its node (a default "PARTICIPANT") and its two list nodes, found
    once. The readers write the nodes directly: a Participant view binds some thirty cached
    values and listeners, which costs more than reading the party does. */
struct ParticipantNode
{
    ParticipantNode();
    explicit ParticipantNode (juce::ValueTree participantNode);

    juce::String operator[] (const juce::Identifier& property) const { return node[property].toString(); }
    /** Writes the property of the node being read, in place: the node is in no document yet. */
    void set (const juce::Identifier& property, juce::var value);

    /** The same for a text property nothing has written since the node was made, which holds
        the default's empty text: an empty text is not written, as it would change nothing. */
    void setUnwritten (const juce::Identifier& property, juce::String text);

    bool isStudio() const;

    /** Appends a default role with these texts and gives its node. */
    juce::ValueTree addRole (const juce::String& category, const juce::String& detail);

    /** The first role's "STUDIO_REF" (every default role has one). */
    static juce::ValueTree studioRefOf (const juce::ValueTree& role);

    /** The party's IsOrganization, read when first asked (most parties never are): the model
        knows an organisation only by its roles. False without a party. */
    bool isOrganization() const;

    /** Whether the party has an IsOrganization at all. */
    bool statesKind() const;

    juce::ValueTree node, roles, publishers;

    /** The Party element read, while the document is. */
    safeXml::Element party;

private:
    // The party's IsOrganization once read: 0 none, 1 false, 2 true (-1 not read yet).
    mutable int organization = -1;
    int statedKind() const;
};

/** A party's standard identifiers (ISNI, IPI name number, IPN, DPID, CISAC society id), each
    the first text of that tag in its PartyIds as identifiersOf lists them. */
void readPartyIdentifiers (const std::vector<safeXml::Element>& partyIds, ParticipantNode& participant);

/** A new default "PUBLISHER_REF" node. */
juce::ValueTree createDefaultPublisherRef();

/** Marks, while a file is read, a publisher reference whose affiliation named the publisher by
    its CompanyName rather than by a party: its name is that company name. */
inline const juce::Identifier namedByCompany { "named_by_company" };

/** Once every party is read and numbered: each publisher named by company name only (the mark
    is removed) links by name as any other; where no participant has that name, one publisher
    participant per name is added at the end of the list, so the share has a publisher to go
    to and is written back. */
void addPublishersNamedByCompany (std::vector<ParticipantNode>& participants);

/** The participants read so far by their reference_id (the first of a repeated reference). */
using ReferenceIndex = TextMap<size_t>;
ReferenceIndex indexByReference (const std::vector<ParticipantNode>& participants);

/** A party the sound recording lists no Contributor for is no recording contributor (a label, a
    publisher, a writer of another program's file): it is marked not_in_recording, neither
    credit flag stands for it, and while it has no recording role the writer lists it in the
    party list and the musical work only. This program's files list every party. listed: by the
    participants' places, those a Contributor names (as the contributor step gives them). */
void markPartiesNotInRecording (const std::vector<bool>& listed, std::vector<ParticipantNode>& participants);

/** Stores a catalogue role into the participant's role at the index, or appends a new role when
    the participant has no role there. */
void setParticipantRoleAtIndex (ParticipantNode& participant, const RinParticipantRole& role, int index);

/** The catalogue's look-ups by text through hash maps built once: the same rows as
    rin1p1::roles::getRoleWithUserFacingValue / getRoleWithRinFacingValue (and the RIN 1.0
    table's getRoleForRinValue), which scan the catalogue on every call. The rows live as long
    as the program; an empty row stands for none. */
const RinParticipantRole& findRoleWithUserFacingValue (const juce::String& userFacingValue,
                                                       const juce::String& category);
const RinParticipantRole& findRoleWithRinFacingValue (const juce::String& rinFacingValue, const juce::String& category);
const RinParticipantRole& findRin1p0RoleForRinValue (const juce::String& rinValue, const juce::String& category);

/** The elements a participant's roles are read from. */
enum class RoleElement
{
    musicalWorkRole, ///< a Role of the MusicalWork's Contributor
    recordingRole, ///< a Role of the SoundRecording's Contributor
    instrument ///< an InstrumentType of the SoundRecording's Contributor
};

/** The role a Role or InstrumentType element names: a token of the catalogue gives its row;
    anything else keeps the element's own text, the UserDefinedValue of a "UserDefined" or the
    token itself (blanks around it dropped), as the detail of the category such an element
    implies (unlistedInstrumentCategory for an InstrumentType, else organizationCategory for the
    participant of an organisation's party and unlistedRoleCategory for any other). An element with no text gives
    an empty role. */
RinParticipantRole getRoleFromElement (safeXml::Element element,
                                       const juce::String& token,
                                       RoleElement kind,
                                       const ParticipantNode& participant);

/** Stores the role getRoleFromElement gives into the participant's role at the index (or
    appends one), as setParticipantRoleAtIndex does. An empty role keeps its place. */
void setParticipantRoleFromElement (ParticipantNode& participant,
                                    safeXml::Element element,
                                    const juce::String& token,
                                    RoleElement kind,
                                    int index);

/** Stores a role read from an element of that kind into the participant's role at the index
    (or appends one), marking a role read from the other list than its kind's, as
    setParticipantRoleFromElement does with the role getRoleFromElement gives. */
void setParticipantRole (ParticipantNode& participant, const RinParticipantRole& role, RoleElement kind, int index);

/** How a version of the standard names a contributor's elements, and how its role tokens are
    read. RIN 1.0 says what RIN 1.1 says in other words, so that another program's RIN 1.0 file
    is read by the RIN 1.1 reader's steps with these. */
struct ContributorElements
{
    const char* contributor; ///< "Contributor"; RIN 1.0 "ContributorReference"
    const char* recordingReference; ///< "ContributorPartyReference"; "SoundRecordingContributorReference"
    const char* featured; ///< "HasMadeFeaturedContribution"; "IsFeaturedArtist"
    const char* venueName; ///< a Session's "Venue/VenueName"; "VenueName"

    /** The role a Role or InstrumentType element names (RIN 1.1: getRoleFromElement). */
    std::function<RinParticipantRole (safeXml::Element, const juce::String&, RoleElement, const ParticipantNode&)>
        roleOf;

    /** The Studio role text of a Session element (RIN 1.1: sessionListHelpers::getSessionDetail). */
    std::function<juce::String (safeXml::Element)> sessionDetail;
};

/** RIN 1.1's names and readings. */
const ContributorElements& getRin1p1ContributorElements();

/** Once every role is read: a party that said it is an organisation and holds no role of the
    organisation or studio category gets one with no text, in the place of a role the file
    carried with no text, or as its only role when it has none; others stay as read. */
void keepOrganizationKind (std::vector<ParticipantNode>& participants);

/** The distinct categories of the roles, sorted, one a line: the roles a party's stated kind
    was read with. */
juce::String getRoleCategories (const juce::ValueTree& roleList);

/** Whether the participant's party says it is an organisation: the kind its file stated while
    its roles are of the categories they were then (the user has not given it a role of another
    category since), else whether a role is of the organisation or studio category. */
bool writesAsOrganization (const juce::ValueTree& participantNode, const juce::ValueTree& roleList);

/** Once every role is read: a party whose IsOrganization says another kind than its roles do
    (a band with a group's role, a person with a company's) keeps the file's answer and its
    roles' categories, so that it is written back as the file gave it. Parties that agree, as
    every party of this program's own files does, are left as they are. */
void keepStatedKind (std::vector<ParticipantNode>& participants);

/** When no participant has an order index (another program's file), gives each its place in
    the list (1, 2, ...) as the editor numbers its list, so that references to studios and
    publishers have a place to name. */
void numberWhenUnnumbered (std::vector<ParticipantNode>& participants);

/** Sorts by the leading integer of the order index; equal indexes keep their list order. */
void sortByOrderIndex (std::vector<ParticipantNode>& participants);

/** Appends the participants' nodes to the document's participant list; true when a role among
    them has a detail the catalogue no longer offers (roleConverter::hasBeenRemoved), which the
    readers tell without walking the document again. */
bool addToDocument (Rin& rin, const std::vector<ParticipantNode>& participants);

/** The TerritoryCode for a country name: "Worldwide" for no name, the country's code, or ""
    when the table has no such name. */
juce::String getTerritoryCode (const juce::String& countryName);

/** The duration as xs:duration ("PT" h "H" m "M" s "S", each part two digits or more), from
    "h:m:s" (fraction of seconds dropped, an empty part written as 00); "" when the text is not
    three parts of digits or nothing. */
juce::String durationToXml (const juce::String& duration);

/** "hh:mm:ss" from any xs:duration with days, hours, minutes and seconds (days count as 24
    hours, a fraction of seconds is dropped, parts are not carried over); "" for anything else,
    including negative durations and ones with years or months. */
juce::String durationFromXml (const juce::String& xmlDuration);

/** True for any xs:duration, negative ones and ones with years or months included. */
bool isXsDuration (const juce::String& text);
} // namespace brvn::rin1p1::helpers
