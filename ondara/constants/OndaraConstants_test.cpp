/*
 * Pins the composed constants to the values the rest of the program relies on: file paths, the API
 * root, the about line, a colour and one warning text. The path and address cases also set a
 * scoped override, because both are looked up at the time of the call and have to follow it. The
 * remaining cases read values that are fixed once the program has started.
 */
#include "OndaraConstants.h"
#include "RuntimeFileLocation.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace ondara
{
class OndaraConstantsTest final : public juce::UnitTest
{
public:
    OndaraConstantsTest() : juce::UnitTest ("Ondara constants", "ondara") {}

    void runTest() override
    {
        beginTest ("runtime files sit directly in the program's folder, which ends with a separator");
        {
            expectEquals (appDataFolder, brvn::filepaths::mirolaAppData + "/Ondara/");
            expectEquals (runtimeFiles::sessionFilepath, appDataFolder + "sessioncfg");
            expectEquals (runtimeFiles::profileImageDir, appDataFolder + "profile/");
            expectEquals (runtimeFiles::unionRepProfileFilepath, appDataFolder + "UnionRepProfiles.brv");
            expectEquals (runtimeFiles::lastReceivedProjectFilepath, appDataFolder + "lastreceived.brv");
        }

        beginTest ("while a test location is set the data files point into it, and back to the program's folder after");
        {
            const juce::StringArray paths { runtimeFiles::unionRepProfileFilepath,
                                            runtimeFiles::lastUnionContractNumFilepath,
                                            runtimeFiles::lastSagJobNumFilepath,
                                            runtimeFiles::lastReceivedProjectFilepath };
            // Declared outside the inner block so that the folder outlives the redirection into
            // it.
            brvn::testing::TemporaryFolder folder;
            {
                const runtimeFiles::ScopedDataFolder location (folder.getFolder());

                // Only the file name is carried over: a path ending in Ondara/rpno.brv becomes
                // rpno.brv directly inside the temporary folder.
                for (auto& path : paths)
                    expect (runtimeFiles::locate (path) == folder.getChildFile (juce::File (path).getFileName()), path);
            }

            // The scope has ended with the block above, so each path has to resolve to itself
            // again.
            for (auto& path : paths)
                expectEquals (runtimeFiles::locate (path).getFullPathName(), juce::File (path).getFullPathName());
        }

        beginTest ("the API root follows the service settings");
        {
            // The first address is given without a trailing slash, yet one is expected before
            // "api/": mirolaUrl() has to supply it.
            const brvn::ServiceSettings::ScopedOverride addresses (
                "http://127.0.0.1:4567", "http://127.0.0.1:4568", "http://127.0.0.1:4569");
            expectEquals (apiBaseUrl(), juce::String ("http://127.0.0.1:4567/api/"));
            expectEquals (apiBaseUrl() + mirolaApi::codes::isrcBatchEndpoint,
                          juce::String ("http://127.0.0.1:4567/api/codes/isrc/batch"));
        }

        beginTest ("the about line names the program, its version and the year it was built");
        {
            const juce::String buildDate (__DATE__);
            expect (
                UserStrings::appInfoText.startsWith ("Mirola Ondara " + juce::String (JUCE_APPLICATION_VERSION_STRING)),
                UserStrings::appInfoText);
            expect (UserStrings::appInfoText.contains (buildDate.getLastCharacters (4)), UserStrings::appInfoText);
            expect (UserStrings::appInfoText.containsOnly (
                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-()"));
        }

        beginTest ("the tables' text colour is the palette's dark grey text");
        expect (brvn::TableColours::defaultText == juce::Colour (0xff333434));

        beginTest ("the second generation warning keeps its blank before the line break");
        // The text is joined from two adjacent literals; this piece spans the join, so it catches
        // a blank lost at the end of the first.
        expect (codeGenerationWarnings::alreadyExists.contains ("RINs. \nCheck your email"));
    }
};

static OndaraConstantsTest ondaraConstantsTest;
} // namespace ondara
