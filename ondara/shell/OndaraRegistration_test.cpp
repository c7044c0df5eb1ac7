#include <juce_core/juce_core.h>

namespace ondara
{
// Proves that the program's own self-registering tests survive linking into each runner.
class OndaraRegistrationTest final : public juce::UnitTest
{
public:
    OndaraRegistrationTest() : juce::UnitTest ("ondara registration", "ondara") {}

    void runTest() override
    {
        beginTest ("program tests are linked");
        expect (true);
    }
};

static OndaraRegistrationTest ondaraRegistrationTest;
} // namespace ondara
