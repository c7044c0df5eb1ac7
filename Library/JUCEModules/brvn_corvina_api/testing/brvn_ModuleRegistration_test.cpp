namespace brvn
{
// Proves that this module's self-registering tests survive linking into each runner.
class brvn_corvina_apiRegistrationTest final : public juce::UnitTest
{
public:
    brvn_corvina_apiRegistrationTest() : juce::UnitTest ("brvn_corvina_api registration", "brvn_corvina_api") {}

    void runTest() override
    {
        beginTest ("module tests are linked");
        expect (true);
    }
};

static brvn_corvina_apiRegistrationTest brvn_corvina_apiRegistrationTestInstance;
} // namespace brvn
