namespace brvn
{
// Proves that this module's self-registering tests survive linking into each runner.
class brvn_fontsRegistrationTest final : public juce::UnitTest
{
public:
    brvn_fontsRegistrationTest() : juce::UnitTest ("brvn_fonts registration", "brvn_fonts") {}

    void runTest() override
    {
        beginTest ("module tests are linked");
        expect (true);
    }
};

static brvn_fontsRegistrationTest brvn_fontsRegistrationTestInstance;
} // namespace brvn
