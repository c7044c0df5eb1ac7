/*
 * Checks the web addresses against overridden service settings, and the home paths against JUCE's
 * own folder look-ups. The address functions are called while a local override object is alive and
 * again after its block has closed, so an address kept from an earlier call would show up as a
 * mismatch. The paths are globals built at load, so they are only compared here.
 */
namespace brvn
{
class SharedConstantsTest final : public juce::UnitTest
{
public:
    SharedConstantsTest() : juce::UnitTest ("Shared constants", "brvn_rin") {}

    void runTest() override
    {
        beginTest ("web addresses follow the service settings at each call");
        {
            // The first address lacks its closing slash and the second has one. Both must come
            // back with exactly one, so that "get-codes" can be appended directly.
            const ServiceSettings::ScopedOverride addresses (
                "http://127.0.0.1:4567/site", "http://localhost:4568/store/", "http://127.0.0.1:4569/");
            expectEquals (urls::mirolaUrl(), juce::String ("http://127.0.0.1:4567/site/"));
            expectEquals (urls::s3BucketPath(), juce::String ("http://localhost:4568/store/"));
            expectEquals (urls::getCodesPage(), juce::String ("http://127.0.0.1:4567/site/get-codes"));
            expectEquals (urls::createAccountPage(), juce::String ("http://127.0.0.1:4567/site/account/create"));
            expectEquals (urls::contactPage(), juce::String ("http://127.0.0.1:4567/site/contact"));
        }

        // Read after the block has closed and the override object is gone: the address must match
        // the settings again and be an https one.
        expectEquals (urls::mirolaUrl(), ServiceSettings::webRoot());
        expect (urls::mirolaUrl().startsWith ("https://") && urls::mirolaUrl().endsWithChar ('/'));

        beginTest ("paths in the user's home are joined by one separator and end without one");
        {
            const auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
            expectEquals (filepaths::userAppData, appData.getFullPathName());
            expectEquals (filepaths::mirolaAppData, appData.getFullPathName() + "/Mirola");
            expectEquals (filepaths::newProfileFilepath, filepaths::mirolaAppData + "/LocalProfiles.brv");
            expectEquals (filepaths::profileFilepath, filepaths::mirolaAppData + "/Profiles.brv");
            expectEquals (juce::File (filepaths::userDownloads).getParentDirectory().getFullPathName(),
                          filepaths::userHome);

            // Pointers avoid copying the globals; the path itself is the failure message.
            for (auto* path : { &filepaths::userHome,
                                &filepaths::userDocuments,
                                &filepaths::userAppData,
                                &filepaths::mirolaAppData,
                                &filepaths::userDownloads })
                expect (path->isNotEmpty() && ! path->endsWith ("/") && ! path->contains ("//"), *path);
        }
    }
};

static SharedConstantsTest sharedConstantsTest;
} // namespace brvn
