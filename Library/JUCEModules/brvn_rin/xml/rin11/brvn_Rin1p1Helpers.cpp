/*
 * Carries participants, their roles and durations between the editor's value trees and RIN XML.
 * For writing, DocumentToWrite sorts the participants, gives them party references, has
 * getRolesInFileOrder decide how each role is written, and works out who contributed to each
 * studio session. For reading, a ParticipantNode gathers one party in a tree; tokens become roles
 * through tables built on first use, and passes over the whole vector then add, mark, number or
 * sort the parties before addToDocument hands their trees to the document. What reading stores on
 * a role or party, such as its source list or stated kind, is what writing looks at again.
 */
namespace brvn::rin1p1::helpers
{
namespace
{
// The categories whose rows are mostly instruments ("Voice" and "Music Group" among them): a
// role of the user's own there is an InstrumentType, any other a Role.
bool isInstrumentCategory (const juce::String& category)
{
    // Counted once, on the first call, as the catalogue is the same for every later one. A
    // category the catalogue does not have is never in the set, so it counts as no instrument
    // category.
    static const auto instrumentCategories = []
    {
        // Each InstrumentType row adds one and each other row takes one away: three instruments
        // and two other rows leave 1, which is an instrument category, while two and two leave 0,
        // which is not.
        std::unordered_map<juce::String, int> balance;

        for (const auto& row : roles::getAllRoles())
            balance[row.category] += row.roleType == "InstrumentType" ? 1 : -1;

        std::set<juce::String> result;

        for (const auto& [name, count] : balance)
            if (count > 0)
                result.insert (name);

        return result;
    }();

    return instrumentCategories.count (category) > 0;
}
} // namespace

juce::Array<FileRole> getRolesInFileOrder (const juce::ValueTree& roleList)
{
    // Each role is looked up once; the groups are then taken in order, moved rather than copied.
    std::vector<FileRole> roles;
    roles.reserve ((size_t) roleList.getNumChildren());
    // One counter per FileRole::Kind, indexed by the enum's value. A further kind needs this size
    // and the bound of the loop at the end raised together, or the count is written past the array
    // and the group is never output.
    int numInGroup[4] = {};

    for (const auto& roleNode : roleList)
    {
        const auto studioRef = roleNode.getChildWithName (StudioRefIds::STUDIO_REF);
        // Starts as notWritten: a role with no detail gets no entry, takes neither branch below
        // and keeps that kind. It still lands in the result, so a caller has to look at the kind
        // before writing it.
        FileRole fileRole { roleNode[RoleIds::category].toString(),
                            roleNode[RoleIds::detail].toString(),
                            studioRef[StudioRefIds::name].toString(),
                            studioRef[StudioRefIds::role].toString(),
                            {},
                            FileRole::Kind::notWritten,
                            false,
                            {} };

        if (fileRole.detail.isNotEmpty())
            fileRole.entry = findRoleWithUserFacingValue (fileRole.detail, fileRole.category);

        // Set only on a role another program's file named in the other Contributor list.
        const auto readFrom = roleNode[RoleIds::rin_list].toString();

        if (fileRole.entry.rinFacingValue.isNotEmpty())
        {
            // A catalogued role is written by its token, and its row type picks the kind. The
            // source list matters for one case only: a musical-work role marked as read from the
            // recording's list falls through to Kind::role, so that it goes back where it came
            // from.
            const auto& type = fileRole.entry.roleType;
            fileRole.token = fileRole.entry.rinFacingValue;

            // Every musical-work token is a sound recording's too.
            if ((type == "CreativeMusicalWorkContributorRole" || type == "BusinessMusicalWorkContributorRole")
                && readFrom != RoleIds::rinListRecording)
                fileRole.kind = FileRole::Kind::musicalWork;
            else if (type == "InstrumentType")
                fileRole.kind = FileRole::Kind::instrument;
            else
                fileRole.kind = FileRole::Kind::role;
        }
        else if (fileRole.detail.isNotEmpty())
        {
            using roles::StandardRoleList;
            const auto& detail = fileRole.detail;

            // The category is tested first, so a mark for the musical-work list cannot turn a
            // user's instrument into a musical-work role. Without a mark, only a detail that is
            // itself a standard musical-work token goes to that list.
            if (isInstrumentCategory (fileRole.category))
                fileRole.kind = FileRole::Kind::instrument;
            else if (readFrom == RoleIds::rinListMusicalWork
                     || (readFrom != RoleIds::rinListRecording
                         && roles::isUncataloguedStandardToken (detail, StandardRoleList::musicalWork)))
                fileRole.kind = FileRole::Kind::musicalWork;
            else
                fileRole.kind = FileRole::Kind::role;

            // The chosen kind decides against which standard list the detail is checked. A token
            // of that list is written as it stands; any other text is user defined, and the detail
            // then travels in an attribute, as writeRoleElement does it.
            const auto list = fileRole.kind == FileRole::Kind::instrument    ? StandardRoleList::instrument
                              : fileRole.kind == FileRole::Kind::musicalWork ? StandardRoleList::musicalWork
                                                                             : StandardRoleList::recording;
            fileRole.userDefined = ! roles::isUncataloguedStandardToken (detail, list);
            fileRole.token = fileRole.userDefined ? rinXml::userDefinedRole : detail;
        }

        ++numInGroup[(int) fileRole.kind];
        roles.push_back (std::move (fileRole));
    }

    // The groups come out in the order of the enum's values, and roles of one kind keep the order
    // of the role list. Each role has one kind, and moving it leaves that enum value readable, so
    // a later pass does not take it a second time.
    juce::Array<FileRole> result;
    result.ensureStorageAllocated ((int) roles.size());

    for (int group = 0; group < 4; ++group)
        if (numInGroup[group] > 0)
            for (auto& fileRole : roles)
                if ((int) fileRole.kind == group)
                    result.add (std::move (fileRole));

    return result;
}

// A user-defined role takes its text from detail, not from token: the element's content is the
// fixed user-defined word, and the user's own words stand in the attribute beside the namespace
// they belong to.
void writeRoleElement (XmlTextWriter& xml, const char* tagName, const FileRole& fileRole)
{
    if (! fileRole.userDefined)
    {
        xml.textElement (tagName, fileRole.token);
        return;
    }

    xml.open (tagName)
        .attribute ("Namespace", programPartyId)
        .attribute (rinXml::userDefinedValueAttribute, fileRole.detail)
        .text (rinXml::userDefinedRole)
        .close();
}

// Although rin is const, this changes the document: the trees are shared handles, and a party
// reference that differs is set on the participant's own node, through the list's undo manager.
DocumentToWrite::DocumentToWrite (const Rin& rin)
{
    namespace ids = ParticipantIds;
    const auto& list = rin.participantList.tree;
    // Order number and position in the list. The stable sort leaves equal numbers in list order:
    // order indexes 2, 1, 1 at positions 0, 1, 2 are visited as positions 1, 2, 0.
    std::vector<std::pair<juce::int64, int>> keys;
    keys.reserve ((size_t) list.getNumChildren());

    for (int i = 0; i < list.getNumChildren(); ++i)
        keys.emplace_back (valueTreeHelpers::leadingInteger (list.getChild (i)[ids::order_index].toString()), i);

    std::stable_sort (keys.begin(), keys.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });
    participants.reserve (keys.size());
    // Party references count on from here in sorted order. Studios use up no number, so with
    // participant, studio, participant the two participants get 3 and 4.
    int number = 3;

