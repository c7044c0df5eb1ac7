/*
 * Lets the user search the role catalogue and keeps one ROLE node in step with the outcome. The
 * constructor loads the catalogue and shows the role already held; each search then filters those
 * items. Choosing a row writes category and detail to the node, and leaving without a choice
 * either clears both or puts the held role's text back.
 */
namespace brvn
{
SearchableRole::SearchableRole (RinParticipantRole r)
    : rinFacingValue (std::move (r.rinFacingValue)), userFacingValue (std::move (r.userFacingValue)),
      category (std::move (r.category)), roleType (std::move (r.roleType))
{
}

juce::String SearchableRole::separator()
{
    static const juce::String text = juce::String::fromUTF8 (u8" \u2013 ");
    return text;
}

juce::String SearchableRole::displayText (const juce::String& name, const juce::String& categoryName)
{
    return name + separator() + categoryName;
}

juce::String SearchableRole::toString() const { return displayText (userFacingValue, category); }

bool SearchableRole::isMatch (const juce::String& searchText) const
{
    return searchText.isEmpty() || toString().containsIgnoreCase (searchText);
}

// All four fields are replaced, so a failed lookup also wipes what the object held before. Later
// separators stay in the category part.
void SearchableRole::fromString (const juce::String& text)
{
    const auto sep = separator();
    const bool hasSeparator = text.contains (sep);
    const auto before = hasSeparator ? text.upToFirstOccurrenceOf (sep, false, false) : text;
    const auto after = hasSeparator ? text.fromFirstOccurrenceOf (sep, false, false) : juce::String();

    *this = SearchableRole (rin1p1::roles::getRoleWithUserFacingValue (before, after));
}

//==============================================================================
SearchableRoleBox::SearchableRoleBox (const ParticipantRole& r, bool)
    : SearchableListBox<SearchableRole> (false, false), role (r)
{
    for (auto& categoryName : rin1p1::roles::getRoleCategoryNames())
        for (auto& entry : rin1p1::roles::getRolesForCategory (categoryName))
            items.add (SearchableRole (entry));

    // Without a category both texts are empty and the call is skipped; otherwise itemWasChosen
    // would be set for a field that holds no choice.
    if (heldRoleText() != editor->getText())
        showHeldRole();

    onItemSelected = [this] (const SearchableRole& chosen)
    {
        role.setCategory (chosen.category);
        role.setDetail (chosen.userFacingValue);
    };

    onFocusLostWithoutSelection = [this]
    {
        role.setCategory ({});
        role.setDetail ({});
    };
}

SearchableRoleBox::~SearchableRoleBox() = default;

juce::String SearchableRoleBox::heldRoleText() const
{
    const juce::String categoryText = role.category.get();
    return categoryText.isNotEmpty() ? SearchableRole::displayText (role.detail.get(), categoryText) : juce::String();
}

void SearchableRoleBox::showHeldRole()
{
    // Sent without notification, so that showing the role is not taken for typing and starts no
    // search.
    editor->setText (heldRoleText(), juce::dontSendNotification);
    itemWasChosen = true;
}

void SearchableRoleBox::performSearch (const juce::String& searchText)
{
    juce::StringArray exact, others;

    for (auto& item : items)
    {
        if (! item.isMatch (searchText))
            continue;

        // Compares the name alone, while isMatch also searches the category: "drums" puts "Drums"
        // first and "Drum Machine" of the category Drums among the others.
        if (item.userFacingValue.equalsIgnoreCase (searchText))
            exact.add (item.toString());
        else
            others.add (item.toString());
    }

    exact.addArray (others);
    showMatches (exact);
}

void SearchableRoleBox::leftWithoutSelection()
{
    const auto text = editor->getText();
    const juce::String heldCategory = role.category.get();

    const bool matchesSomeRole =
        std::any_of (items.begin(), items.end(), [&text] (const SearchableRole& item) { return item.isMatch (text); });

    // With Guitar held, "Gui" matches some role and goes on to be cleared, while "zzqq" matches
    // none and is replaced by the held role.
    if (text.isNotEmpty() && ! matchesSomeRole && heldCategory.isNotEmpty())
    {
        showHeldRole();
        return;
    }

    SearchableListBox<SearchableRole>::leftWithoutSelection();
}
} // namespace brvn
