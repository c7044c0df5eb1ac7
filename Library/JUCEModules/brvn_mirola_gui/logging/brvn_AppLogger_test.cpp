/*
 * Tests the logger from its time format to the clean-up of old files. Most cases create a logger
 * in a temporary folder, install it as JUCE's current logger, write through the static functions
 * and compare the text held in memory, with time stamps replaced by a fixed mark. The current
 * logger is global state, so each case has to leave none installed for the next one. The last case
 * changes an environment variable of the whole process and puts it back afterwards.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
class AppLoggerTest final : public juce::UnitTest
{
public:
    AppLoggerTest() : juce::UnitTest ("AppLogger", "brvn_mirola_gui") {}

    // Replaces every time stamp by "<T>" so that whole entries can be compared.
    static juce::String withoutTimes (const juce::String& text)
    {
        // The last group takes one to three digits because the milliseconds are written without
        // leading zeros.
        static const std::regex stamp ("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}\\.[0-9]{2}\\.[0-9]{2}\\.[0-9]{1,3}");
        return std::regex_replace (text.toStdString(), stamp, "<T>");
    }

    void runTest() override
    {
        beginTest ("time string: local time with unpadded milliseconds");
        {
            struct Case
            {
                int ms;
                const char* expected;
            };
            const Case cases[] = { { 45, "2021-05-04 09.05.03.45" },
                                   { 7, "2021-05-04 09.05.03.7" },
                                   { 123, "2021-05-04 09.05.03.123" },
                                   { 0, "2021-05-04 09.05.03.0" } };

            for (const auto& c : cases)
            {
                // juce::Time counts months from 0, so 4 is May and gives the "05" in the expected
                // text. The final true asks for local time, which is also what the formatting
                // uses.
                const juce::Time instant (2021, 4, 4, 9, 5, 3, c.ms, true);
                expectEquals (AppLogger::getTimeString (false, instant), juce::String (c.expected));
                // The form for file names must give the same text as the form for entries.
                expectEquals (AppLogger::getTimeString (true, instant), juce::String (c.expected));
            }

            // If the whole text collapses to the mark, the current time has the expected shape
            // with nothing before or after it.
            expect (withoutTimes (AppLogger::getTimeString (true)) == "<T>");
        }

        // Declared outside the blocks so that the folder outlives the loggers that keep files in
        // it.
        const brvn::testing::TemporaryFolder temporary;
        const auto& folder = temporary.getFolder();

        beginTest ("entries go to memory in their two formats, the file keeps only the header");
        {
            // The "Logs" folder does not exist yet; the file logger creates it together with the
            // file.
            const auto file = folder.getChildFile ("Logs/run.log");
            juce::String logText;

            {
                AppLogger logger (file, "Mirola Ondara log");
                // Read before anything is logged, so that the later comparison shows that no entry
                // reached the file.
                const auto header = file.loadFileAsString();
                expect (header.startsWith ("\r\n" + juce::String::repeatedString ("*", 58)
                                           + "\r\nMirola Ondara log\r\nLog started: "));

                juce::Logger::setCurrentLogger (&logger);
                AppLogger::writeToLog (AppLogger::error, "t", "m");
                // JUCE's own function arrives through logMessage() and so uses the untitled
                // format, which ends with a line break.
                juce::Logger::writeToLog ("plain");
                // 7 is no named level, but the enum has int as its fixed underlying type, so the
                // cast is well defined and the level text comes out empty.
                AppLogger::writeToLog (static_cast<AppLogger::LogLevel> (7), "odd", "x\n");
                AppLogger::writeToLog (AppLogger::info, "i", "");
                AppLogger::writeToLog (AppLogger::warn, "w", "");
                // Copied out here because the logger is gone by the time the text is compared.
                logText = logger.getLogText();

                expectEquals (file.loadFileAsString(), header);
            }

            // The block above never uninstalled its logger, so this result comes from the
            // destructor.
            expect (juce::Logger::getCurrentLogger() == nullptr, "a destroyed logger uninstalls itself");
            // A titled entry adds no line break of its own, so "m" runs straight into the next
            // entry, while the "\n" after "x" came with the message.
            expectEquals (
                withoutTimes (logText),
                juce::String (
                    "[ERROR] <T> - t\r\n\tm[<T>]\r\n\tplain\r\n[] <T> - odd\r\n\tx\n[INFO] <T> - i\r\n\t[WARN] <T> - w\r\n\t"));
        }

        beginTest ("at every change of user the log keeps the application's own entries and forgets the rest, "
                   "also what a request of the last user logs when it ends");
        {
            AppLogger logger (folder.getChildFile ("users.log"), "x");
            juce::Logger::setCurrentLogger (&logger);
            // Reads the log anew at each call, so one lambda serves the checks before and after
            // the changes of user.
            auto entries = [&] { return withoutTimes (logger.getLogText()); };

            juce::Logger::writeToLog ("started");
            // The mark lands right after "started"; what follows belongs to a user.
            AppLogger::keepApplicationEntries();
            juce::Logger::writeToLog ("ann@first.test signs in");
            // Taken while the log is still in its first part, 0, and kept across the changes of
            // user below, as a slow request would do.
            const auto annsRequest = AppLogger::getUserPart();
            AppLogger::writeToLog (AppLogger::info, "ann's search", "", annsRequest);
            AppLogger::keepApplicationEntries(); // only the first mark counts
            juce::Logger::writeToLog ("ann's songs");
            expect (entries().contains ("ann's songs") && entries().contains ("ann's search"));

            // Signed out, and Bo in: each is a change of user.
            AppLogger::startAfreshForNextUser();
            juce::Logger::writeToLog ("bo@second.test signs in");
            // The second change also cuts Bo's sign-in line, which was written after the first
            // one; the part number is now 2.
            AppLogger::startAfreshForNextUser();
            juce::Logger::writeToLog ("bo's songs");
            // Part 0 no longer matches the current 2, so this late entry is dropped.
            AppLogger::writeToLog (AppLogger::info, "ann's late reply", "", annsRequest);
            const auto bosRequest = AppLogger::getUserPart();
            // The number was taken after the last change and still matches, so the entry is
            // written.
            AppLogger::writeToLog (AppLogger::warn, "bo's reply", "", bosRequest);
            expectEquals (
                entries(),
                juce::String ("[<T>]\r\n\tstarted\r\n[<T>]\r\n\tbo's songs\r\n[WARN] <T> - bo's reply\r\n\t"));

            AppLogger::startAfreshForNextUser();
            // Once more the text is cut back to the same mark, and the application's first entry
            // is all that remains.
            expectEquals (entries(), juce::String ("[<T>]\r\n\tstarted\r\n"));
            juce::Logger::setCurrentLogger (nullptr);
        }

        beginTest ("a log that starts afresh before any mark keeps what it held then");
        {
            AppLogger logger (folder.getChildFile ("unmarked.log"), "x");
            juce::Logger::setCurrentLogger (&logger);
            juce::Logger::writeToLog ("started");
            // No mark was set, so this call sets it behind "started" and cuts nothing; the second
            // call then removes what came after.
            AppLogger::startAfreshForNextUser();
            juce::Logger::writeToLog ("cleo's songs");
            AppLogger::startAfreshForNextUser();
            expectEquals (withoutTimes (logger.getLogText()), juce::String ("[<T>]\r\n\tstarted\r\n"));
            juce::Logger::setCurrentLogger (nullptr);
        }

        beginTest ("writeToLog does nothing without an application logger installed");
        {
            // A logger of another type, which records whatever reaches it so that the test can
            // show that nothing did.
            struct OtherLogger : juce::Logger
            {
                void logMessage (const juce::String& m) override { received += m; }
                juce::String received;
            } other;

            // Exists but is never installed: creating an AppLogger alone must not make the static
            // functions write to it.
            AppLogger unused (folder.getChildFile ("unused.log"), "x");
            // First without a current logger, then with one of the other kind; both calls must
            // return without effect.
            AppLogger::writeToLog (AppLogger::info, "t", "m");
            juce::Logger::setCurrentLogger (&other);
            AppLogger::writeToLog (AppLogger::info, "t", "m");
            juce::Logger::setCurrentLogger (nullptr);
            expect (other.received.isEmpty());
            expect (unused.getLogText().isEmpty());
        }

        beginTest ("secrets are masked where the log is written");
        {
            struct Case
            {
                const char* in;
                const char* out;
            };
            // The rows cover JSON strings, numbers and whole objects, header lines, form fields,
            // escaped JSON inside a string and query parameters. The text around a value must
            // survive unchanged: a masked number gets no quotes, while a masked object becomes a
            // quoted string.
            const Case cases[] = {
                { "{\"email\": \"a@b.c\", \"password\": \"hunter2\"}",
                  "{\"email\": \"a@b.c\", \"password\": \"********\"}" },
                { "Quillon-User-Id: 42\nQuillon-User-Token: abc123\n",
                  "Quillon-User-Id: 42\nQuillon-User-Token: ********\n" },
                { "{\"token\": {\"key\": \"k1\", \"exp\": 3}, \"id\": 5}", "{\"token\": \"********\", \"id\": 5}" },
                { "password : pw1 ;\nemail : e ;\n", "password : ******** ;\nemail : e ;\n" },
                { "\"recording\": \"{\\\"ssn\\\": \\\"1234\\\", \\\"name\\\": \\\"N\\\"}\"",
                  "\"recording\": \"{\\\"ssn\\\": \\\"********\\\", \\\"name\\\": \\\"N\\\"}\"" },
                { "{\"ssn_last_four\": 1234, \"socialLastFour\": 99, \"social_security_number\":\"1-2\"}",
                  "{\"ssn_last_four\": ********, \"socialLastFour\": ********, \"social_security_number\":\"********\"}" },
                { "check?user_id=7&token=xyz&x=1", "check?user_id=7&token=********&x=1" },
                { "{\"sessionToken\": \"s\", \"access_token\": \"t\"}",
                  "{\"sessionToken\": \"********\", \"access_token\": \"********\"}" },
                // Left alone: masked or empty values, null, words that only contain a secret word.
                { "\"token\": \"****\", \"password\": \"\", \"ssn\": null",
                  "\"token\": \"****\", \"password\": \"\", \"ssn\": null" },
                { "tokens: 3, passwordless: yes, lessn: 2, The token expired",
                  "tokens: 3, passwordless: yes, lessn: 2, The token expired" },
            };

            for (const auto& c : cases)
                expectEquals (AppLogger::maskSecrets (c.in), juce::String (c.out));

            AppLogger logger (folder.getChildFile ("mask.log"), "x");
            juce::Logger::setCurrentLogger (&logger);
            // The title holds a secret as well as the message, because masking is applied to the
            // finished entry and not to the message alone.
            AppLogger::writeToLog (AppLogger::info, "token: t0", "{\"password\": \"p\"}");
            juce::Logger::setCurrentLogger (nullptr);
            // The text can still be read after the logger is uninstalled, as it belongs to the
            // object.
            expect (! logger.getLogText().contains ("t0") && ! logger.getLogText().contains ("\"p\""));
        }

        beginTest ("entries from several threads stay whole");
        {
            AppLogger logger (folder.getChildFile ("threads.log"), "x");
            juce::Logger::setCurrentLogger (&logger);
            constexpr int threads = 4, entriesPerThread = 200;
            std::vector<std::thread> writers;

            for (int t = 0; t < threads; ++t)
                writers.emplace_back (
                    [t]
                    {
                        // The message ends with "\n", so each entry fills exactly two lines: a
                        // header and a line starting with a tab.
                        for (int i = 0; i < entriesPerThread; ++i)
                            AppLogger::writeToLog (
                                AppLogger::info, "thread " + juce::String (t), "entry " + juce::String (i) + "\n");
                    });

            // All writers must be done before the logger is uninstalled, or their remaining
            // entries would be lost and the count too low.
            for (auto& w : writers)
                w.join();

            juce::Logger::setCurrentLogger (nullptr);
            const auto lines = juce::StringArray::fromLines (withoutTimes (logger.getLogText()));
            int entries = 0;

            // Steps through the lines in pairs; the condition leaves out a last line that has no
            // partner.
            for (int i = 0; i + 1 < lines.size(); i += 2)
            {
                // An entry cut into by another thread would break one of the two prefixes or shift
                // the pairs, and the count would fall short.
                entries += lines[i].startsWith ("[INFO] <T> - thread ") && lines[i + 1].startsWith ("\tentry ") ? 1 : 0;
            }

            // 4 threads with 200 entries each make 800 pairs; their order is left open, since the
            // threads interleave freely.
            expectEquals (entries, threads * entriesPerThread);
        }

        beginTest ("log files older than 30 days are deleted, the current one and other files stay");
        {
            const auto logs = folder.getChildFile ("cleanup");
            logs.createDirectory();
            // One instant serves both for setting the ages and as "now" of the clean-up, so the
            // time the test takes does not change an age.
            const auto now = juce::Time::getCurrentTime();

            struct Entry
            {
                const char* name;
                double ageDays;
                bool kept;
            };
            // Each row tests one rule: too old, still within 30 days, another extension, the file
            // to keep despite its age, and a file in a subfolder, which the search does not enter.
            const Entry entries[] = { { "old.log", 31, false },
                                      { "recent.log", 29, true },
                                      { "old.txt", 40, true },
                                      { "current.log", 60, true },
                                      { "sub/old.log", 60, true } };

            for (const auto& e : entries)
            {
                auto f = logs.getChildFile (e.name);
                // Also creates the "sub" folder that the last entry needs.
                f.create();
                f.setLastModificationTime (now - juce::RelativeTime::days (e.ageDays));
            }

            // Of the five files "old.log" alone meets all the conditions, so the count is 1.
            expectEquals (AppLogger::deleteOldLogFiles (logs, now, logs.getChildFile ("current.log")), 1);

            // Passing the name as the message tells which file failed.
            for (const auto& e : entries)
                expect (logs.getChildFile (e.name).existsAsFile() == e.kept, e.name);
        }

#if ! JUCE_MAC
        beginTest ("the log folder follows XDG_STATE_HOME");
        {
            const auto previous = juce::SystemStats::getEnvironmentVariable ("XDG_STATE_HOME", {});
            // The value read above is empty both for an unset variable and for one set to an empty
            // text, so whether it was set is asked separately.
            const bool wasSet = std::getenv ("XDG_STATE_HOME") != nullptr;

            ::setenv ("XDG_STATE_HOME", folder.getFullPathName().toRawUTF8(), 1);
            expect (AppLogger::getLogFolder ("Mirola Ondara") == folder.getChildFile ("Mirola Ondara Logs"));

            const auto file = AppLogger::getLogFileForNewRun ("Mirola Ondara");
            // The name itself depends on the start time, so the folder and the extension are what
            // can be compared.
            expect (file.getParentDirectory() == folder.getChildFile ("Mirola Ondara Logs")
                    && file.getFileName().endsWith (".log"));

            {
                auto logger = AppLogger::createForApplication ("Mirola Ondara");
                // The file exists although nothing was logged: opening the logger writes the
                // header, and the clean-up spares this file.
                expect (logger->getLogFile().existsAsFile());
            }

            ::setenv ("XDG_STATE_HOME", "relative/state", 1);
            // A relative path is ignored, so the folder falls back to the one below the home
            // directory.
            expect (AppLogger::getLogFolder ("App")
                    == juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                           .getChildFile (".local/state/App Logs"));

            // The environment belongs to the whole process; tests that run later must find it as
            // it was, including unset.
            if (wasSet)
                ::setenv ("XDG_STATE_HOME", previous.toRawUTF8(), 1);
            else
                ::unsetenv ("XDG_STATE_HOME");
        }
#endif
    }
};

// Creating the object registers the test with JUCE's list of unit tests.
static AppLoggerTest appLoggerTest;

} // namespace brvn