    // The studios' names with the roles made at a studio of that name: (session type, party).
    TextMap<std::vector<std::pair<juce::String, size_t>>> rolesAtStudio;

    for (const auto& key : keys)
    {
        Entry entry;
        entry.node = list.getChild (key.second);
        entry.roles = entry.node.getChildWithName (ids::ROLE_LIST);
        entry.publishers = entry.node.getChildWithName (ids::PUBLISHER_REF_LIST);
        entry.isStudio = entry.roles.getChildWithProperty (RoleIds::category, rinXml::studioCategory).isValid();
        // A studio is written as an organisation whatever else its node says; only for the others
        // are the stated kind and the roles asked.
        entry.isOrganization = entry.isStudio || writesAsOrganization (entry.node, entry.roles);
        entry.fileRoles = getRolesInFileOrder (entry.roles);

        if (! entry.isStudio)
        {
            // As the record would write it: only when different or missing.
            const auto reference = partyListHelpers::makePartyReference (number++);

            if (! entry.node.hasProperty (ids::reference_id) || entry[ids::reference_id] != reference)
                entry.node.setProperty (ids::reference_id, reference, rin.participantList.undoManager);

            for (const auto& role : entry.roles)
            {
                const auto studioRef = role.getChildWithName (StudioRefIds::STUDIO_REF);
                // The entry is pushed only at the end of the loop body, so the current size is the
                // position this participant will have. A role without a studio reference gives an
                // invalid tree here and is filed under the empty name.
                rolesAtStudio[studioRef[StudioRefIds::name].toString()].emplace_back (
                    studioRef[StudioRefIds::role].toString(), participants.size());
            }
        }

        // Has to come before the push_back below, for the same reason: the size is still this
        // entry's own index.
        byOrderIndex.emplace (key.first, participants.size());
        participants.push_back (std::move (entry));
    }

    // Each session lists the roles made at its studio in its own session type: a guitarist at
    // the tracking session is not in the vocal session at the same studio.
    for (size_t i = 0; i < participants.size(); ++i)
    {
        // This needs its own pass after the first one: a studio can be sorted ahead of the people
        // who worked there, and their references are settled only once every participant has been
        // visited.
        if (! participants[i].isStudio)
            continue;

        const auto found = rolesAtStudio.find (participants[i][ids::name]);

        if (found == rolesAtStudio.end())
            continue;

        // Keyed by the studio's index in participants, which is the studioIndex
        // getSessionContributors expects. Changing the order of participants after this would make
        // these keys, and those of byOrderIndex, point to the wrong entries.
        auto& bySessionType = contributorsByStudio[i];

        for (const auto& role : participants[i].roles)
        {
            const auto sessionType = role[RoleIds::detail].toString();

            // On a studio's own studio-category roles, the detail is the session type. A type that
            // the studio has twice is worked out once, from its first role.
            if (role[RoleIds::category].toString() != rinXml::studioCategory || bySessionType.count (sessionType) > 0)
                continue;

            auto& contributors = bySessionType[sessionType];

            // Each participant once, however many of its roles were made in the session.
            std::unordered_set<size_t> listed;

            // A participant with two guitar roles in the same session appears twice in
            // found->second, but insert succeeds only the first time, so its reference is added
            // once. The references follow the sorted order of the participants.
            for (const auto& [roleSessionType, participant] : found->second)
                if (roleSessionType == sessionType && listed.insert (participant).second)
                    contributors.add (participants[participant][ids::reference_id]);
        }
    }
}

