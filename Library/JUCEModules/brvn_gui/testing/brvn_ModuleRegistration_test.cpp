namespace brvn
{
// Proves that this module's self-registering tests survive linking into each runner.
class brvn_guiRegistrationTest final : public juce::UnitTest
{
public:
    brvn_guiRegistrationTest() : juce::UnitTest ("brvn_gui registration", "brvn_gui") {}

    void runTest() override
    {
        beginTest ("module tests are linked");
        expect (true);
    }
};

static brvn_guiRegistrationTest brvn_guiRegistrationTestInstance;
} // namespace brvn
