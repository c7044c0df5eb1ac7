namespace brvn
{
// Proves that this module's self-registering tests survive linking into each runner.
class brvn_mirola_coreRegistrationTest final : public juce::UnitTest
{
public:
    brvn_mirola_coreRegistrationTest() : juce::UnitTest ("brvn_mirola_core registration", "brvn_mirola_core") {}

    void runTest() override
    {
        beginTest ("module tests are linked");
        expect (true);
    }
};

static brvn_mirola_coreRegistrationTest brvn_mirola_coreRegistrationTestInstance;
} // namespace brvn
