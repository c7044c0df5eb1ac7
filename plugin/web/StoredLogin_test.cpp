/*
 * Checks that the stored login and the isLoggedIn flag of the state tree agree, once when an
 * editor is created and once after a refused session. Both cases first redirect
 * SessionPersistenceFile to a temporary folder and an in-memory credential store, then write or
 * clear the login through short-lived file objects and read the outcome back. The static instance
 * at the end registers the test with JUCE.
 */
#include "core/PluginProcessor.h"
#include "core/PluginStateTree.h"
#include "web/PluginRequests.h"

#include <brvn_corvina_api/brvn_corvina_api.h>
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace
{
class StoredLoginAtEditorTest final : public juce::UnitTest
{
public:
    StoredLoginAtEditorTest() : juce::UnitTest ("Stored login at editor creation", "corvina") {}

    void runTest() override
    {
        beginTest ("a new editor's isLoggedIn mirrors the stored login of CorvinaPlus");
        {
            const brvn::testing::TemporaryFolder temporary ("corvinalogin");
            const auto& folder = temporary.getFolder();
            brvn::InMemoryCredentialStore store;
            // Declared after the folder and the store it is given, so it is destroyed before them.
            // The processor comes later still and lives wholly within the redirected location.
            const brvn::SessionPersistenceFile::ScopedTestLocation location (folder, store);
            MirolaAudioProcessor processor;

            const auto isLoggedInAtEditorCreation = [&processor]
            {
                // The editor dies when the lambda returns, after the flag has been read. Otherwise
                // createEditorIfNeeded would hand back the editor still active and the next call
                // would test no creation.
                std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
                return static_cast<bool> (processor.getStateTree()[PluginStateIds::isLoggedIn]);
            };

            expect (! isLoggedInAtEditorCreation());

            brvn::SessionPersistenceFile (brvn::corvina::productName).writeUserData ({ "demo@mirola.test", "tok" });
            brvn::testing::pumpFor (50);
            expect (isLoggedInAtEditorCreation());

            brvn::SessionPersistenceFile (brvn::corvina::productName).clearUserData();
            expect (! isLoggedInAtEditorCreation());
        }

        beginTest ("a refused session signs out and shows the sign-in screen");
        {
            const brvn::testing::TemporaryFolder temporary ("corvinalogin");
            const auto& folder = temporary.getFolder();
            brvn::InMemoryCredentialStore store;
            const brvn::SessionPersistenceFile::ScopedTestLocation location (folder, store);
            brvn::SessionPersistenceFile (brvn::corvina::productName).writeUserData ({ "demo@mirola.test", "dead" });
            brvn::testing::pumpFor (50);

            // This tree is built without a processor or editor, so the flag is set to true by
            // hand; only then does the false found below prove a change.
            auto root = pluginState::createDefaultState();
            root.setProperty (PluginStateIds::isLoggedIn, true, nullptr);
            brvn::signOutAfterRefusal (root);

            expect (! brvn::SessionPersistenceFile (brvn::corvina::productName).containsUserData());
            expect (store.getStoredAccount().isEmpty(), "the dead token left the store");
            expect (! static_cast<bool> (root[PluginStateIds::isLoggedIn]));
            expectEquals (root[PluginStateIds::currentComponent].toString(), juce::String ("LoginComponent"));
        }
    }
};

static StoredLoginAtEditorTest storedLoginAtEditorTest;
} // namespace
