/*
 * Searches a group of studio records and builds new ones. The searches go through the group's
 * children in order and the first match wins; ids are compared exactly, names and countries
 * ignoring case. A returned record is a handle to the node in the group, so setting a property on
 * it changes the stored record, while one from create belongs to no tree until a caller appends
 * it.
 */
#include "StudioRecords.h"

#include "core/PluginStateTree.h"

namespace ids = PluginStateIds;

namespace studioRecords
{
juce::ValueTree findById (const juce::ValueTree& studioGroup, const juce::String& studioId)
{
    for (const auto& record : studioGroup)
        if (record[ids::studioId].toString() == studioId)
            return record;

    // Reading a property of an invalid node gives an empty value, so a caller can index the result
    // without checking it first.
    return {};
}

juce::ValueTree findMatching (const juce::ValueTree& studioGroup, const juce::String& name, const juce::String& country)
{
    for (const auto& record : studioGroup)
        if (record[ids::studioName].toString().equalsIgnoreCase (name)
            && record[ids::countryOfStudio].toString().equalsIgnoreCase (country))
            return record;

    return {};
}

juce::StringArray knownNames (const juce::ValueTree& studioGroup)
{
    juce::StringArray names;

    for (const auto& record : studioGroup)
        if (const auto name = record[ids::studioName].toString(); name.isNotEmpty() && ! names.contains (name, true))
            names.add (name);

    names.sort (true);
    return names;
}

juce::String countryOfName (const juce::ValueTree& studioGroup, const juce::String& name)
{
    // A record of this name without a country does not end the search: with "Blue Room" stored
    // first without one and then with "Canada", the answer is "Canada".
    for (const auto& record : studioGroup)
        if (record[ids::studioName].toString().equalsIgnoreCase (name))
            if (const auto country = record[ids::countryOfStudio].toString(); country.isNotEmpty())
                return country;

    return {};
}

juce::ValueTree create (const juce::String& name, const juce::String& studioId, const juce::String& country)
{
    juce::ValueTree record (ids::StudioDataComponent);
    record.setProperty (ids::studioName, name, nullptr);
    record.setProperty (ids::studioId, studioId, nullptr);
    record.setProperty (ids::countryOfStudio, country, nullptr);

    // With the three set above, these 21 make the 24 properties that the studio steps test counts
    // on a new record.
    for (const auto* property : { &ids::legal_name,
                                  &ids::other_aliases,
                                  &ids::ipn,
                                  &ids::isni,
                                  &ids::address1,
                                  &ids::address2,
                                  &ids::city,
                                  &ids::state,
                                  &ids::postal_code,
                                  &ids::ipi_cae,
                                  &ids::is_featured,
                                  &ids::manager,
                                  &ids::attorney,
                                  &ids::birth_date,
                                  &ids::apple_artist_id,
                                  &ids::linked_to_cloud_profile,
                                  &ids::cloud_profile_type,
                                  &ids::hashid,
                                  &ids::is_union_member,
                                  &ids::ssn,
                                  &ids::reference_id })
        record.setProperty (*property, juce::String(), nullptr);

    record.appendChild (juce::ValueTree (ids::RIN_Unused_Sessions), nullptr);
    return record;
}
} // namespace studioRecords