// Gives null when no participant has that number. The pointer leads into participants, so it is
// good only as long as this object lives and the vector is not changed.
const DocumentToWrite::Entry* DocumentToWrite::findByOrderIndex (juce::int64 orderIndex) const
{
    const auto found = byOrderIndex.find (orderIndex);
    return found != byOrderIndex.end() ? &participants[found->second] : nullptr;
}

const juce::StringArray& DocumentToWrite::getSessionContributors (size_t studioIndex,
                                                                  const juce::String& sessionType) const
{
    // The function returns a reference, so the empty answer must outlive the call as well; hence a
    // static one.
    static const juce::StringArray none;
    const auto studio = contributorsByStudio.find (studioIndex);

    if (studio == contributorsByStudio.end())
        return none;

    const auto found = studio->second.find (sessionType);
    return found != studio->second.end() ? found->second : none;
}

namespace
{
// Copies of one default node each: building a default node property by property costs a
// dozen allocations, a copy one per node. The originals are only ever read.
juce::ValueTree copyOfDefault (const juce::ValueTree& original) { return original.createCopy(); }

// Callers must copy this node before changing it: a ValueTree is a handle, and a change through
// any handle would show in every participant created afterwards.
const juce::ValueTree& defaultParticipant()
{
    static const juce::ValueTree node = Participant::createDefault (false);
    return node;
}

const juce::ValueTree& defaultRole()
{
    static const juce::ValueTree node = ParticipantRole::createDefault();
    return node;
}

} // namespace

// Assigning to the existing value goes past setProperty, so no listener is told and nothing can be
// undone. That suits nodes still being read from a file; a node the editor already shows needs
// setProperty.
void writeInPlace (juce::ValueTree& node, const juce::Identifier& property, juce::var value)
{
    // The pointer is into the node's own property list, which only the reader holds.
    if (auto* existing = const_cast<juce::var*> (node.getPropertyPointer (property)))
        *existing = std::move (value);
    else
        node.setProperty (property, value, nullptr);
}

// An identifier the party does not carry gives empty text and leaves the property as the node has
// it, so the defaults stay in place.
void readPartyIdentifiers (const std::vector<safeXml::Element>& partyIds, ParticipantNode& participant)
{
    namespace ids = ParticipantIds;
    participant.setUnwritten (ids::isni, rinXml::identifierText (partyIds, "ISNI"));
    participant.setUnwritten (ids::ipi_cae, rinXml::identifierText (partyIds, "IpiNameNumber"));
    participant.setUnwritten (ids::ipn, rinXml::identifierText (partyIds, "IPN"));

    for (const auto& [tag, property] : { std::pair<const char*, const juce::Identifier*> { "DPID", &ids::dpid },
                                         { "CisacSocietyId", &ids::cisac_society_id } })
        if (const auto text = rinXml::identifierText (partyIds, tag); text.isNotEmpty())
            participant.set (*property, text);
}

// Each call gives a node of its own, which the caller can fill in and append to a list without
// touching the shared default.
juce::ValueTree createDefaultPublisherRef()
{
    static const juce::ValueTree node = ParticipantPublisherRef::createDefault();
    return copyOfDefault (node);
}

// roles and publishers are handles to children of node, so node has to be initialised before them.
// They are taken by position, 0 and 1, and only the assertion, which release builds leave out,
// notices if the default's order changes.
ParticipantNode::ParticipantNode()
    : node (copyOfDefault (defaultParticipant())), roles (node.getChild (0)), publishers (node.getChild (1))
{
    // The default's two lists, in the order it has them.
    jassert (roles.hasType (ParticipantIds::ROLE_LIST) && publishers.hasType (ParticipantIds::PUBLISHER_REF_LIST));
}

// Wraps an existing node instead of a default one. The handle shares its data, so whatever is set
// here changes the caller's tree; node again has to be initialised before the two lists taken from
// it.
ParticipantNode::ParticipantNode (juce::ValueTree participantNode)
    : node (std::move (participantNode)),
      roles (valueTreeHelpers::getOrAppendChildWithType (node, ParticipantIds::ROLE_LIST, nullptr)),
      publishers (valueTreeHelpers::getOrAppendChildWithType (node, ParticipantIds::PUBLISHER_REF_LIST, nullptr))
{
}

void ParticipantNode::set (const juce::Identifier& property, juce::var value)
{
    writeInPlace (node, property, std::move (value));
}

// Empty text leaves the property alone, whereas set would overwrite it with an empty value. Use
// set where blanking a property is the intention.
void ParticipantNode::setUnwritten (const juce::Identifier& property, juce::String text)
{
    if (text.isNotEmpty())
        writeInPlace (node, property, std::move (text));
}

