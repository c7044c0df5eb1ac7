#pragma once

namespace brvn
{
/** The signed-in user of the plug-in: the e-mail address and the session token the sign-in
    request returned. Two empty texts stand for nobody. */
struct CorvinaUser
{
    juce::String email;
    juce::String token;

    /** "email" and "token" of an object as texts (a number gives its digits); a missing
        member, or a value that is no object, gives empty text. */
    static CorvinaUser fromJSON (const juce::var& json);
};
} // namespace brvn
