namespace brvn
{
// Proves that this module's self-registering tests survive linking into each runner.
class brvn_mirolaRegistrationTest final : public juce::UnitTest
{
public:
    brvn_mirolaRegistrationTest() : juce::UnitTest ("brvn_mirola registration", "brvn_mirola") {}

    void runTest() override
    {
        beginTest ("module tests are linked");
        expect (true);
    }
};

static brvn_mirolaRegistrationTest brvn_mirolaRegistrationTestInstance;
} // namespace brvn
