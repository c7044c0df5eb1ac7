/*
 * Builds a user from parsed JSON; a nested array or object becomes its JSON text, so that member
 * is not empty.
 */
namespace brvn
{
CorvinaUser CorvinaUser::fromJSON (const juce::var& json)
{
    if (! json.isObject())
        return {};

    const auto text = [&json] (const char* key) -> juce::String
    {
        const auto value = json.getProperty (key, {});
        return value.isArray() || value.isObject() ? brvn::json::toString (value, true) : value.toString();
    };

    return { text ("email"), text ("token") };
}
} // namespace brvn
