namespace brvn
{
// Proves that this module's self-registering tests survive linking into each runner.
class brvn_webRegistrationTest final : public juce::UnitTest
{
public:
    brvn_webRegistrationTest() : juce::UnitTest ("brvn_web registration", "brvn_web") {}

    void runTest() override
    {
        beginTest ("module tests are linked");
        expect (true);
    }
};

static brvn_webRegistrationTest brvn_webRegistrationTestInstance;
} // namespace brvn
