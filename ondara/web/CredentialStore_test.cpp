#include "CredentialStore.h"

#include <cstdlib>
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace
{
/** A private session bus with a GNOME Keyring whose login keyring is unlocked, in a
    temporary home, for as long as the object lives. */
class PrivateSecretService
{
public:
    explicit PrivateSecretService (const juce::File& homeFolder) : home (homeFolder)
    {
        home.getChildFile ("run").createDirectory();
        const auto socket = home.getChildFile ("run").getChildFile ("bus");
        address = "unix:path=" + socket.getFullPathName();

        if (! bus.start (juce::StringArray { "dbus-daemon", "--session", "--nofork", "--address=" + address }, 0))
            return;

        for (int i = 0; i < 100 && ! socket.exists(); ++i)
            juce::Thread::sleep (20);

        const auto env = "HOME=" + home.getFullPathName().quoted()
                         + " XDG_DATA_HOME=" + home.getChildFile ("data").getFullPathName().quoted()
                         + " XDG_RUNTIME_DIR=" + home.getChildFile ("run").getFullPathName().quoted()
                         + " DBUS_SESSION_BUS_ADDRESS=" + address.quoted();

        started =
            socket.exists()
            && keyring.start (
                juce::StringArray { "sh",
                                    "-c",
                                    "printf test | " + env
                                        + " exec gnome-keyring-daemon --unlock --foreground --components=secrets" },
                0);

        // The daemon takes its name on the bus before the login keyring exists; until then a
        // store would ask to create a keyring.
        const auto loginKeyring = home.getChildFile ("data").getChildFile ("keyrings").getChildFile ("login.keyring");

        for (int i = 0; started && i < 250 && ! loginKeyring.existsAsFile(); ++i)
            juce::Thread::sleep (20);

        started = started && loginKeyring.existsAsFile();
        juce::Thread::sleep (200);
    }

    ~PrivateSecretService()
    {
        keyring.kill();
        bus.kill();
    }

    static bool toolsAreInstalled()
    {
        return juce::File ("/usr/bin/dbus-daemon").existsAsFile()
               && juce::File ("/usr/bin/gnome-keyring-daemon").existsAsFile();
    }

    juce::File home;
    juce::String address;
    juce::ChildProcess bus, keyring;
    bool started = false;
};

class CredentialStoreTest final : public juce::UnitTest
{
public:
    CredentialStoreTest() : juce::UnitTest ("Credential stores", "ondara") {}

    void runTest() override
    {
        beginTest ("the Secret Service store keeps, replaces and removes the token");
        {
            if (! PrivateSecretService::toolsAreInstalled())
            {
                logMessage ("Skipped: dbus-daemon or gnome-keyring-daemon is not installed");
                return;
            }

            const brvn::testing::TemporaryFolder temporaryHome ("keyring");
            const auto& home = temporaryHome.getFolder();
            const auto previousAddress = juce::SystemStats::getEnvironmentVariable ("DBUS_SESSION_BUS_ADDRESS", {});

            {
                PrivateSecretService service (home);
                expect (service.started, "private keyring started");
                ::setenv ("DBUS_SESSION_BUS_ADDRESS", service.address.toRawUTF8(), 1);

                bool available = false;
                for (int i = 0; i < 100 && ! available; ++i)
                {
                    available = ondara::SecretServiceCredentialStore::isAvailable();
                    if (! available)
                        juce::Thread::sleep (50);
                }
                expect (available, "the keyring answers on the bus");

                ondara::SecretServiceCredentialStore store;
                expectEquals (store.getSessionToken(), juce::String());
                expect (store.setSessionToken (juce::String::fromUTF8 (u8"tok-\u00e9-1")));
                expectEquals (store.getSessionToken(), juce::String::fromUTF8 (u8"tok-\u00e9-1"));
                expect (store.setSessionToken ("tok-2"));
                expectEquals (store.getSessionToken(), juce::String ("tok-2"));
                expect (store.setSessionToken ({}));
                expectEquals (store.getSessionToken(), juce::String());
                expect (store.clearSessionToken(), "clearing an absent token is no failure");

                // The plug-in's form: items of a service (its login file), looked up by account;
                // storing replaces the service's other items and leaves other services alone.
                brvn::SecretServiceCredentialStore login ("org.mirola.CorvinaPlus.Session", "test", "/a/session.brv");
                brvn::SecretServiceCredentialStore otherLogin (
                    "org.mirola.CorvinaPlus.Session", "test", "/b/session.brv");
                expect (login.setSecret ("a@b.test", "tok-a"));
                expect (otherLogin.setSecret ("a@b.test", "tok-other"));
                expect (store.setSessionToken ("desktop"));
                expect (login.setSecret ("c@b.test", "tok-c"));
                expectEquals (login.getSecret ("a@b.test"), juce::String(), "the previous account's item is gone");
                expectEquals (login.getSecret ("c@b.test"), juce::String ("tok-c"));
                expectEquals (otherLogin.getSecret ("a@b.test"), juce::String ("tok-other"));
                expectEquals (store.getSessionToken(), juce::String ("desktop"));
                expect (login.clearSecret ("c@b.test"));
                expectEquals (login.getSecret ("c@b.test"), juce::String());
                otherLogin.clearSecret ("a@b.test");
                store.clearSessionToken();
            }

            ::setenv ("DBUS_SESSION_BUS_ADDRESS", previousAddress.toRawUTF8(), 1);
        }
    }
};

static CredentialStoreTest credentialStoreTest;
} // namespace