// Read from the party's XML once and kept in organization: negative is not read yet, 0 is no
// usable statement, 1 is stated not to be an organisation, 2 is stated to be one. The party must
// be in place before the first call, since the answer is not worked out again.
int ParticipantNode::statedKind() const
{
    if (organization < 0)
    {
        const auto stated = rinXml::xsBoolean (rinXml::firstChild (party, "IsOrganization"));
        organization = stated.has_value() ? (*stated ? 2 : 1) : 0;
    }

    return organization;
}

bool ParticipantNode::isOrganization() const { return statedKind() == 2; }

// Differs from isOrganization for a party that says it is no organisation: its kind is stated (1),
// yet isOrganization is false. A party that says nothing gives false for both.
bool ParticipantNode::statesKind() const { return statedKind() > 0; }

bool ParticipantNode::isStudio() const
{
    return roles.getChildWithProperty (RoleIds::category, rinXml::studioCategory).isValid();
}

// Appends at the end of the list, which setParticipantRole relies on to find the new role again.
// The returned handle is the appended node itself, so changes to it reach the participant.
juce::ValueTree ParticipantNode::addRole (const juce::String& category, const juce::String& detail)
{
    auto role = copyOfDefault (defaultRole());
    writeInPlace (role, RoleIds::category, category);
    writeInPlace (role, RoleIds::detail, detail);
    roles.appendChild (role, nullptr);
    return role;
}

juce::ValueTree ParticipantNode::studioRefOf (const juce::ValueTree& role)
{
    return role.getChildWithName (StudioRefIds::STUDIO_REF);
}

// Maps a reference to a position in this very vector. Sorting the participants makes the positions
// stale, so build the index after sortByOrderIndex or finish using it before; appending
// participants leaves the existing positions right.
ReferenceIndex indexByReference (const std::vector<ParticipantNode>& participants)
{
    ReferenceIndex index;
    index.reserve (participants.size());

    for (size_t i = 0; i < participants.size(); ++i)
        index.emplace (participants[i][ParticipantIds::reference_id], i);

    return index;
}

// Overwrites the role at index if there is one, keeping its other properties and children, and
// appends otherwise. Index 5 in a list of two roles therefore makes a third role, not a sixth, and
// a negative index appends too.
void setParticipantRoleAtIndex (ParticipantNode& participant, const RinParticipantRole& role, int index)
{
    auto roleNode = participant.roles.getChild (index);

    if (index >= 0 && roleNode.isValid())
    {
        // As the role record would: written only when different or missing.
        for (const auto& [property, value] :
             { std::pair<juce::Identifier, juce::String> { RoleIds::category, role.category },
               std::pair<juce::Identifier, juce::String> { RoleIds::detail, role.userFacingValue } })
            if (! roleNode.hasProperty (property) || roleNode[property].toString() != value)
                roleNode.setProperty (property, value, nullptr);

        return;
    }

    participant.addRole (role.category, role.userFacingValue);
}

namespace
{
// The shared answer for "not found". Its rinFacingValue is empty, and that is what callers test,
// since the look-ups return references and have no null.
const RinParticipantRole& noRole()
{
    static const RinParticipantRole none;
    return none;
}

// Rows of the catalogues by a text; the rows live in the catalogues' static tables.
using RowsByText = TextMap<const RinParticipantRole*>;

// One field of a role table by its text, over the whole table and per category, each keeping
// the first row with that text as the linear look-ups do.
class RoleLookUp
{
public:
    using ListForCategory = const juce::Array<RinParticipantRole>& (*) (const juce::String&);

    RoleLookUp (const juce::Array<RinParticipantRole>& all,
                ListForCategory listForCategory,
                juce::String RinParticipantRole::*field)
    {
        // The known categories first, then any other a row names, each once.
        juce::StringArray categories (roles::getRoleCategoryNames());
        // Filled with the known names beforehand, so that insert reports only a category met for
        // the first time in a row. Without this step, rows of a catalogue with categories beyond
        // the known names would have no table of their own.
        std::unordered_set<juce::String, Utf8Hash, Utf8Equal> seen (categories.begin(), categories.end());

        for (const auto& row : all)
        {
            inAll.emplace (row.*field, &row);

            if (seen.insert (row.category).second)
                categories.add (row.category);
        }

        for (const auto& category : categories)
        {
            auto& table = byCategory[category];

            // The tables point to the rows, not to copies, so listForCategory has to return a
            // reference to an array that stays alive and unchanged; with a temporary array these
            // pointers would dangle.
            for (const auto& row : listForCategory (category))
                table.emplace (row.*field, &row);
        }
    }

    // An empty category searches the whole table. A category without a table finds nothing, rather
    // than falling back to the whole table, so a role is not matched to a row of some other
    // category.
    const RinParticipantRole& find (const juce::String& value, const juce::String& category) const
    {
        const RowsByText* table = &inAll;

        if (category.isNotEmpty())
        {
            const auto found = byCategory.find (category);

            if (found == byCategory.end())
                return noRole();

            table = &found->second;
        }

        const auto row = table->find (value);
        return row != table->end() ? *row->second : noRole();
    }

private:
    RowsByText inAll;
    TextMap<RowsByText> byCategory;
};
} // namespace

