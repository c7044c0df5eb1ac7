/*
 * Turns the reply of a cloud profile lookup into a CloudProfile. The status code is checked first,
 * then the body is parsed and a single JSON object is mapped field by field onto a participant, a
 * studio and a list of publishers. A failed lookup skips the mapping and yields a
 * default-constructed profile.
 */
namespace brvn
{
CloudProfile::CloudProfile() : participant (nullptr, false) {}

CloudProfile CloudProfile::fromJSON (const juce::var& json)
{
    CloudProfile profile;
    auto text = [&json] (const char* key) { return brvn::json::textOf (json, key); };

    profile.profileClass = text ("class");
    // A missing is_claimed reads as -1, so only a value that converts to 1 counts as claimed.
    profile.isClaimed = (int) json.getProperty ("is_claimed", -1) == 1;

    Participant p (nullptr, false);
    p.linked_to_cloud_profile = true;
    p.legal_name = text ("legal_name");
    p.country = text ("country");
    p.email = text ("email");
    p.isni = text ("isni");
    p.ipn = text ("ipn");
    p.ipi_cae = text ("ipi_cae");

    juce::StringArray aliases;

    // getArray gives null when the property is absent or not an array, so the loop is skipped and
    // the list stays empty; roles and publishers below rely on the same check.
    if (auto* array = json.getProperty ("aliases", {}).getArray())
        for (const auto& alias : *array)
            aliases.add (brvn::json::textOf (alias));

    // Quoted where a name holds a comma or begins with an apostrophe, so that the names split
    // back as the profile gave them.
    p.other_aliases = otherNames::join (aliases, ",");

    // Leaves only the roles from the JSON in the list.
    p.roleList.clear();

    if (auto* array = json.getProperty ("roles", {}).getArray())
        for (const auto& role : *array)
            p.roleList.addObject (
                ParticipantRole (brvn::json::textOf (role, "category"), brvn::json::textOf (role, "detail")));

    p.address1 = text ("address1");
    p.address2 = text ("address2");
    p.city = text ("city");
    p.state = text ("state");
    p.post_code = text ("post_code");
    // Filled from ssn_last_four, so don't treat it as a full number.
    p.ssn = text ("ssn_last_four");

    profile.participant = p;
    profile.associatedStudio = { text ("associated_studio_name"), text ("associated_studio_country"), {} };

    if (auto* array = json.getProperty ("publishers", {}).getArray())
        for (const auto& publisher : *array)
            profile.associatedPublishers.add ({ brvn::json::textOf (publisher, "name"),
                                                brvn::json::textOf (publisher, "ipi"),
                                                brvn::json::textOf (publisher, "pro"),
                                                {} });

    return profile;
}

CloudProfile CloudProfile::fromLookupReply (int statusCode, const juce::String& body)
{
    if (statusCode != 200)
        return {};

    auto parsed = brvn::json::parse (body);

    // Only the first element of an array is used. An empty array passes a void var, whose
    // getProperty calls return the defaults, so the profile is unclaimed.
    if (auto* array = parsed.getArray())
        return fromJSON (array->isEmpty() ? juce::var() : array->getReference (0));

    return fromJSON (parsed);
}

} // namespace brvn
