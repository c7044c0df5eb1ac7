/*
 * Pins the session type list to the catalogue's present content, so a catalogue update that adds,
 * renames or reorders a "Studio" role fails here.
 */
#include "Roles.h"

class SessionTypesTest final : public juce::UnitTest
{
public:
    SessionTypesTest() : juce::UnitTest ("session types", "corvina") {}

    void runTest() override
    {
        beginTest ("the studio roles of the catalogue, in catalogue order");
        {
            const juce::StringArray expected { "Artist Vocals",
                                               "Demo",
                                               "Digital Editing",
                                               "Editing",
                                               "Live Performance",
                                               "Mastering",
                                               "Mixing",
                                               "Overdub",
                                               "Pre-Production",
                                               "Preservation",
                                               "Production",
                                               "Project",
                                               "Remixing",
                                               "Tracking",
                                               "Transfer",
                                               "Transfers And Safeties",
                                               "Vocal" };
            // Joining both lists with "|" checks spelling, order and count in one comparison, and
            // a failure prints both lists in full.
            expectEquals (roles::getSessionTypes().joinIntoString ("|"), expected.joinIntoString ("|"));
        }
    }
};

// Constructing a juce::UnitTest adds it to JUCE's global list of tests, so this static object is
// what lets a runner find the class.
static SessionTypesTest sessionTypesTest;
