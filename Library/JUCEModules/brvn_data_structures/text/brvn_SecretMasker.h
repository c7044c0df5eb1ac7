#pragma once

namespace brvn
{
/**
    Masks the values of secret fields in text that goes to a log: JSON members (also escaped
    JSON inside a JSON text), header lines, "name : value" form records and query parameters.

    A field is secret when its name, in any case, is one of the words it was given, or ends
    with one after a separator or a camel-case hump ("Quillon-User-Token", "access_token",
    "sessionToken"); JSON escapes in names count as the characters they stand for. The value
    is replaced by a fixed run of asterisks whatever its length; a quoted value stays quoted
    and a bracketed one becomes one quoted run. Values already masked stay as they are.

    Whoever builds a log text from parts should mask a secret part as it is added
    (isSecretName, maskText), so that no value can be mistaken for the text around it; mask()
    is for texts that arrive whole, such as a server's reply.
*/
class SecretMasker
{
public:
    /** Replaces every masked value. */
    static constexpr const char* maskText = "********";

    struct Options
    {
        /** Empty values are masked too (a present but empty token still hides its length). */
        bool maskEmptyValues = false;

        /** A bare value of a quoted JSON member (a number, true) becomes a quoted mask, so
            that the text stays JSON. */
        bool quoteBareJsonValues = false;
    };

    SecretMasker (juce::StringArray secretWords, Options options);

    /** The words the program treats as secrets: passwords, tokens, secrets and
        social-security numbers. */
    static juce::StringArray getDefaultSecretWords();

    bool isSecretName (const juce::String& name) const;

    juce::String mask (const juce::String& text) const;

private:
    std::vector<std::u32string> words;
    Options options;
};
} // namespace brvn