// The tables are built on the first call and kept for the program's life. Each of these three
// functions has its own, as they differ in the catalogue or in the field looked up.
const RinParticipantRole& findRoleWithUserFacingValue (const juce::String& userFacingValue,
                                                       const juce::String& category)
{
    static const RoleLookUp lookUp (
        roles::getAllRoles(), roles::getRolesForCategory, &RinParticipantRole::userFacingValue);
    return lookUp.find (userFacingValue, category);
}

const RinParticipantRole& findRoleWithRinFacingValue (const juce::String& rinFacingValue, const juce::String& category)
{
    static const RoleLookUp lookUp (
        roles::getAllRoles(), roles::getRolesForCategory, &RinParticipantRole::rinFacingValue);
    return lookUp.find (rinFacingValue, category);
}

// Looks in the RIN 1.0 catalogue. The category names RoleLookUp starts from are those of the roles
// namespace used here, so any the older rows add are picked up from the rows.
const RinParticipantRole& findRin1p0RoleForRinValue (const juce::String& rinValue, const juce::String& category)
{
    static const RoleLookUp lookUp (
        rin1p0::roles::getAllRoles(), rin1p0::roles::helpers::getRolesForCategory, &RinParticipantRole::rinFacingValue);
    return lookUp.find (rinValue, category);
}

const RinParticipantRole& findRoleForToken (const juce::String& token, bool isInstrumentElement)
{
    if (token.isEmpty())
        return noRole();

    // The first row of the element's kind with that token, else the first of any kind.
    static const auto byKind = []
    {
        // Split by kind because one token can stand in both an instrument row and another row; a
        // single table would return whichever comes first in the catalogue, whatever the element
        // was.
        RowsByText instruments, others;

        for (const auto& row : roles::getAllRoles())
            (row.roleType == "InstrumentType" ? instruments : others).emplace (row.rinFacingValue, &row);

        return std::make_pair (std::move (instruments), std::move (others));
    }();

    const auto& table = isInstrumentElement ? byKind.first : byKind.second;

    if (const auto found = table.find (token); found != table.end())
        return *found->second;

    // Reached when the element's own kind has no such token, for example an instrument's token in
    // a role element. The row found then keeps its own type, which can differ from the element's.
    return findRoleWithRinFacingValue (token, {});
}

// Tries the token as it stands, then without surrounding blanks, and only then builds a role from
// the text. A built role has no rinFacingValue, which is how setParticipantRole tells it from a
// catalogued one; with no text at all the role comes back empty.
RinParticipantRole getRoleFromElement (safeXml::Element element,
                                       const juce::String& token,
                                       RoleElement kind,
                                       const ParticipantNode& participant)
{
    const bool isInstrument = kind == RoleElement::instrument;

    if (const auto& known = findRoleForToken (token, isInstrument); known.rinFacingValue.isNotEmpty())
        return known;

    // Blanks around a token are layout; a token the catalogue still lacks, and the value of a
    // UserDefined, are the role's own text.
    const auto trimmed = token.trim();

    if (trimmed != token)
        if (const auto& known = findRoleForToken (trimmed, isInstrument); known.rinFacingValue.isNotEmpty())
            return known;

    auto text = trimmed;

    // For a user-defined role the element's text is only the fixed word, so the name has to come
    // from the attribute. Without this step every such role would carry the same text.
    if (trimmed == rinXml::userDefinedRole)
        text = rinXml::attributeValue (element, rinXml::userDefinedValueAttribute);

    RinParticipantRole role;

    // Blanks alone count as no text and give an empty role, but other text is stored as it was
    // read from the attribute, with its own blanks.
    if (text.trim().isNotEmpty())
    {
        role.userFacingValue = text;

        // An organisation's own role stays an organisation's, so that it stays an organisation.
        if (isInstrument)
            role.category = rinXml::unlistedInstrumentCategory;
        else
            role.category = participant.isOrganization() ? rinXml::organizationCategory : rinXml::unlistedRoleCategory;
    }

    return role;
}

void setParticipantRoleFromElement (ParticipantNode& participant,
                                    safeXml::Element element,
                                    const juce::String& token,
                                    RoleElement kind,
                                    int index)
{
    setParticipantRole (participant, getRoleFromElement (element, token, kind, participant), kind, index);
}

void setParticipantRole (ParticipantNode& participant, const RinParticipantRole& role, RoleElement kind, int index)
{
    setParticipantRoleAtIndex (participant, role, index);

    // Instruments need no mark, as the writer decides them before it looks at the source list, and
    // an empty role is not written at all.
    if (kind == RoleElement::instrument || role.userFacingValue.isEmpty())
        return;

    // The writer puts a role in the list its kind names: one read from the other list is marked
    // with the list it came from, where the writer can put it (every musical-work token is a
    // sound recording's too, and a role of the user's own goes in either).
    const bool musicalWorkKind =
        role.rinFacingValue.isNotEmpty()
            ? role.roleType == "CreativeMusicalWorkContributorRole"
                  || role.roleType == "BusinessMusicalWorkContributorRole"
            : roles::isUncataloguedStandardToken (role.userFacingValue, roles::StandardRoleList::musicalWork);
    juce::String readFrom;

    // The same test as getRolesInFileOrder makes for an unmarked role, so the two must change
    // together. A mark is set only where the writer would choose the other list: a musical-work
    // role read from the recording, or a user's own role read from the musical work. A catalogued
    // role of another type gets none when read from the musical work, since the writer would
    // ignore it.
    if (kind == RoleElement::recordingRole && musicalWorkKind)
        readFrom = RoleIds::rinListRecording;
    else if (kind == RoleElement::musicalWorkRole && ! musicalWorkKind && role.rinFacingValue.isEmpty()
             && role.category != rinXml::unlistedInstrumentCategory)
        readFrom = RoleIds::rinListMusicalWork;

    if (readFrom.isEmpty())
        return;

    auto roleNode = participant.roles.getChild (index);

    // setParticipantRoleAtIndex may have appended instead of overwriting. With an index of -1, or
    // one beyond the end, there is no node at that index, and the role just written is the last
    // child.
    if (! roleNode.isValid() || roleNode[RoleIds::detail].toString() != role.userFacingValue)
        roleNode = participant.roles.getChild (participant.roles.getNumChildren() - 1);

    writeInPlace (roleNode, RoleIds::rin_list, readFrom);
}

