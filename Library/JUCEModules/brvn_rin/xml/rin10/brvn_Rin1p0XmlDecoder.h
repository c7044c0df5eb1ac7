#pragma once

namespace brvn::rin1p0
{
/** Reads RIN 1.0 files (read only, never written). Roles are moved onto the current RIN 1.1
    catalogue while they are built (see repairRole), so a file read and saved again keeps
    every role the catalogue can express. */
class XmlDecoder final : public RinXmlDecoderBase
{
public:
    explicit XmlDecoder (std::unique_ptr<safeXml::Document> parsedDocument);
    ~XmlDecoder() override = default;

    Rin getRin() const override;

    /** Bits found while the roles were built: rolesRenamed when a role's RIN 1.0 name was a
        legacy name that was replaced, rolesRemoved when a role could not be kept. Valid after
        getRin. */
    int getReaderWarningFlags() const override { return readerWarningFlags; }

    /** Fills a recording (with its album reference and album) from the document. */
    void fillRecording (Recording& recording) const;

    /** The parties and session studios, sorted by order index (equal indexes keep their order). */
    std::vector<rin1p1::helpers::ParticipantNode> getParticipants() const;

    /** One studio participant for a session element (always with a Studio role); a default
        participant for none. */
    rin1p1::helpers::ParticipantNode getStudioFromSession (safeXml::Element session) const;

    /** The RIN 1.1 row a RIN 1.0 role becomes: tried in order, (a) the 1.1 row with the same
        token in the 1.0 category, (b) the legacy-converted name in that category, (c) the token
        in any category, (d) the converted name in any category. Four empty texts when none
        fits or the role was withdrawn. */
    static RinParticipantRole
        repairRole (const juce::String& token, const RinParticipantRole& rin1p0Role, bool& renamed, bool& removed);

    /** The Studio role text for a session type: the RIN 1.1 studio row it repairs to, else the
        token trimmed ("" for "UserDefined"). Every session stays a studio. */
    juce::String getSessionDetail (const juce::String& sessionType) const;

private:
    // The first recording, and the work, the project and the sessions it names.
    safeXml::Element soundRecording() const;
    safeXml::Element musicalWork() const;
    safeXml::Element project() const;
    std::vector<safeXml::Element> sessions() const;

    // One step per list of the file.
    std::vector<rin1p1::helpers::ParticipantNode> readPartyList() const;
    void readContributors (std::vector<rin1p1::helpers::ParticipantNode>& parties,
                           std::vector<juce::String>& references) const;
    std::vector<rin1p1::helpers::ParticipantNode> readSessionList() const;
    void readFileList (Recording& recording) const;

    /** Another program's file, read as the RIN 1.1 reader reads one (its steps, with RIN 1.0's
        names for the elements): every party in document order, the musical work's contributors,
        every Role and InstrumentType of a contributor with its credited and featured flags, the
        publishers a party names by reference, who was at each session; numbered in list order. */
    std::vector<rin1p1::helpers::ParticipantNode> getForeignParticipants() const;

    /** The project's title and artist, which our own files keep elsewhere. */
    void readForeignProject (Recording& recording) const;

    /** The role a Role or InstrumentType of another program's file names: the RIN 1.1 row its
        RIN 1.0 token repairs to; a role RIN 1.1 withdrew and none of its lists holds is emptied
        (rolesRemoved); anything else as the RIN 1.1 reader reads it (a token its catalogue or
        lists hold, or the file's own text). */
    RinParticipantRole getForeignRole (safeXml::Element element,
                                       const juce::String& token,
                                       rin1p1::helpers::RoleElement kind,
                                       const rin1p1::helpers::ParticipantNode& participant) const;

    /** A contributor role through the repair (over all 1.0 tables), with its warning bits; the
        1.0 row's own name goes to rin1p0Name. */
    RinParticipantRole lookUpRole (const juce::String& token, juce::String& rin1p0Name) const;

    /** A token's 1.0 row (over all 1.0 tables) and what it repairs to, found once per document:
        a file names a few dozen roles thousands of times. */
    struct RepairedToken
    {
        RinParticipantRole rin1p0Role, role;
        bool renamed = false, removed = false;
    };
    const RepairedToken& repairToken (const juce::String& token) const;

    bool ownFile = false;
    juce::var commentJson;
    mutable int readerWarningFlags = 0;
    mutable rin1p1::helpers::TextMap<RepairedToken> repairedTokens;
};

namespace helpers
{
/** "key:value,key:value" pairs (commas and colons inside double quotes do not split; both
        parts unquoted, nothing trimmed). Keys compare ignoring case; a repeated key keeps the
        last value; items without exactly one colon are skipped. */
juce::StringPairArray parseKeyValuePairs (const juce::String& text);

/** "hh:mm:ss" from a duration such as PT1H2M3S, read leniently (PT90M gives 00:90:00). */
juce::String convertDuration (const juce::String& duration);
} // namespace helpers
} // namespace brvn::rin1p0
