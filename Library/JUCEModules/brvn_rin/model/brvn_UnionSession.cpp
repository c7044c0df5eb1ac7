/*
 * Converts a union session to a juce::var object and back. Both directions share one set of
 * property identifiers, and a missing or unreadable time leaves the session's default in place.
 */
namespace brvn::UnionSessionVarIds
{
inline const juce::Identifier studio { "studio" };
inline const juce::Identifier sessionType { "sessionType" };
inline const juce::Identifier startTime { "startTime" };
inline const juce::Identifier endTime { "endTime" };

static void readSessionTime (const juce::var& value, const juce::Identifier& property, juce::Time& target)
{
    const auto text = value.getProperty (property, juce::String()).toString();

    if (text.isEmpty())
        return;

    const auto parsed = juce::Time::fromISO8601 (text);

    // Zero means the text could not be parsed, so target keeps its value. An unset time is written
    // as the epoch and lands here as zero too, so it stays unset.
    if (parsed.toMilliseconds() != 0)
        target = parsed;
}
} // namespace brvn::UnionSessionVarIds

namespace juce
{
var VariantConverter<brvn::UnionSession>::toVar (const brvn::UnionSession& session)
{
    namespace ids = brvn::UnionSessionVarIds;
    auto* object = new DynamicObject();
    // The var holds a counted reference, so the object is freed with its last holder.
    var result (object);
    object->setProperty (ids::studio, session.studio);
    object->setProperty (ids::sessionType, session.sessionType);
    object->setProperty (ids::startTime, session.startTime.toISO8601 (true));
    object->setProperty (ids::endTime, session.endTime.toISO8601 (true));
    return result;
}

brvn::UnionSession VariantConverter<brvn::UnionSession>::fromVar (const var& value)
{
    namespace ids = brvn::UnionSessionVarIds;
    brvn::UnionSession session;
    // A missing studio reads as -1, the struct's default.
    session.studio = (int) value.getProperty (ids::studio, -1);
    session.sessionType = value.getProperty (ids::sessionType, String()).toString();
    ids::readSessionTime (value, ids::startTime, session.startTime);
    ids::readSessionTime (value, ids::endTime, session.endTime);
    return session;
}
} // namespace juce