const ContributorElements& getRin1p1ContributorElements()
{
    // Filled by position, so the entries have to follow the order of the fields in
    // ContributorElements. The last two are functions: one turns an element into a role, the other
    // makes a session's detail from its type and the JSON in its comment.
    static const ContributorElements elements { "Contributor",
                                                "ContributorPartyReference",
                                                "HasMadeFeaturedContribution",
                                                "Venue/VenueName",
                                                getRoleFromElement,
                                                [] (safeXml::Element session)
                                                {
                                                    return sessionListHelpers::getSessionDetail (
                                                        rinXml::childText (session, "SessionType"),
                                                        rinXml::parseJson (rinXml::childText (session, "Comment")));
                                                } };

    return elements;
}

// Organisations are recognised by a role of the organisation or studio category. One stated in the
// file but lacking both gets such a role here, provided its list is empty or has a blank role to
// use. If it has only real roles, it is left as it is, and keepStatedKind can record the kind
// instead.
void keepOrganizationKind (std::vector<ParticipantNode>& participants)
{
    for (auto& participant : participants)
    {
        auto& roles = participant.roles;

        if (! participant.isOrganization()
            || roles.getChildWithProperty (RoleIds::category, rinXml::organizationCategory).isValid()
            || roles.getChildWithProperty (RoleIds::category, rinXml::studioCategory).isValid())
            continue;

        // An organisation without a role of its own, as the editor holds one whose role is not
        // chosen yet: a role of the organisation category with no text. One the file carried
        // with no text (written from such a role) takes that place.
        juce::ValueTree emptyRole;

        for (const auto& role : roles)
        {
            if (role[RoleIds::category].toString().isEmpty() && role[RoleIds::detail].toString().isEmpty())
            {
                // A handle to the node in the list, so setting the category below changes the
                // participant's role. The first blank role is enough; further ones stay blank.
                emptyRole = role;
                break;
            }
        }

        if (roles.getNumChildren() > 0 && ! emptyRole.isValid())
            continue;

        if (emptyRole.isValid())
            emptyRole.setProperty (RoleIds::category, rinXml::organizationCategory, nullptr);
        else
            participant.addRole (rinXml::organizationCategory, {});
    }
}

// The set sorts the names and drops repeats, so the text depends only on which categories occur:
// roles in B, A, B give A and B on two lines, and reordering the roles does not change it.
juce::String getRoleCategories (const juce::ValueTree& roleList)
{
    std::set<juce::String> categories;

    for (const auto& role : roleList)
        if (const auto category = role[RoleIds::category].toString(); category.isNotEmpty())
            categories.insert (category);

    juce::StringArray lines;

    for (const auto& category : categories)
        lines.add (category);

    return lines.joinIntoString ("\n");
}

namespace
{
bool rolesSayOrganization (const juce::ValueTree& roleList)
{
    return roleList.getChildWithProperty (RoleIds::category, rinXml::organizationCategory).isValid()
           || roleList.getChildWithProperty (RoleIds::category, rinXml::studioCategory).isValid();
}
} // namespace

// A stated kind holds only while the role categories are those it was stored with. If it was
// stored for category B and the user then adds a role in A, the texts differ and the roles decide
// again.
bool writesAsOrganization (const juce::ValueTree& participantNode, const juce::ValueTree& roleList)
{
    namespace ids = ParticipantIds;

    // Most participants have no stated kind: only those need their categories listed.
    if (const auto* stated = participantNode.getPropertyPointer (ids::party_is_organization))
        if (participantNode[ids::party_role_categories].toString() == getRoleCategories (roleList))
            return stated->toString() == "Yes";

    return rolesSayOrganization (roleList);
}

// Stores the categories as they are now, so it has to run once the roles are final; a category
// added later makes writesAsOrganization ignore the statement. Where roles and statement agree,
// nothing is stored, because the roles alone give the right answer.
void keepStatedKind (std::vector<ParticipantNode>& participants)
{
    for (auto& participant : participants)
    {
        if (! participant.statesKind())
            continue;

        const auto stated = participant.isOrganization();

        if (stated == rolesSayOrganization (participant.roles))
            continue;

        // The text for true has to be "Yes", as writesAsOrganization compares with exactly that.
        participant.set (ParticipantIds::party_is_organization, rinXml::yesOrNo (stated));
        participant.set (ParticipantIds::party_role_categories, getRoleCategories (participant.roles));
    }
}

