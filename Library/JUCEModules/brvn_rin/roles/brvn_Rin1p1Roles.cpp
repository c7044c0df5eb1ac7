/*
 * Answers queries on the RIN 1.1 role catalogue that getAllRoles() returns: by text, by category,
 * by meta category and by group. getRoleCategoryNames() decides which categories exist, and the
 * first call of getRolesForCategory() copies the catalogue rows into an index under those names,
 * which is then kept. Both single-role look-ups share one linear search over the full list or one
 * category. getRolesForGroup() picks rows by position and so depends on the catalogue's order.
 */
namespace brvn::rin1p1::roles
{
namespace
{
// The member pointer selects the field to compare. The match is exact and the first hit wins, so
// list order decides between rows with the same text. Without a match the caller gets a default
// role and has to test for empty fields.
RinParticipantRole findFirstRole (const juce::Array<RinParticipantRole>& list,
                                  juce::String RinParticipantRole::*field,
                                  const juce::String& value)
{
    for (const auto& role : list)
        if (role.*field == value)
            return role;

    return {};
}

// An empty category widens the search to the whole catalogue. An unknown one gives an empty list,
// so the search finds nothing.
const juce::Array<RinParticipantRole>& getSearchList (const juce::String& category)
{
    return category.isEmpty() ? getAllRoles() : getRolesForCategory (category);
}
} // namespace

const juce::StringArray& getRoleCategoryNames()
{
    // A category missing here loses its rows in the index, although a search without a category
    // still finds them.
    static const juce::StringArray names { "Brass",
                                           "Contributor",
                                           "Drums",
                                           "Engineer",
                                           "Guitar / Fretted",
                                           "Keyboard / Piano",
                                           "Music Group",
                                           "Strings (Orchestral)",
                                           "Organization",
                                           "Other Instrument",
                                           "Percussion (Pitched)",
                                           "Percussion",
                                           "Production",
                                           "Reed Instrument",
                                           "Stringed Instrument",
                                           "Studio",
                                           "Synthesizer / Sequencer",
                                           "Voice",
                                           "Wind Instrument" };
    return names;
}

const juce::Array<RinParticipantRole>& getRolesForCategory (const juce::String& category)
{
    static const std::unordered_map<juce::String, juce::Array<RinParticipantRole>> roleMap = []
    {
        std::unordered_map<juce::String, juce::Array<RinParticipantRole>> index;

        for (const auto& name : getRoleCategoryNames())
            index.emplace (name, juce::Array<RinParticipantRole>());

        // Rows are added in catalogue order, and getRolesForGroup() relies on that order within a
        // category.
        for (const auto& role : getAllRoles())
        {
            auto entry = index.find (role.category);

            if (entry != index.end())
                entry->second.add (role);
        }

        return index;
    }();

    // Static because the function returns a reference, which must stay valid after the call.
    static const juce::Array<RinParticipantRole> defaultReturn;

    auto entry = roleMap.find (category);
    return entry != roleMap.end() ? entry->second : defaultReturn;
}

RinParticipantRole getRoleWithUserFacingValue (const juce::String& userFacingValue, const juce::String& category)
{
    return findFirstRole (getSearchList (category), &RinParticipantRole::userFacingValue, userFacingValue);
}

RinParticipantRole getRoleWithRinFacingValue (const juce::String& rinFacingValue, const juce::String& category)
{
    return findFirstRole (getSearchList (category), &RinParticipantRole::rinFacingValue, rinFacingValue);
}

juce::StringArray getCategoriesForMetaCategory (const juce::String& metaCategory)
{
    if (metaCategory == "Engineer + Studio")
        return { "Engineer", "Studio" };

    // As a meta category this name also takes in "Studio", unlike the category of the same name.
    if (metaCategory == "Organization")
        return { "Organization", "Studio" };

    const bool performer = metaCategory == "Performer";

    if (performer || metaCategory == "Instrumentalist")
    {
        juce::StringArray categories { "Brass",
                                       "Drums",
                                       "Guitar / Fretted",
                                       "Keyboard / Piano",
                                       "Music Group",
                                       "Strings (Orchestral)",
                                       "Other Instrument",
                                       "Percussion (Pitched)",
                                       "Percussion",
                                       "Reed Instrument",
                                       "Stringed Instrument",
                                       "Synthesizer / Sequencer",
                                       "Wind Instrument" };

        // Performers are the instrumentalists plus singers; "Voice" comes last on purpose.
        if (performer)
            categories.add ("Voice");

        return categories;
    }

    if (metaCategory == "Professional")
    {
        // Makes a copy, so removing names leaves the shared list intact. Of the 19 names 17
        // remain.
        auto categories = getRoleCategoryNames();
        categories.removeString ("Organization");
        categories.removeString ("Studio");
        return categories;
    }

    return {};
}

juce::Array<RinParticipantRole> getRolesForGroup (const juce::String& group)
{
    const bool writer = group == "Writer";
    const bool publisher = group == "Publisher";
    const bool both = group == "Writer + Publisher";

    juce::Array<RinParticipantRole> result;

    // The rows are taken by their place in the category, which rests on the catalogue's
    // fixed order: the writing roles of "Contributor" and the publishing company of "Organization".
    if (writer || both)
    {
        const auto& contributors = getRolesForCategory ("Contributor");

        // Positions count from 0. The array's operator[] returns a default role for an index out
        // of range, so a shortened category would yield empty entries, not a crash.
        for (int position : { 0, 4, 11, 12, 14, 15, 16, 18 })
            result.add (contributors[position]);
    }

    // Takes the second row. For "Writer + Publisher" it follows the eight writing roles, giving
    // nine in all.
    if (publisher || both)
        result.add (getRolesForCategory ("Organization")[1]);

    return result;
}

} // namespace brvn::rin1p1::roles
