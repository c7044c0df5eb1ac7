/*
 * Checks isSecretName on single names, then mask() on whole texts. Two maskers share the default
 * words and differ in their options, so one input shows what the options change; the last group
 * runs through the strict one alone. The static instance at the end registers the test when it is
 * constructed.
 */
namespace brvn
{
class SecretMaskerTest final : public juce::UnitTest
{
public:
    SecretMaskerTest() : juce::UnitTest ("Secret masker", "brvn_data_structures") {}

    void runTest() override
    {
        const SecretMasker plain (SecretMasker::getDefaultSecretWords(), {});
        // Both options on, in the order they are declared: maskEmptyValues, then
        // quoteBareJsonValues.
        const SecretMasker strict (SecretMasker::getDefaultSecretWords(), { true, true });

        beginTest ("names: the words, alone or at the end after a separator or a hump");
        {
            // "tokens" and "passwordless" hold a word but do not end with one; "lessn" and
            // "mytoken" end with one, but no separator or capital marks where it starts.
            const std::pair<const char*, bool> cases[] = {
                { "password", true },     { "PASSWORD", true },      { "Quillon-User-Token", true },
                { "access_token", true }, { "sessionToken", true },  { "ssn_last_four", true },
                { "tokens", false },      { "passwordless", false }, { "lessn", false },
                { "mytoken", false },     { "email", false },        { "", false },
            };

            for (const auto& [label, secret] : cases)
                expect (plain.isSecretName (label) == secret, label);

            // Built with its own list, so the default word "password" must not match here.
            const SecretMasker onlyPins ({ "pin" }, {});
            expect (onlyPins.isSecretName ("card_pin") && ! onlyPins.isSecretName ("password"),
                    "the words it was given");
        }

        beginTest ("the options: empty values and bare values of JSON members");
        {
            struct Case
            {
                const char* in;
                const char* plainOut;
                const char* strictOut;
            };

            // The query parameter comes out the same from both maskers, because its key has no
            // quotes to pass on to the mask. A null stays even under strict.
            const Case cases[] = {
                { "Quillon-User-Token: ", "Quillon-User-Token: ", "Quillon-User-Token: ********" },
                { "{\"password\": \"\"}", "{\"password\": \"\"}", "{\"password\": \"********\"}" },
                { "{\"token\" : 12, \"ssn\": true}",
                  "{\"token\" : ********, \"ssn\": ********}",
                  "{\"token\" : \"********\", \"ssn\": \"********\"}" },
                { "token=12&x=1", "token=********&x=1", "token=********&x=1" },
                { "{\"token\": null}", "{\"token\": null}", "{\"token\": null}" },
            };

            for (const auto& c : cases)
            {
                expectEquals (plain.mask (c.in), juce::String (c.plainOut), c.in);
                expectEquals (strict.mask (c.in), juce::String (c.strictOut), c.in);
            }
        }

        beginTest ("names written with JSON escapes, and text around the values, are read as they are");
        {
            // In the second case the "}" inside a string must not end the object. The path ends
            // with a secret word, but no ':' or '=' follows, so it stays. In the last case the
            // name stands in escaped quotes, so the bare y is replaced by a mask in escaped quotes
            // too.
            const std::pair<const char*, const char*> cases[] = {
                { "{\"pass\\u0077ord\":\"x\"}", "{\"pass\\u0077ord\":\"********\"}" },
                { "{\"\\u0074oken\": {\"a\": [1, \"}\"]}, \"id\": 3}", "{\"\\u0074oken\": \"********\", \"id\": 3}" },
                { "C:\\users\\token", "C:\\users\\token" },
                // A form value holding the record separator does not hide the next name.
                { "email : a ;\nb ;\npassword : c2VjcmV0 ;\n", "email : a ;\nb ;\npassword : ******** ;\n" },
                { "{\"name\": \"x\\\"password\\\": y\"}", "{\"name\": \"x\\\"password\\\": \\\"********\\\"\"}" },
            };

            for (const auto& [in, out] : cases)
                expectEquals (strict.mask (in), juce::String (out), in);
        }
    }
};

static SecretMaskerTest secretMaskerTest;
} // namespace brvn