void addPublishersNamedByCompany (std::vector<ParticipantNode>& participants)
{
    // Most files name every publisher by its party: then there is nothing to add.
    const auto namesOneByCompany = std::any_of (participants.begin(),
                                                participants.end(),
                                                [] (const ParticipantNode& participant)
                                                {
                                                    for (const auto& reference : participant.publishers)
                                                        if (reference.hasProperty (namedByCompany))
                                                            return true;

                                                    return false;
                                                });

    if (! namesOneByCompany)
        return;

    // Used as a set of the names already taken. All participants are entered before any reference
    // is looked at, so a publisher that comes later in the vector still counts as present.
    TextMap<bool> names;
    juce::StringArray missing;
    juce::int64 lastOrderIndex = 0;

    for (const auto& participant : participants)
    {
        names.emplace (participant[ParticipantIds::name], true);
        lastOrderIndex =
            std::max (lastOrderIndex, valueTreeHelpers::leadingInteger (participant[ParticipantIds::order_index]));
    }

    for (auto& participant : participants)
    {
        for (auto reference : participant.publishers)
        {
            if (! reference.hasProperty (namedByCompany))
                continue;

            // The mark is only a note from reading and must not stay in the document, so it goes
            // even when the name is empty or already known.
            reference.removeProperty (namedByCompany, nullptr);
            const auto name = reference[PublisherRefIds::name].toString();

            // emplace succeeds only for a new name: with a participant A and references to A, B
            // and B, only B is added, and once.
            if (name.isNotEmpty() && names.emplace (name, true).second)
                missing.add (name);
        }
    }

    // As the musical work's "MusicPublisher" reads.
    const auto& publisherRole = findRoleWithRinFacingValue ("MusicPublisher", {});

    // The new parties are appended only now, since growing the vector inside the loops above would
    // invalidate their iterators. They are numbered on from the highest order index: after 7 come
    // 8 and 9.
    for (const auto& name : missing)
    {
        ParticipantNode publisher;
        publisher.set (ParticipantIds::name, name);
        publisher.set (ParticipantIds::order_index, juce::String (++lastOrderIndex));
        publisher.set (ParticipantIds::not_in_recording, true);
        publisher.set (ParticipantIds::is_credited, juce::String());
        publisher.set (ParticipantIds::is_featured, juce::String());
        setParticipantRoleAtIndex (publisher, publisherRole, 0);
        participants.push_back (std::move (publisher));
    }
}

// listed goes by position in participants, so it must be used before they are sorted. Positions
// past its end count as not listed: with listed holding true, false and four participants, the
// last three are marked.
void markPartiesNotInRecording (const std::vector<bool>& listed, std::vector<ParticipantNode>& participants)
{
    for (size_t i = 0; i < participants.size(); ++i)
    {
        if (i < listed.size() && listed[i])
            continue;

        participants[i].set (ParticipantIds::not_in_recording, true);
        participants[i].set (ParticipantIds::is_credited, juce::String());
        participants[i].set (ParticipantIds::is_featured, juce::String());
    }
}

// All or nothing: a single existing number leaves every participant as it is. It therefore has to
// run before addPublishersNamedByCompany, which numbers the parties it adds; afterwards, the
// unnumbered ones would stay so.
void numberWhenUnnumbered (std::vector<ParticipantNode>& participants)
{
    for (const auto& participant : participants)
        if (participant[ParticipantIds::order_index].isNotEmpty())
            return;

    for (size_t i = 0; i < participants.size(); ++i)
        participants[i].set (ParticipantIds::order_index, juce::String ((juce::int64) i + 1));
}

void sortByOrderIndex (std::vector<ParticipantNode>& participants)
{
    std::vector<std::pair<juce::int64, size_t>> keys;
    keys.reserve (participants.size());

    for (size_t i = 0; i < participants.size(); ++i)
        keys.emplace_back (valueTreeHelpers::leadingInteger (participants[i][ParticipantIds::order_index]), i);

    const auto byOrderIndex = [] (const auto& a, const auto& b) { return a.first < b.first; };

    // Files this program wrote list the participants in order already.
    if (std::is_sorted (keys.begin(), keys.end(), byOrderIndex))
        return;

    std::stable_sort (keys.begin(), keys.end(), byOrderIndex);

    std::vector<ParticipantNode> sorted;
    sorted.reserve (participants.size());

    // Each position occurs once in keys, so every participant is moved exactly once. Equal numbers
    // keep their earlier order.
    for (const auto& key : keys)
        sorted.push_back (std::move (participants[key.second]));

    participants.swap (sorted);
}

// Replaces the whole participant list. The nodes are handed over, not copied, so a later change
// through a ParticipantNode also changes the document. Returns true if at least one role's text is
// one that roleConverter reports as removed.
bool addToDocument (Rin& rin, const std::vector<ParticipantNode>& participants)
{
    rin.participantList.clear();
    bool removedRoles = false;

    for (const auto& participant : participants)
    {
        for (const auto& role : participant.roles)
            removedRoles = removedRoles || roleConverter::hasBeenRemoved (role[RoleIds::detail].toString());

        rin.participantList.tree.appendChild (participant.node, nullptr);
    }

    return removedRoles;
}

