/*
 * Fills a combo box from a list of profiles and maps the chosen text back to a profile. Items are
 * matched by name, not by id, because the ids are handed out afresh in sorted order at each
 * rebuild.
 */
namespace brvn
{
LocalProfileBox::LocalProfileBox (ValueTreeObjectArray<LocalProfile>& profilesToShow)
    : ComboBox ("Select from saved profiles"), profiles (profilesToShow), listenedTree (profilesToShow.tree)
{
    // Listeners belong to one ValueTree object, not to the shared data, so the box keeps its own
    // handle to add and remove itself on.
    listenedTree.addListener (this);
    rebuildItems();
}

LocalProfileBox::~LocalProfileBox() { listenedTree.removeListener (this); }

void LocalProfileBox::rebuildItems()
{
    // Taken before the items go: clearing a box also clears the text it shows.
    const auto shownText = getText();

    clear (juce::dontSendNotification);

    juce::StringArray names;
    bool shownTextIsAName = false;

    for (const auto& profile : profiles.getObjects())
    {
        names.add (profile.profile_name.get());
        shownTextIsAName = shownTextIsAName || profile.profile_name.get() == shownText;
    }

    names.sort (true);

    // Ids start at 1 because a juce::ComboBox uses 0 for "nothing selected".
    for (int i = 0; i < names.size(); ++i)
        addItem (names[i], i + 1);

    if (shownTextIsAName)
        setText (shownText, juce::dontSendNotification);
}

void LocalProfileBox::comboBoxChanged (juce::ComboBox* box)
{
    brvn::ComboBox::comboBoxChanged (box);

    const auto chosen = getText();

    for (auto& profile : profiles.getObjects())
    {
        if (profile.profile_name.get() == chosen)
        {
            if (onProfileSelected)
                onProfileSelected (profile);

            return;
        }
    }
}

} // namespace brvn
