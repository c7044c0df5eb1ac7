namespace brvn
{
// Proves that this module's self-registering tests survive linking into each runner.
class brvn_mirola_guiRegistrationTest final : public juce::UnitTest
{
public:
    brvn_mirola_guiRegistrationTest() : juce::UnitTest ("brvn_mirola_gui registration", "brvn_mirola_gui") {}

    void runTest() override
    {
        beginTest ("module tests are linked");
        expect (true);
    }
};

static brvn_mirola_guiRegistrationTest brvn_mirola_guiRegistrationTestInstance;
} // namespace brvn