juce::String getTerritoryCode (const juce::String& countryName)
{
    if (countryName.isEmpty())
        return "Worldwide";

    return countries::getCodeForCountry (countryName);
}

namespace
{
// Empty text passes, so the caller has to deal with missing parts itself.
bool digitsOrNothing (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < '0' || *p > '9')
            return false;

    return true;
}
} // namespace

// Turns "1:3:15.5" into "PT01H03M15S": the fraction is cut off, not rounded. Whatever cannot be
// written as a duration gives empty text, including anything without exactly three parts.
juce::String durationToXml (const juce::String& duration)
{
    juce::StringArray parts;
    parts.addTokens (duration, ":", {});

    if (duration.isEmpty() || parts.size() != 3)
        return {};

    const auto hours = parts[0];
    const auto minutes = parts[1];
    const auto seconds = parts[2].upToFirstOccurrenceOf (".", false, false);

    // The duration field leaves a part the user did not choose empty (":3:15"): it counts as
    // nought. Anything but digits would make an invalid xs:duration.
    if (! digitsOrNothing (hours) || ! digitsOrNothing (minutes) || ! digitsOrNothing (seconds))
        return {};

    // No part at all ("::", as older projects stored an empty duration) is no duration.
    if (hours.isEmpty() && minutes.isEmpty() && seconds.isEmpty())
        return {};

    return "PT" + hours.paddedLeft ('0', 2) + "H" + minutes.paddedLeft ('0', 2) + "M" + seconds.paddedLeft ('0', 2)
           + "S";
}

namespace
{
// xs:duration without its sign: P, then nY nM nD, then optionally T with nH nM n[.n]S, each
// designator at most once and in that order; at least one part, and a T must be followed by
// one. The parts go into years, months, days, hours, minutes and whole seconds.
bool readXsDuration (const juce::String& xmlDuration, juce::int64 (&parts)[6])
{
    auto p = xmlDuration.getCharPointer();

    if (*p != 'P')
        return false;

    ++p;
    bool inTime = false, anyPart = false, timePart = false;
    // Positions run from 0 for years to 5 for seconds and have to rise strictly, which refuses
    // both repeats and a wrong order: in "PT5M2H" the minutes are 4 and the hours 3, so it fails.
    int lastPosition = -1;

    while (! p.isEmpty())
    {
        if (*p == 'T')
        {
            if (inTime)
                return false;

            inTime = true;
            ++p;
            continue;
        }

        juce::int64 value = 0;
        int digits = 0;

        // Digits after the twelfth are still consumed, so that the check below sees the real count
        // and refuses the number. Values thus stay below 10^12, and the sum of hours in
        // durationFromXml cannot overflow.
        for (; *p >= '0' && *p <= '9'; ++p, ++digits)
            if (digits < 12)
                value = value * 10 + (*p - '0');

        if (digits == 0 || digits > 12)
            return false;

        bool hasFraction = false;

        // The fraction is checked but not kept: "15.7S" gives 15, and "15.S" is refused. That only
        // seconds may have one is tested later, once the designator is known.
        if (*p == '.')
        {
            ++p;
            hasFraction = true;

            if (! (*p >= '0' && *p <= '9'))
                return false;

            while (*p >= '0' && *p <= '9')
                ++p;
        }

        const auto designator = *p;

        // The text ended after a number, as in "P5". Returning here also keeps the pointer from
        // stepping past the terminator.
        if (designator == 0)
            return false;

        ++p;
        const auto index = juce::String (inTime ? "HMS" : "YMD").indexOfChar (designator);

        if (index < 0)
            return false;

        // M means months before the T and minutes after it: index 1 in both strings, but position
        // 1 or 4.
        const auto position = index + (inTime ? 3 : 0);

        if (position <= lastPosition || (hasFraction && position != 5))
            return false;

        lastPosition = position;
        // Written as the parts are met, so a text refused further on leaves some of them filled;
        // the values count only when the function returns true.
        parts[position] = value;
        anyPart = true;
        timePart = timePart || inTime;
    }

    // Refuses "P", which has no part, and "P1DT", whose T is followed by none.
    return anyPart && (! inTime || timePart);
}
} // namespace

// One leading minus is allowed here, so "-P1D" is a duration, while durationFromXml passes the
// sign on and gets a refusal. The parts are needed only for the call.
bool isXsDuration (const juce::String& text)
{
    juce::int64 parts[6] = {};
    return readXsDuration (text.startsWithChar ('-') ? text.substring (1) : text, parts);
}

juce::String durationFromXml (const juce::String& xmlDuration)
{
    juce::int64 parts[6] = {};

    // Years and months have no fixed length in hours.
    if (! readXsDuration (xmlDuration, parts) || parts[0] != 0 || parts[1] != 0)
        return {};

    // A day counts as 24 hours: "P1DT2H3M4S" gives 26 hours and so "26:03:04". Padding only widens
    // short numbers, so 100 hours or more keep all their digits.
    const auto hours = parts[2] * 24 + parts[3];
    return juce::String (hours).paddedLeft ('0', 2) + ":" + juce::String (parts[4]).paddedLeft ('0', 2) + ":"
           + juce::String (parts[5]).paddedLeft ('0', 2);
}
} // namespace brvn::rin1p1::helpers
