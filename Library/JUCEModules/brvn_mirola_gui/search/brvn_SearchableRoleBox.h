#pragma once

namespace brvn
{
/** One role of the RIN 1.1 catalogue as the role picker shows it: "name – category". */
class SearchableRole : public SearchableListBoxItem
{
public:
    SearchableRole() = default;
    explicit SearchableRole (RinParticipantRole role);

    /** The separator between a role's name and its category: blank, en dash, blank. */
    static juce::String separator();

    static juce::String displayText (const juce::String& userFacingValue, const juce::String& category);

    juce::String toString() const override;
    bool isMatch (const juce::String& searchText) const override;

    /** Looks the role up by the name before the first separator in the category after it
        (in the whole catalogue when there is none); four empty texts when nothing matches. */
    void fromString (const juce::String& text) override;

    juce::String rinFacingValue, userFacingValue, category, roleType;
};

/**
    The picker of a participant's role, bound to one ROLE node: choosing a role writes the
    node's category and detail. Leaving the field emptied clears them; leaving it with a text
    that matches no role at all (a stray keystroke) brings back the role the node holds, so
    that a credit never loses its role by accident.
*/
class SearchableRoleBox : public SearchableListBox<SearchableRole>, public juce::ValueTree::Listener
{
public:
    /** The flag has no effect. */
    SearchableRoleBox (const ParticipantRole& role, bool unused = false);
    ~SearchableRoleBox() override;

    /** Roles whose name equals the text (ignoring case) first, then every other match, each
        group in catalogue order. */
    void performSearch (const juce::String& searchText) override;

    /** Shows the role the node holds ("name – category", or nothing without a category), as
        if it had been chosen; for a choice that was not written after all. */
    void showHeldRole();

    ParticipantRole role;

protected:
    void leftWithoutSelection() override;

private:
    juce::String heldRoleText() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SearchableRoleBox)
};
} // namespace brvn
