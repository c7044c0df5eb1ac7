namespace brvn
{
// Proves that this module's self-registering tests survive linking into each runner.
class brvn_rinRegistrationTest final : public juce::UnitTest
{
public:
    brvn_rinRegistrationTest() : juce::UnitTest ("brvn_rin registration", "brvn_rin") {}

    void runTest() override
    {
        beginTest ("module tests are linked");
        expect (true);
    }
};

static brvn_rinRegistrationTest brvn_rinRegistrationTestInstance;
} // namespace brvn
