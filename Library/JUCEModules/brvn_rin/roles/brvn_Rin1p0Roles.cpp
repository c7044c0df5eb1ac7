namespace brvn::rin1p0::roles
{
namespace detail
{
struct Rin1p0Row
{
    const char* rinFacingValue;
    const char* userFacingValue = nullptr; // null: the RIN value split into words
};

/** RIN 1.0 tokens are shown with a blank before every capital that follows a small letter:
        "FrenchHorn" -> "French Horn", "KorgMS10" -> "Korg MS10". Nothing else changes. */
juce::String splitIntoWords (const juce::String& rinValue)
{
    brvn::TextBuilder result (rinValue.getNumBytesAsUTF8() + 8);

    juce::juce_wchar previous = 0;

    for (auto p = rinValue.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c >= 'A' && c <= 'Z' && previous >= 'a' && previous <= 'z')
            result << ' ';

        result << c;
        previous = c;
    }

    return result.toString();
}

juce::Array<RinParticipantRole> buildRin1p0Table (const char* categoryName, std::initializer_list<Rin1p0Row> rows)
{
    const juce::String category (categoryName);

    juce::Array<RinParticipantRole> table;
    table.ensureStorageAllocated ((int) rows.size());

    for (const auto& row : rows)
    {
        const juce::String rinValue (row.rinFacingValue);
        table.add ({ rinValue,
                     row.userFacingValue != nullptr ? juce::String (row.userFacingValue) : splitIntoWords (rinValue),
                     category,
                     {} });
    }

    return table;
}

using TableAccessor = const juce::Array<RinParticipantRole>& (*) ();

struct CategoryTable
{
    const char* category;
    TableAccessor accessor;
};

// The fixed order of the tables: the combined list and the look-up over all tables follow it.
constexpr CategoryTable categoryTables[] = {
    { "Brass", getBrassRoles },
    { "Contributor", getContributorRoles },
    { "Drums", getDrumRoles },
    { "Engineer", getEngineerRoles },
    { "Guitar / Fretted", getGuitarRoles },
    { "Keyboard / Piano", getKeyboardRoles },
    { "Music Group", getMusicGroupRoles },
    { "Strings (Orchestral)", getOrchestralStringsRoles },
    { "Organization", getOrganizationRoles },
    { "Other Instrument", getOtherInstrumentRoles },
    { "Percussion (Pitched)", getPercussionPitchedRoles },
    { "Percussion", getPercussionRoles },
    { "Production", getProductionRoles },
    { "Reed Instrument", getReedRoles },
    { "Stringed Instrument", getStringedRoles },
    { "Studio", getStudioRoles },
    { "Synthesizer / Sequencer", getSynthRoles },
    { "Voice", getVoiceRoles },
    { "Wind Instrument", getWindRoles },
};
} // namespace detail

const juce::Array<RinParticipantRole>& getAllRoles()
{
    // Filled inside the one-time initialiser, so two threads making the first look-up together
    // still see exactly one combined list.
    static const juce::Array<RinParticipantRole> roles = []
    {
        juce::Array<RinParticipantRole> all;

        for (const auto& table : detail::categoryTables)
            all.addArray (table.accessor());

        return all;
    }();

    return roles;
}

namespace helpers
{
const juce::Array<RinParticipantRole>& getRolesForCategory (const juce::String& category)
{
    for (const auto& table : detail::categoryTables)
        if (category == table.category)
            return table.accessor();

    static const juce::Array<RinParticipantRole> defaultArray;
    return defaultArray;
}

RinParticipantRole getRoleForRinValue (const juce::String& rinValue, const juce::String& category)
{
    const auto& list = category.isEmpty() ? getAllRoles() : getRolesForCategory (category);

    for (const auto& role : list)
        if (role.rinFacingValue == rinValue)
            return role;

    return {};
}
} // namespace helpers

} // namespace brvn::rin1p0::roles
