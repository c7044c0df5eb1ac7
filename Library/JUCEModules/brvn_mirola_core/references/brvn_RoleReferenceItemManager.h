#pragma once

namespace brvn
{
/** The studios and publishers that the participant editors offer as choices, derived from the
    participant list of the shown document and kept in step with it as a listener of its tree.

    A role whose detail is the catalogue's publishing-company role gives an item in
    publisherItems, a role of category "Studio" one in studioItems. The two lists are trees of
    their own: never saved, never undoable.

    Each participant and role gives at most one item per list, so the selectors never show the
    same choice twice; an item appears as soon as its participant has both a name and the role,
    in whichever order they were set.
*/
class RoleReferenceItemManager : private juce::ValueTree::Listener
{
public:
    /** Fills both lists from the participants as they are now and starts listening. The list
        must outlive the manager. */
    explicit RoleReferenceItemManager (ValueTreeObjectArray<Participant>& participants);
    ~RoleReferenceItemManager() override;

    /** The list a role's items belong to, or nullptr for a role that gives none (an empty
        category or detail, or neither a publisher nor a studio). */
    ValueTreeObjectArray<RoleReferenceItem>* getItemsForRole (const ParticipantRole& role);

    /** Appends the missing items of one participant, role by role. */
    void participantWasAdded (Participant participant);

    /** Stops following the participant list while it is replaced whole: its removals and
        additions cost nothing here, one by one. */
    void stopFollowing();

    /** Both lists made again from the participants as they are now, once, and the participant
        list followed again. */
    void rebuild();

    /** The next item number: one counter for the whole program, starting at 1. */
    static int getNextItemID();

    ValueTreeObjectArray<RoleReferenceItem> publisherItems;
    ValueTreeObjectArray<RoleReferenceItem> studioItems;

private:
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    ValueTreeObjectArray<RoleReferenceItem>* getItemsFor (const juce::ValueTree& role);
    /** The items made so far in a rebuild, by list, order index and detail: a look-up in place
        of a walk of the list for each role. */
    using MadeItems = std::set<juce::String>;

    void addItemIfMissing (const juce::ValueTree& participant, const juce::ValueTree& role, MadeItems* made = nullptr);
    void addItemsOf (const juce::ValueTree& participant, MadeItems* made = nullptr);
    void removeItems (ValueTreeObjectArray<RoleReferenceItem>& list,
                      const juce::String& orderIndex,
                      const juce::String* roleDetail);

    ValueTreeObjectArray<Participant>& participants;
    bool following = true;

    JUCE_DECLARE_NON_COPYABLE (RoleReferenceItemManager)
};
} // namespace brvn
