namespace brvn
{
// Proves that this module's self-registering tests survive linking into each runner.
class brvn_data_structuresRegistrationTest final : public juce::UnitTest
{
public:
    brvn_data_structuresRegistrationTest()
        : juce::UnitTest ("brvn_data_structures registration", "brvn_data_structures")
    {
    }

    void runTest() override
    {
        beginTest ("module tests are linked");
        expect (true);
    }
};

static brvn_data_structuresRegistrationTest brvn_data_structuresRegistrationTestInstance;
} // namespace brvn
