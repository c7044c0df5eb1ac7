/*
 * Checks the session file and its token stores against real files in a temporary folder. The
 * blocks run in order and share one session file path, so a block may start from what an earlier
 * one left there, while the credential stores are local to their block. Several blocks write a
 * file text, build a session on it and compare what the session reports with the file and the
 * store. They call mkfifo, chmod, stat and symlink directly, so a POSIX system is needed.
 */
#include "UserSession.h"

#include <sys/stat.h>
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace
{
class UserSessionTest final : public juce::UnitTest
{
public:
    UserSessionTest() : juce::UnitTest ("User session file", "ondara") {}

    void runTest() override
    {
        const brvn::testing::TemporaryFolder temporaryHome ("session");
        const auto& home = temporaryHome.getFolder();
        // The two folders in between are not made here, so the first session has to create them
        // before it can write.
        const auto file = home.getChildFile ("Mirola").getChildFile ("Ondara").getChildFile ("sessioncfg");

        beginTest ("without a file a fresh empty session is written at once");
        {
            ondara::InMemoryCredentialStore store;
            // Building the session is enough: load() finds no file and createNewSessionXml()
            // writes one.
            const UserSession session (file, store);

            expect (file.existsAsFile());
            expectEquals (session.getSessionToken(), juce::String());
            // The whole text is compared, which also pins the declaration, the \r\n line ends and
            // the two-space indent.
            expectEquals (file.loadFileAsString(),
                          juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                        "<QuillonConfig>\r\n  <Session/>\r\n  <Preferences/>\r\n</QuillonConfig>\r\n"));
        }

        beginTest ("an unparsable file or a folder in its place gives an empty session");
        {
            ondara::InMemoryCredentialStore store;
            // The Id is complete but Session and the root are never closed, so a parser that kept
            // the readable part would give "7".
            file.replaceWithText ("<QuillonConfig><Session><Id>7</Id>");
            expectEquals (UserSession (file, store).getUserId(), juce::String());
            expect (file.loadFileAsString().contains ("<Session/>"));

            // Damage JUCE's own parser reads past: a mismatched end tag, text after the root,
            // a repeated attribute, a DOCTYPE.
            const juce::String good (
                "<QuillonConfig><Session LastWindowPosition=\"1\"><Id>7</Id></Session></QuillonConfig>");
            // Each entry spoils the good text in one way and still contains Id 7, so an empty user
            // id shows that the whole text was refused.
            const juce::String damaged[] = { good.replace ("</Session>", "</Sessionx>"),
                                             good + "<Id>8</Id>",
                                             good.replace ("=\"1\"", "=\"1\" LastWindowPosition=\"2\""),
                                             "<!DOCTYPE QuillonConfig SYSTEM \"/etc/passwd\">" + good };

            for (const auto& text : damaged)
            {
                file.replaceWithText (text);
                expectEquals (UserSession (file, store).getUserId(), juce::String(), text);
            }

            file.replaceWithText (good);
            // The unspoilt text gives "7", which shows that the empty results above came from the
            // damage alone.
            expectEquals (UserSession (file, store).getUserId(), juce::String ("7"));

            // A named pipe in its place is replaced, never opened (opening it would block).
            file.deleteFile();
            // mkfifo fails on a path that exists, hence the deletion before it; 0 means the pipe
            // was made.
            expectEquals (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
            expectEquals (UserSession (file, store).getUserId(), juce::String());
            expect (file.existsAsFile() && file.loadFileAsString().contains ("<Session/>"));
        }

        beginTest ("the texts round-trip through the file and the token stays out of it");
        {
            ondara::InMemoryCredentialStore store;
            {
                UserSession session (file, store);
                session.setUserId ("42");
                session.setSessionPersistence (true);
                session.setLastWindowPosition ("10 20 1280 800");
                session.setRinDirectory ("/home/a/RINs");
                // The token goes to the store at once, while the four values set before it reach
                // the file only through write().
                session.setSessionToken ("tok-1");
                expect (session.write());
            }

            const auto text = file.loadFileAsString();
            expect (! text.contains ("tok-1") && ! text.containsIgnoreCase ("<Token"), text);
            expect (text.contains ("\r\n") && text.contains ("<Id>42</Id>"), text);

            // The same store is passed again, as the file alone could not give back the token.
            const UserSession again (file, store);
            expectEquals (again.getUserId(), juce::String ("42"));
            expect (again.getSessionPersistence());
            expectEquals (again.getLastWindowPosition(), juce::String ("10 20 1280 800"));
            expectEquals (again.getRinDirectory(), juce::String ("/home/a/RINs"));
            expectEquals (again.getSessionToken(), juce::String ("tok-1"));

            UserSession signingOut (file, store);
            // An empty token clears the store straight away; no write() is needed for that.
            signingOut.setSessionToken ({});
            expectEquals (store.getSessionToken(), juce::String());
        }

        beginTest ("another root tag and differently cased children are read and kept");
        {
            ondara::InMemoryCredentialStore store;
            // The root has another name, SESSION and id differ in case from the names looked up,
            // and Preferences is missing.
            file.replaceWithText ("<OldConfig><SESSION LastWindowPosition=\"1 2 3 4\"><id>9</id>"
                                  "<ShouldPersist>True</ShouldPersist></SESSION></OldConfig>");
            {
                const UserSession session (file, store);
                expectEquals (session.getUserId(), juce::String ("9"));
                expectEquals (session.getLastWindowPosition(), juce::String ("1 2 3 4"));
                expect (! session.getSessionPersistence(), "\"True\" is not \"true\"");
                // The pointer is valid although the file has no such element, because load()
                // created it.
                expectEquals (session.preferences->getTagName(), juce::String ("Preferences"));
                expect (! file.loadFileAsString().contains ("Preferences"), "added in memory only");

                session.setUserId ("10");
                session.write();
            }

            const auto text = file.loadFileAsString();
            // The lower-case id holding 10 shows that setChildText changed the element it found
            // instead of adding a second one named Id. Preferences has now reached the file too.
            expect (text.contains ("<OldConfig>") && text.contains ("<id>10</id>") && text.contains ("<Preferences/>"),
                    text);
        }

        beginTest ("an older file's clear-text token moves into the store at once");
        {
            ondara::InMemoryCredentialStore store;
            file.replaceWithText (
                "<QuillonConfig><Session><Id>5</Id><Token>legacy-tok</Token></Session><Preferences/></QuillonConfig>");

            // Loading alone does the move: the store is empty, so it takes the text, and the file
            // is rewritten without the element.
            const UserSession session (file, store);
            expectEquals (session.getSessionToken(), juce::String ("legacy-tok"));
            expectEquals (store.getSessionToken(), juce::String ("legacy-tok"));
            expect (! file.loadFileAsString().contains ("legacy-tok"));
            expectEquals (UserSession::getChildText (*session.session, "Id"), juce::String ("5"));

            // A token already in the store is the newer one.
            file.replaceWithText ("<QuillonConfig><Session><Token>stale</Token></Session></QuillonConfig>");
            // The store still holds "legacy-tok" from above, so "stale" is not taken over, yet its
            // element is removed from the file.
            expectEquals (UserSession (file, store).getSessionToken(), juce::String ("legacy-tok"));
            expect (! file.loadFileAsString().contains ("stale"));
        }

        beginTest ("a store that fails keeps the older token readable but never writes it back");
        {
            ondara::InMemoryCredentialStore store;
            store.setFailing (true);
            file.replaceWithText ("<QuillonConfig><Session><Token>legacy-tok</Token></Session></QuillonConfig>");

            UserSession session (file, store);
            // The move failed, so the answer comes from the element still in memory.
            expectEquals (session.getSessionToken(), juce::String ("legacy-tok"));
            session.setUserId ("5");
            session.write();
            // write() strips the element from its copy, so the file loses the token while this
            // session can still read it.
            expect (! file.loadFileAsString().contains ("legacy-tok"));

            session.setSessionToken ("new");
            // The failing store did not keep "new", and the element in memory was dropped, so
            // neither source has a token left.
            expectEquals (session.getSessionToken(), juce::String());
        }

        beginTest ("default-constructed sessions follow the scoped location");
        {
            ondara::InMemoryCredentialStore store;
            {
                // Declared before the session, so it is destroyed after it and the store stays in
                // place for the session's whole life.
                const UserSession::ScopedDefaultLocation location (file, store);
                UserSession session;
                expect (session.file == file);
                session.setSessionToken ("scoped");
                expectEquals (store.getSessionToken(), juce::String ("scoped"));
            }
            // The scope has ended, so the default is the program's file again. Only paths are
            // compared here; the user's file is not read.
            expect (UserSession::getDefaultFile() == UserSession::getProgramFile());
            expect (UserSession::getProgramFile().getFullPathName().endsWith ("/Mirola/Ondara/sessioncfg"));
        }

        beginTest ("the file store keeps the token readable by its owner only");
        {
            ondara::FileCredentialStore store (ondara::FileCredentialStore::fileBeside (file));
            const auto path = store.getFile().getFullPathName();

            expectEquals (store.getSessionToken(), juce::String());
            expect (store.setSessionToken ("file-tok"));
            expectEquals (store.getSessionToken(), juce::String ("file-tok"));

            struct stat info
            {
            };
            // st_mode also carries the file type; the mask 0777 leaves just the permission bits to
            // compare with 0600.
            expect (::stat (path.toRawUTF8(), &info) == 0 && (info.st_mode & 0777) == 0600);

            ::chmod (path.toRawUTF8(), 0644);
            // Reading is what tightens the mode: it was set to 0644 just above, and the next check
            // finds 0600 with no write in between.
            expectEquals (store.getSessionToken(), juce::String ("file-tok"));
            expect (::stat (path.toRawUTF8(), &info) == 0 && (info.st_mode & 0777) == 0600, "mode tightened again");

            expect (store.setSessionToken ({}));
            expect (! store.getFile().exists());
            // The wildcard also catches files whose names merely start like the token file's, so
            // leftovers beside it would be counted.
            expectEquals (store.getFile()
                              .getParentDirectory()
                              .findChildFiles (juce::File::findFiles, false, "sessiontoken*")
                              .size(),
                          0);
        }

        beginTest ("the session file is its user's alone after every write, and a link to it stays a link");
        {
            ondara::InMemoryCredentialStore store;
            const auto real = home.getChildFile ("elsewhere/sessioncfg");
            expect (real.getParentDirectory().createDirectory());
            // symlink() fails when its path is taken, so the file of the earlier blocks has to go
            // first.
            expect (file.deleteFile());
            expect (real.replaceWithText ("<QuillonConfig><Session><Id>7</Id></Session></QuillonConfig>"));
            // Starting from 0644 makes the later 0600 a result of write() and not of how the file
            // was created.
            expect (::chmod (real.getFullPathName().toRawUTF8(), 0644) == 0);
            expect (::symlink (real.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0);

            UserSession session (file, store);
            session.setLastWindowPosition ("10 20 300 400");
            expect (session.write());

            struct stat info
            {
            };
            expect (file.isSymbolicLink());
            // stat follows the link, so this is the target's mode; the line before checks the link
            // itself.
            expect (::stat (real.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & 0777) == 0600);
            expectEquals (UserSession (file, store).getUserId(), juce::String ("7"));
            expect (real.loadFileAsString().contains ("10 20 300 400"));
            expect (file.deleteFile());
        }

        beginTest ("without a session bus there is no Secret Service");
        {
            // The environment belongs to the whole process, so both values are saved here and set
            // again after the check.
            const auto address = juce::SystemStats::getEnvironmentVariable ("DBUS_SESSION_BUS_ADDRESS", {});
            const auto runtime = juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {});
            ::setenv ("DBUS_SESSION_BUS_ADDRESS", "", 1);
            ::setenv ("XDG_RUNTIME_DIR", home.getFullPathName().toRawUTF8(), 1);

            expect (! ondara::SecretServiceCredentialStore::isAvailable());

            ::setenv ("DBUS_SESSION_BUS_ADDRESS", address.toRawUTF8(), 1);
            ::setenv ("XDG_RUNTIME_DIR", runtime.toRawUTF8(), 1);
        }
    }
};

// The juce::UnitTest constructor adds the object to a global list, so this static instance is how
// a test runner finds the class.
static UserSessionTest userSessionTest;
} // namespace
