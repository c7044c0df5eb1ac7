#include <juce_core/juce_core.h>

// Proves that the plug-in's own self-registering tests survive linking into its runner.
class CorvinaRegistrationTest final : public juce::UnitTest
{
public:
    CorvinaRegistrationTest() : juce::UnitTest ("corvina registration", "corvina") {}

    void runTest() override
    {
        beginTest ("plug-in tests are linked");
        expect (true);
    }
};

static CorvinaRegistrationTest corvinaRegistrationTest;
