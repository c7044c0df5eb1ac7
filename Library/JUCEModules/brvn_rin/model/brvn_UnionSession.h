#pragma once

namespace brvn
{
/** One union session of a recording. Sessions are kept in the recording record, not in its node:
    they reach files and the cloud through their var form (see the VariantConverter below). */
struct UnionSession
{
    int studio = -1;
    juce::String sessionType;
    juce::Time startTime; // 0 while unset
    juce::Time endTime; // 0 while unset
};
} // namespace brvn

namespace juce
{
/** The var form of a union session: { "studio": int, "sessionType": text, "startTime": ISO 8601,
    "endTime": ISO 8601 }. Times are written in local time with the UTC offset. */
template <>
struct VariantConverter<brvn::UnionSession>
{
    static var toVar (const brvn::UnionSession& session);
    static brvn::UnionSession fromVar (const var& value);
};
} // namespace juce
