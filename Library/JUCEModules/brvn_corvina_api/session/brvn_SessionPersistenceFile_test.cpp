/*
 * Checks how a stored login behaves on disk and in a credential store, using a temporary folder
 * and in-memory stores so that no real login is touched. The tests run in order inside one method,
 * and most share one session file, so each sets up or overwrites what the one before it left.
 * Writes are only posted, so a test that writes must run the message loop before it looks at the
 * file or the store. The later tests cover folders opened by product name and the conversion of
 * JSON values into a user.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

#if JUCE_LINUX
 #include <sys/stat.h>
#endif

namespace brvn
{
class SessionPersistenceFileTest final : public juce::UnitTest
{
public:
    SessionPersistenceFileTest() : juce::UnitTest ("Stored login", "brvn_corvina_api") {}

    void runTest() override
    {
        const brvn::testing::TemporaryFolder temporary ("storedlogin");
        const auto& folder = temporary.getFolder();
        const auto file = folder.getChildFile ("session.brv");

        beginTest ("files that hold no usable login give an empty user");
        {
            // Deeper than a parser that recurses could take on the host's stack.
            const std::string deep = "{\"user\": " + std::string (200000, '[');
            // Each row pairs a file's content with the e-mail expected from it. The token is
            // expected empty for every row, so even the last one, which yields an address, does
            // not count as a login.
            const std::pair<const char*, const char*> cases[] = {
                { nullptr, "" }, // no file
                { deep.c_str(), "" },
                { "", "" }, // emptied by a sign-out
                { "not json {", "" },
                { "[{\"user\": {\"email\": \"a@b.test\"}}]", "" }, // top level is an array
                { "{\"user\": \"a@b.test\"}", "" }, // "user" is a text
                { "{\"other\": {}}", "" },
                { "{\"user\": {\"email\": \"a@b.test\", \"token\": \"\"}}", "a@b.test" }, // no token anywhere
            };

            for (const auto& [content, expectedEmail] : cases)
            {
                // A fresh store for each row, so no secret from an earlier one can supply a token.
                InMemoryCredentialStore store;
                // Without this the null row would read the file left by an earlier test instead of
                // finding none.
                file.deleteFile();

                if (content != nullptr)
                    file.replaceWithText (content);

                const SessionPersistenceFile login (file, store);
                // Cut to 80 characters because the deeply nested row is over 200,000 characters
                // long and would flood the log.
                const auto label = juce::String (content == nullptr ? "(no file)" : content).substring (0, 80);
                expect (! login.containsUserData(), label);
                expectEquals (login.getUserData().email, juce::String (expectedEmail), label);
                expectEquals (login.getUserData().token, juce::String(), label);
            }
        }

        beginTest ("the token comes from the store, under the e-mail address as account");
        {
            InMemoryCredentialStore store;
            store.setSecret ("a@b.test", "tok");
            file.replaceWithText ("{\"user\": {\"email\": \"a@b.test\"}}");

            const SessionPersistenceFile login (file, store);
            expect (login.containsUserData());
            expectEquals (login.getUserData().token, juce::String ("tok"));

            // The same object is asked again after the file changes: it must read the new address,
            // for which the store holds no secret.
            file.replaceWithText ("{\"user\": {\"email\": \"other@b.test\"}}");
            expect (! login.containsUserData(), "another account's secret is not used");
        }

        beginTest ("a file of the older form moves its token into the store on the first reading");
        {
            InMemoryCredentialStore store;
            file.replaceWithText ("{\"user\": {\"email\": \"a@b.test\", \"token\": \"legacy-tok\"}}");

            const SessionPersistenceFile login (file, store);
            // This call is the first reading and so triggers the move; the checks of the store and
            // the file below depend on it having run.
            expect (login.containsUserData());
            expectEquals (store.getSecret ("a@b.test"), juce::String ("legacy-tok"));
            expect (! file.loadFileAsString().contains ("legacy-tok"), "the token left the file");
            expectEquals (login.getUserData().email, juce::String ("a@b.test"));
            // The file no longer holds the token at this point, so this second reading can only
            // get it from the store.
            expectEquals (login.getUserData().token, juce::String ("legacy-tok"));

            InMemoryCredentialStore refusing;
            refusing.setFailing (true);
            // The older form has to be written again, since the first half of the test removed the
            // token from the file.
            file.replaceWithText ("{\"user\": {\"email\": \"a@b.test\", \"token\": \"legacy-tok\"}}");
            expect (SessionPersistenceFile (file, refusing).containsUserData(), "the file's token is still used");
            expect (file.loadFileAsString().contains ("legacy-tok"), "a store that refuses leaves the file as it was");
        }

        beginTest ("writing is posted: the old answer holds until the message loop has run");
        {
            InMemoryCredentialStore store;
            store.setSecret ("old@b.test", "old-tok");
            file.deleteFile();

            SessionPersistenceFile login (file, store);
            login.writeUserData ({ "a@b.test", "new-tok" });
            // The file was deleted above and the posted write has not run yet, so there is still
            // no login.
            expect (! login.containsUserData());

            brvn::testing::pumpFor (50);
            expect (login.containsUserData());
            expectEquals (
                store.getStoredAccount(), juce::String ("a@b.test"), "the previous account's secret was replaced");
            // Pins the exact text, including the CRLF line ends and two-space indents, and shows
            // that the token is not in it.
            expectEquals (file.loadFileAsString(),
                          juce::String ("{\r\n  \"user\": {\r\n    \"email\": \"a@b.test\"\r\n  }\r\n}"));
            expect (folder.findChildFiles (juce::File::findFiles, false, "*temp*").isEmpty(),
                    "no temporary file is left");

#if JUCE_LINUX
            // The login file is its user's alone, whatever its mode was before.
            expect (::chmod (file.getFullPathName().toRawUTF8(), 0644) == 0);
            login.writeUserData ({ "b@b.test", "newer-tok" });
            brvn::testing::pumpFor (50);
            struct stat info
            {
            };
            // The mask drops the file-type bits: a regular file's 0100600 becomes 0600.
            expect (::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & 0777) == 0600);
#endif
        }

        beginTest ("clearing removes the secret and leaves an empty file");
        {
            InMemoryCredentialStore store;
            SessionPersistenceFile login (file, store);
            login.writeUserData ({ "a@b.test", "tok" });
            // The write must land before the clearing; still pending, it would run afterwards and
            // bring the login back.
            brvn::testing::pumpFor (50);

            login.clearUserData();
            expect (file.existsAsFile());
            // An empty file is a valid signed-out state, the same as the empty row in the first
            // test.
            expectEquals (file.getSize(), (juce::int64) 0);
            expectEquals (store.getStoredAccount(), juce::String());
            expect (! login.containsUserData());
        }

        beginTest ("a login opened by product name lives in Mirola/<name>, in folders only the user can open");
        {
            InMemoryCredentialStore store;
            // Must exist before the login is opened by name, as it redirects the folder and the
            // store. Declared after the store, it is destroyed first and never outlives it.
            const SessionPersistenceFile::ScopedTestLocation location (folder, store);
            const SessionPersistenceFile login ("CorvinaPlus");

            expectEquals (login.file.getFullPathName(),
                          folder.getChildFile ("Mirola/CorvinaPlus/session.brv").getFullPathName());

            // Checks both levels, first CorvinaPlus and then Mirola above it.
            for (const auto& created :
                 { login.file.getParentDirectory(), login.file.getParentDirectory().getParentDirectory() })
            {
                struct stat info
                {
                };
                expect (::stat (created.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & 0777) == 0700,
                        created.getFullPathName());
            }

            expect (! login.file.exists(), "the file itself is not created");
        }

        beginTest ("a user from JSON takes texts, and the text form of other values");
        {
            // The number 42 arrives as the text "42"; below, a missing property and a value that
            // is no object both give an empty address.
            expectEquals (CorvinaUser::fromJSON (juce::JSON::parse ("{\"email\": \"a@b.test\", \"token\": 42}")).token,
                          juce::String ("42"));
            expectEquals (CorvinaUser::fromJSON (juce::JSON::parse ("{\"token\": \"t\"}")).email, juce::String());
            expectEquals (CorvinaUser::fromJSON (juce::var ("a@b.test")).email, juce::String());
        }
    }
};

// Constructing a juce::UnitTest adds it to JUCE's global list of tests, so this object is all a
// runner needs to find it.
static SessionPersistenceFileTest sessionPersistenceFileTest;
} // namespace brvn
