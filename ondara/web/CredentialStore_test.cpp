/*
 * Tests the credential stores against real daemons. Each keyring case starts a dbus-daemon of its
 * own in a temporary home, adds a gnome-keyring-daemon where it needs one, and points
 * DBUS_SESSION_BUS_ADDRESS at that bus. The remembering store is tested without daemons, on top of
 * an in-memory store that counts its reads. The last two groups let createForPlatform choose a
 * store and then follow a token from the sign-in to the next start. The environment variable and
 * libsecret's connection belong to the whole process, so the cases depend on their order and on
 * restoring what they change.
 */
#include "ApiWrapper.h"
#include "CredentialStore.h"
#include "UserSession.h"

#include <cstdlib>
#include <libsecret/secret.h>
#include <sys/stat.h>
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace
{
/** A private session bus with a GNOME Keyring, in a temporary home, for as long as the
    object lives. Its login keyring is unlocked; or, when asked, the bus has a keyring that
    has no login keyring and no prompter, so that every write waits for a prompt nobody can
    answer (as a locked keyring on a desktop without one); or no Secret Service at all. */
class PrivateSecretService
{
public:
    enum class Keyring
    {
        unlocked,
        locked,
        none
    };

    // A failed start neither throws nor asserts here: started stays false, and the case that made
    // the object reports it.
    explicit PrivateSecretService (const juce::File& homeFolder, Keyring kind = Keyring::unlocked) : home (homeFolder)
    {
        // libsecret keeps its connection to the first bus it used; each service here is a
        // bus of its own.
        secret_service_disconnect();
        // The folder must exist before dbus-daemon can create its socket in it; the keyring gets
        // it as its runtime folder too.
        home.getChildFile ("run").createDirectory();
        const auto socket = home.getChildFile ("run").getChildFile ("bus");
        address = "unix:path=" + socket.getFullPathName();

        // The 0 asks for neither of the daemon's output streams, as nothing here reads them.
        if (! bus.start (juce::StringArray { "dbus-daemon", "--session", "--nofork", "--address=" + address }, 0))
            return;

        // The daemon starts in the background, so the socket is awaited for up to 100 * 20 ms = 2
        // s.
        for (int i = 0; i < 100 && ! socket.exists(); ++i)
            juce::Thread::sleep (20);

        // Written in front of the command, the variables reach the keyring daemon alone and leave
        // this process's environment as it is. Home and data folder point into the temporary home,
        // which keeps the user's own keyring out of the tests. The paths are quoted because a
        // shell reads them.
        const auto env = "HOME=" + home.getFullPathName().quoted()
                         + " XDG_DATA_HOME=" + home.getChildFile ("data").getFullPathName().quoted()
                         + " XDG_RUNTIME_DIR=" + home.getChildFile ("run").getFullPathName().quoted()
                         + " DBUS_SESSION_BUS_ADDRESS=" + address.quoted();

        if (kind == Keyring::none)
        {
            started = socket.exists();
            return;
        }

        if (kind == Keyring::locked)
        {
            // With exec the daemon takes the shell's place, so that killing the child process ends
            // the daemon itself.
            started = socket.exists()
                      && keyring.start (
                          juce::StringArray {
                              "sh", "-c", env + " exec gnome-keyring-daemon --foreground --components=secrets" },
                          0);
            // Waits up to 100 * 50 ms = 5 s for the Secret Service to answer. There is no login
            // keyring file to wait for in this kind.
            for (int i = 0; started && i < 100 && ! ownsName(); ++i)
                juce::Thread::sleep (50);
            return;
        }

        // With --unlock the daemon reads the password of the login keyring from its standard
        // input, which is why printf is piped into it.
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

        // Waits up to 250 * 20 ms = 5 s for the keyring file; the next line turns its absence into
        // a failed start.
        for (int i = 0; started && i < 250 && ! loginKeyring.existsAsFile(); ++i)
            juce::Thread::sleep (20);

        started = started && loginKeyring.existsAsFile();
        juce::Thread::sleep (200);
    }

    ~PrivateSecretService()
    {
        // libsecret lets go of the bus first, then the keyring is killed and the bus last, so that
        // nothing loses a bus it still uses.
        secret_service_disconnect();
        keyring.kill();
        bus.kill();
    }

    /** True once the keyring answers on this bus (the variable must point at it). */
    bool ownsName() const
    {
        // isAvailable() takes no address and goes by the environment, so the variable is switched
        // for the length of the call and put back on return.
        const ScopedBus scoped (address);
        return ondara::SecretServiceCredentialStore::isAvailable();
    }

    /** Points the program's session bus at the given address while it lives. */
    struct ScopedBus
    {
        // The old address is saved in the initialiser list, before the body overwrites it. Nested
        // objects restore in reverse order, so the outermost one brings back the address from
        // before them all.
        explicit ScopedBus (const juce::String& address)
            : previous (juce::SystemStats::getEnvironmentVariable ("DBUS_SESSION_BUS_ADDRESS", {}))
        {
            ::setenv ("DBUS_SESSION_BUS_ADDRESS", address.toRawUTF8(), 1);
        }
        ~ScopedBus() { ::setenv ("DBUS_SESSION_BUS_ADDRESS", previous.toRawUTF8(), 1); }

        const juce::String previous;
    };

    // Lets the cases skip with a log line on a machine without the daemons, where they would
    // otherwise fail.
    static bool toolsAreInstalled()
    {
        return juce::File ("/usr/bin/dbus-daemon").existsAsFile()
               && juce::File ("/usr/bin/gnome-keyring-daemon").existsAsFile();
    }

    juce::File home;
    juce::String address;
    juce::ChildProcess bus, keyring;
    // Tells whether the processes this kind needs could be started; for an unlocked keyring the
    // login keyring file must exist as well.
    bool started = false;
};

class CredentialStoreTest final : public juce::UnitTest
{
public:
    CredentialStoreTest() : juce::UnitTest ("Credential stores", "ondara") {}

    void runTest() override
    {
        testRememberingStore();
        testSecretServiceStore();
        // A keyring that was left waiting for a prompt leaves GIO's session connection behind
        // in this process: the cases with a locked keyring come last.
        testStoreChoice();
        testRememberedSignIn();
    }

    void testSecretServiceStore()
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
            // Kept for the end of the case: the variable is set directly here, without a
            // ScopedBus, and must not go on naming a bus that has been killed.
            const auto previousAddress = juce::SystemStats::getEnvironmentVariable ("DBUS_SESSION_BUS_ADDRESS", {});

            {
                PrivateSecretService service (home);
                expect (service.started, "private keyring started");
                ::setenv ("DBUS_SESSION_BUS_ADDRESS", service.address.toRawUTF8(), 1);

                bool available = false;
                // Asks for up to 100 * 50 ms = 5 s, because the login keyring file can be there
                // before the service answers on the bus.
                for (int i = 0; i < 100 && ! available; ++i)
                {
                    available = ondara::SecretServiceCredentialStore::isAvailable();
                    if (! available)
                        juce::Thread::sleep (50);
                }
                expect (available, "the keyring answers on the bus");

                ondara::SecretServiceCredentialStore store;
                expectEquals (store.getSessionToken(), juce::String());
                // The é takes two bytes in UTF-8, so this also shows that the token survives the
                // way through libsecret's C strings.
                expect (store.setSessionToken (juce::String::fromUTF8 (u8"tok-\u00e9-1")));
                expectEquals (store.getSessionToken(), juce::String::fromUTF8 (u8"tok-\u00e9-1"));
                expect (store.setSessionToken ("tok-2"));
                expectEquals (store.getSessionToken(), juce::String ("tok-2"));
                // Storing an empty token amounts to removing it: the next read finds nothing.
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

                // Chosen by trying it: the check value leaves the stored token alone.
                const brvn::testing::ScopedLogCapture capture;
                const auto tokenFile = home.getChildFile ("sessiontoken");
                auto chosen =
                    brvn::CredentialStore::createForPlatform ("org.mirola.Ondara.Session", "test", {}, tokenFile);
                // The choice comes wrapped in a remembering store, so what was really picked shows
                // only in the store behind it.
                auto* remembering = dynamic_cast<brvn::RememberingCredentialStore*> (chosen.get());
                expect (remembering != nullptr
                        && dynamic_cast<brvn::SecretServiceCredentialStore*> (&remembering->getLastingStore())
                               != nullptr);
                expect (capture.getLines().joinIntoString ("\n").contains ("Secret Service"));
                // This is the value stored before the choice, so trying the keyring out has
                // neither replaced nor removed it.
                expectEquals (chosen->getSessionToken(), juce::String ("desktop"));
                expect (chosen->setSessionToken ("chosen"));
                // Read through the other store object, which shows that the token reached the
                // keyring and is not just held in the wrapper's memory.
                expectEquals (store.getSessionToken(), juce::String ("chosen"));
                expect (! tokenFile.exists());
                store.clearSessionToken();
            }

            ::setenv ("DBUS_SESSION_BUS_ADDRESS", previousAddress.toRawUTF8(), 1);
        }
    }

    /** Counts the reads that reach it; otherwise an in-memory store. */
    struct CountingStore final : public brvn::CredentialStore
    {
        juce::String getSecret (const juce::String& account) override
        {
            // Counted before the inner store is asked, so that a failing read counts too.
            ++reads;
            return inner.getSecret (account);
        }
        bool setSecret (const juce::String& account, const juce::String& secret) override
        {
            return inner.setSecret (account, secret);
        }
        bool clearSecret (const juce::String& account) override { return inner.clearSecret (account); }

        ondara::InMemoryCredentialStore inner;
        std::atomic<int> reads { 0 };
    };

    void testRememberingStore()
    {
        beginTest ("the session keeps its token for the whole run whatever the lasting store does");
        {
            auto lasting = std::make_unique<CountingStore>();
            // The remembering store owns the object after the move; the reference keeps its
            // counter and its failure switch within reach, and is valid as long as that store
            // lives.
            auto& counting = *lasting;
            counting.inner.setSecret ("a@b.test", "from-last-run");
            brvn::RememberingCredentialStore store (std::move (lasting));

            expectEquals (store.getSecret ("a@b.test"), juce::String ("from-last-run"));
            expectEquals (store.getSecret ("a@b.test"), juce::String ("from-last-run"));
            // The one read has settled what the run knows, so another account gets an empty answer
            // from memory without a second read.
            expectEquals (store.getSecret ("other@b.test"), juce::String());
            expectEquals (counting.reads.load(), 1, "the lasting store is read once");

            // A keyring that locks or breaks during the run: writes fail and say so, and the run
            // still has its token.
            counting.inner.setFailing (true);
            // The return value speaks for the lasting store alone: it is false here, yet the next
            // line still finds the token in memory.
            expect (! store.setSecret ("c@b.test", "new-token"), "a failed write is reported");
            expectEquals (store.getSecret ("c@b.test"), juce::String ("new-token"));
            expectEquals (store.getSecret ("a@b.test"), juce::String(), "one secret at a time");

            // The same split when removing: the lasting store fails, which is reported, but the
            // memory is emptied all the same.
            expect (! store.clearSecret ("c@b.test"));
            expectEquals (store.getSecret ("c@b.test"), juce::String(), "signed out for the run");
            expectEquals (counting.reads.load(), 1);

            counting.inner.setFailing (false);
            expect (store.setSecret ("c@b.test", "kept"));
            expectEquals (counting.inner.getSecret ("c@b.test"), juce::String ("kept"));
            // An empty secret clears the account in both places, as the next two checks show.
            expect (store.setSecret ("c@b.test", {}));
            expectEquals (counting.inner.getStoredAccount(), juce::String());
            expectEquals (store.getSecret ("c@b.test"), juce::String());
        }

        beginTest ("a store that could not be read at the start is not asked again during the run");
        {
            auto lasting = std::make_unique<CountingStore>();
            auto& counting = *lasting;
            counting.inner.setFailing (true);
            brvn::RememberingCredentialStore store (std::move (lasting));

            for (int i = 0; i < 5; ++i)
                expectEquals (store.getSecret ("a@b.test"), juce::String());

            // The failed first read stands as the answer for the run: five calls, one read. A
            // keyring that hangs would otherwise be waited for at each request.
            expectEquals (counting.reads.load(), 1);
        }
    }

    /** The platform store with the session bus at the given address (no bus when empty). */
    static std::unique_ptr<brvn::CredentialStore>
        chooseStore (const juce::String& busAddress, const juce::File& tokenFile, juce::String& log, double& seconds)
    {
        // The address and the log capture apply to the choice alone and end on return. A caller
        // that wants to use the store on a certain bus afterwards has to set that bus again.
        const PrivateSecretService::ScopedBus bus (busAddress);
        const brvn::testing::ScopedLogCapture capture;
        const auto started = juce::Time::getMillisecondCounterHiRes();
        auto store = brvn::CredentialStore::createForPlatform ("org.mirola.Ondara.Session", "test", {}, tokenFile);
        // The counter gives milliseconds, the caller's limit is in seconds.
        seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
        log = capture.getLines().joinIntoString ("\n");
        return store;
    }

    void testStoreChoice()
    {
        beginTest ("the store is chosen by trying it: the Secret Service only when it stores in time");
        {
            if (! PrivateSecretService::toolsAreInstalled())
            {
                logMessage ("Skipped: dbus-daemon or gnome-keyring-daemon is not installed");
                return;
            }

            using Keyring = PrivateSecretService::Keyring;
            // The three rows all expect the file store; the choice of a working keyring is checked
            // in testSecretServiceStore. A row with bus set to false gets an address where nothing
            // listens.
            const struct
            {
                const char* name;
                Keyring keyring;
                bool bus;
                bool secretService;
            } cases[] = {
                { "no session bus", Keyring::none, false, false },
                { "a bus without a Secret Service", Keyring::none, true, false },
                { "a locked keyring with no prompter", Keyring::locked, true, false },
            };

            for (const auto& c : cases)
            {
                const brvn::testing::TemporaryFolder home ("store-choice");
                // A bus is started for the row "no session bus" as well, so started holds there
                // too; that row just does not use its address for the choice.
                PrivateSecretService service (home.getFolder(), c.keyring);
                expect (service.started, c.name);
                const auto tokenFile = home.getFolder().getChildFile ("Ondara").getChildFile ("sessiontoken");

                juce::String log;
                double seconds = 0;
                auto store = chooseStore (
                    c.bus ? service.address : juce::String ("unix:path=/nonexistent"), tokenFile, log, seconds);
                auto* remembering = dynamic_cast<brvn::RememberingCredentialStore*> (store.get());
                expect (remembering != nullptr, c.name);

                // expect() records a failure and goes on, so the pointer has to be tested before
                // it is used below.
                if (remembering == nullptr)
                    continue;

                auto& lasting = remembering->getLastingStore();
                const bool isSecretService = dynamic_cast<brvn::SecretServiceCredentialStore*> (&lasting) != nullptr;
                expect (isSecretService == c.secretService, c.name);
                // The comparison demands exactly one of the two kinds: a file store where no
                // Secret Service is expected, and no file store where one is.
                expect ((dynamic_cast<brvn::FileCredentialStore*> (&lasting) != nullptr) != c.secretService, c.name);
                // In the locked row a write waits for a prompt that nobody answers. The limit
                // proves that the trial write is given up and not waited out.
                expect (seconds < 2.5, juce::String (c.name) + ": the choice took " + juce::String (seconds, 2) + " s");
                // The log has to name the place chosen: the Secret Service, or the full path of
                // the token file.
                expect (log.contains (c.secretService ? "Secret Service" : tokenFile.getFullPathName()),
                        juce::String (c.name) + ": " + log);

                // Storing goes to the chosen place and stays within the limit too.
                const PrivateSecretService::ScopedBus bus (service.address);
                // Timed from here, with the row's own bus set again, because chooseStore has
                // already put the old address back.
                const auto started = juce::Time::getMillisecondCounterHiRes();
                // Keeping only the lower-case letters gives each row a token of its own without
                // spaces: "no session bus" becomes "tok-nosessionbus".
                expect (store->setSessionToken (
                    "tok-" + juce::String (c.name).retainCharacters ("abcdefghijklmnopqrstuvwxyz")));
                expect (juce::Time::getMillisecondCounterHiRes() - started < 2500.0, c.name);
                expect (tokenFile.existsAsFile() != c.secretService, c.name);
                store->clearSessionToken();
            }
        }
    }

    void testRememberedSignIn()
    {
        beginTest ("Remembered sign-in: with a locked keyring the token goes to the file and every request carries it");
        {
            if (! PrivateSecretService::toolsAreInstalled())
            {
                logMessage ("Skipped: dbus-daemon or gnome-keyring-daemon is not installed");
                return;
            }

            const brvn::testing::TemporaryFolder home ("remembered");
            PrivateSecretService service (home.getFolder(), PrivateSecretService::Keyring::locked);
            expect (service.started);
            const auto sessionFile = home.getFolder().getChildFile ("Ondara").getChildFile ("sessioncfg");
            // The same rule that the program uses for its default store, so the token file lies
            // where a real run would put it.
            const auto tokenFile = ondara::FileCredentialStore::fileBeside (sessionFile);
            const juce::String token ("tok-9f2c41d8e7");

            {
                juce::String log;
                double seconds = 0;
                auto store = chooseStore (service.address, tokenFile, log, seconds);
                // Sends each UserSession made without a location to the temporary file and this
                // store. It is declared after the store, so it is undone before the store goes.
                const UserSession::ScopedDefaultLocation location (sessionFile, *store);

                // What the sign-in page does with the service's reply ("Keep me logged in" on).
                {
                    // The session object is gone before the headers are built, so their token has
                    // to come from what was stored and not from this object.
                    UserSession session;
                    session.setUserId ("42");
                    session.setSessionToken (token);
                    session.setSessionPersistence (true);
                    session.write();
                }

                // Asked three times, because the token must be there for later requests as well
                // and not just for the first.
                for (int i = 0; i < 3; ++i)
                    expect (getAuthHeaderString().contains ("Quillon-User-Token: " + token), getAuthHeaderString());

                expect (! log.contains (token));
            }

            struct stat info
            {
            };
            // The mask drops the file type and leaves the permissions; 0600 lets only the owner
            // read and write.
            expect (::stat (tokenFile.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & 0777) == 0600);
            // The file holds the bare token, with no line end or label around it.
            expectEquals (tokenFile.loadFileAsString(), token);

            // Searches the whole temporary home, session file and keyring data included, for a
            // second copy of the token. The size limit keeps it from loading very large files.
            for (const auto& f : home.getFolder().findChildFiles (juce::File::findFiles, true))
                if (f != tokenFile && f.getSize() < 10000000)
                    expect (! f.loadFileAsString().contains (token), "the token is in " + f.getFullPathName());

            // The next start resumes the session from the file.
            juce::String log;
            double seconds = 0;
            // A new store begins with an empty memory, as the next start of the program does, so
            // the token can only come from the file.
            auto nextRun = chooseStore (service.address, tokenFile, log, seconds);
            const UserSession::ScopedDefaultLocation location (sessionFile, *nextRun);
            // Nothing is set on this session: what it reports was read back from the session file
            // and the store.
            const UserSession session;
            expect (session.getSessionPersistence());
            expectEquals (session.getSessionToken(), token);
            expect (getAuthHeaderString().contains ("Quillon-User-Token: " + token));
        }
    }
};

// Registers the test with JUCE when the program's static objects are constructed.
static CredentialStoreTest credentialStoreTest;
} // namespace
