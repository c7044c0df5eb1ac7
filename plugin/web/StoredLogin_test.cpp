#include "core/PluginProcessor.h"
#include "core/PluginStateTree.h"

#include <brvn_corvina_api/brvn_corvina_api.h>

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
            const auto folder = juce::File::createTempFile ("corvinalogin");
            folder.createDirectory();
            brvn::InMemoryCredentialStore store;
            const brvn::SessionPersistenceFile::ScopedTestLocation location (folder, store);
            MirolaAudioProcessor processor;

            const auto isLoggedInAtEditorCreation = [&processor]
            {
                std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
                return static_cast<bool> (processor.getStateTree()[PluginStateIds::isLoggedIn]);
            };

            expect (! isLoggedInAtEditorCreation());

            brvn::SessionPersistenceFile (brvn::corvina::productName).writeUserData ({ "demo@mirola.test", "tok" });
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
            expect (isLoggedInAtEditorCreation());

            brvn::SessionPersistenceFile (brvn::corvina::productName).clearUserData();
            expect (! isLoggedInAtEditorCreation());
            folder.deleteRecursively();
        }
    }
};

static StoredLoginAtEditorTest storedLoginAtEditorTest;
} // namespace
