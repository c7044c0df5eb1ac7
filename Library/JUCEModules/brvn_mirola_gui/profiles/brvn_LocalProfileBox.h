#pragma once

namespace brvn
{
/**
    Offers the saved local profiles by name (sorted ignoring case) and reports the one the user
    chooses. Follows the list: adding or removing a profile anywhere below it rebuilds the items,
    keeping the shown choice when its name is still there.

    It hears of its own selection through its value backer, so a choice is reported once.
*/
class LocalProfileBox : public ComboBox, private juce::ValueTree::Listener
{
public:
    explicit LocalProfileBox (ValueTreeObjectArray<LocalProfile>& profilesToShow);
    ~LocalProfileBox() override;

    /** Refills the items from the list. */
    void rebuildItems();

    /** Called with the first profile whose name is the chosen text. */
    std::function<void (LocalProfile&)> onProfileSelected;

    void comboBoxChanged (juce::ComboBox* box) override;

private:
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { rebuildItems(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { rebuildItems(); }

    ValueTreeObjectArray<LocalProfile>& profiles;
    juce::ValueTree listenedTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocalProfileBox)
};

} // namespace brvn
