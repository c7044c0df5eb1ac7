#pragma once

namespace brvn
{
/** Anyone or anything credited on a recording: a person, group, organisation, studio or music
    publisher, told apart only by their roles. A view over one "PARTICIPANT" node with its
    "ROLE_LIST" and "PUBLISHER_REF_LIST" children.

    "id" is read as a 64-bit integer (0 when the node lacks it); a new node stores -1.
*/
class Participant
{
public:
    /** A new default node (see createDefault). Records nothing in the undo manager. */
    explicit Participant (juce::UndoManager* undoManager, bool withDefaultListEntries = false);

    /** Views the node; appends a missing "ROLE_LIST" or "PUBLISHER_REF_LIST" through the undo manager. */
    Participant (juce::ValueTree node, juce::UndoManager* undoManager);

    Participant (const Participant& other);
    Participant (Participant&& other) noexcept;

    /** Views the other's node with its undo manager. The two lists are rebound to the node's
        list children but keep the undo manager this record was constructed with. */
    Participant& operator= (const Participant& other);
    ~Participant() = default;

    /** A parentless "PARTICIPANT" node with its 32 properties and the two list children, empty
        or (with the flag) holding one default role and one default publisher reference. */
    static juce::ValueTree createDefault (bool withDefaultListEntries = false);

    void bindPropertyValues();

    //==============================================================================
    void setName (const juce::String& text);
    void setIsni (const juce::String& text);
    void setAddress (const juce::String& text);
    void setSecondAddress (const juce::String& text);
    void setCity (const juce::String& text);
    void setState (const juce::String& text);
    void setPostCode (const juce::String& text);
    void setCountry (const juce::String& text);
    void setEmail (const juce::String& text);

    /** A role of category "Studio". */
    bool isStudio() const;

    /** A role of category "Organization" or "Studio": every studio is an organisation. */
    bool isOrganization() const;

    /** The kind the participant's file stated where its roles say another (a band credited as
        an organisation, a person holding a company's role): true for an organisation, false
        for a person. Nothing where the file stated no other kind, or once the user has given
        the participant a role of another category. */
    std::optional<bool> getStatedKind() const;

    /** Makes the participant an organisation or a person whatever its roles say, while its roles
        stay of the categories they have now (see getStatedKind). */
    void setStatedKind (bool isOrganization);

    /** A role named "Songwriter", "Composer" or "Lyricist". */
    bool isSongwriter() const;

    /** A role whose detail is that of the catalogue's "Publisher" group ("Publishing Company"). */
    bool isPublisher() const;

    /** A role in a category of the catalogue's "Performer" meta-category. The flag has no effect. */
    bool isPerformer (bool unused = false) const;

    /** Equal names, and no conflicting non-empty legal name, ISNI or IPN. */
    bool refersToSamePersonAs (const Participant& other) const;

    /** address1[ - address2][, city][, state][ post_code]; the country is not part of it. */
    juce::String getSingleLineAddress() const;

    /** Makes this participant's node a copy of the other's: all properties, and the contents of
        both lists (deep copies). With the flag, a list that ends up empty gets one default entry.
        Nothing is recorded for undo except those default entries. A participant viewing the same
        node as `other` is left as it is. */
    void copyFrom (const Participant& other, bool addDefaultEntriesToEmptyLists);

    /** Sorts by the leading integer of "order_index" (0 when there is none). */
    struct OrderIndexComparator
    {
        static int compareElements (const Participant& first, const Participant& second);
    };

    //==============================================================================
    juce::ValueTree tree;
    juce::UndoManager* undoManager = nullptr;

    juce::CachedValue<juce::int64> id;
    juce::CachedValue<juce::String> order_index, name, legal_name, other_aliases, ipn, isni, address1, address2, city,
        state, post_code, country, rights_organization, participation_date, country_of_performance, email, phone,
        ipi_cae, manager, attorney, notes, birth_date, apple_artist_id, is_credited, is_featured, ssn, hashid,
        reference_id;
    juce::CachedValue<bool> linked_to_cloud_profile;
    juce::CachedValue<juce::String> cloud_profile_type;
    juce::CachedValue<bool> is_union_member;

    ValueTreeObjectArray<ParticipantRole> roleList;
    ValueTreeObjectArray<ParticipantPublisherRef> publisherRefList;
};
} // namespace brvn
