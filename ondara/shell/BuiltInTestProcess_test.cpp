/*
 * Runs BuiltInTestProcess against small shell scripts that take the place of the program, and
 * compares the log entry each run leaves with the expected text. A script notes its process id and
 * writes its output into the file it is given; the process object's thread waits for its end and
 * logs the entry, which a log capture hands to the checks. The sections share one temporary
 * folder, where scripts and id files are told apart by name, so each name may be used once. The
 * last section starts the real program instead, and returns early where that cannot be done.
 */
#include "BuiltInTestProcess.h"
#include "TestRunnerThread.h"
#include "web/ApiWrapper.h"
#include <brvn_data_structures/brvn_data_structures.h>
#include <brvn_data_structures/testing/brvn_TestSupport.h>

#include <csignal>

namespace ondara::testing
{
class BuiltInTestProcessTest final : public juce::UnitTest
{
public:
    BuiltInTestProcessTest() : juce::UnitTest ("Built-in test process", "ondara") {}

    /** A shell script in place of the program as test process: it gets the same arguments
        (the flag, the output file, the category) and notes its process id beside itself. */
    static juce::File
        writeChild (const brvn::testing::TemporaryFolder& folder, const juce::String& name, const juce::String& body)
    {
        auto script = folder.getChildFile (name + ".sh");
        // The id is written before the body runs, so it is there even when the body crashes or
        // hangs. No byte order mark may go in front, as the system would then not recognise the
        // "#!" line, and line ends have to be plain "\n" for the shell.
        script.replaceWithText ("#!/bin/sh\necho $$ > '" + folder.getChildFile (name + ".pid").getFullPathName() + "'\n"
                                    + body + "\n",
                                false,
                                false,
                                "\n");
        // env(1) executes the script by its path, which fails without this permission.
        script.setExecutePermission (true);
        return script;
    }

    static bool processIsGone (const brvn::testing::TemporaryFolder& folder, const juce::String& name)
    {
        // A missing or empty id file reads as 0 and counts as "not gone". That also keeps 0 away
        // from kill(), where it would mean the caller's whole process group.
        const auto pid = folder.getChildFile (name + ".pid").loadFileAsString().trim().getIntValue();
        // Signal 0 delivers nothing and just asks whether the process exists. A zombie still
        // exists, so this also checks that the exit of the killed or ended child was collected.
        return pid > 0 && ::kill (pid, 0) != 0;
    }

    /** The log's entries while the process runs to its end (or for at most 30 s). */
    static juce::StringArray runToEnd (ApplicationTests::BuiltInTestProcess& process, int& elapsedMs)
    {
        // Capturing starts before the process does. The entry is logged before the object's thread
        // ends, so it has been written once isRunning() turns false.
        const brvn::testing::ScopedLogCapture log;
        const auto start = juce::Time::getMillisecondCounter();
        process.start();
        brvn::testing::pumpUntil ([&] { return ! process.isRunning(); }, 30000);
        elapsedMs = (int) (juce::Time::getMillisecondCounter() - start);
        return log.getLines();
    }

    static juce::String leftOut()
    {
        // Spelled out here instead of being taken from describeRun(), so a change of the wording
        // there shows up as a failure.
        return juce::String (ApplicationTests::TestRunnerThread::getNumberOfTestsLeftOut())
               + " tests were left out: they need the stand-in service and run in the console test runner";
    }

    void runTest() override
    {
        const brvn::testing::TemporaryFolder folder ("built-in-test-process");

        beginTest ("the log gets the test process's summary and failures, or its last lines when it did not report");
        {
            struct Case
            {
                // Also names the script and its id file.
                const char* name;
                const char* body;
                int timeLimitMs;
                juce::String entryStart; // up to the seconds, for a report
                juce::String entryEnd;
            };

            const Case cases[] = {
                { "report",
                  "printf '%s\\n' 'Starting tests in: a / b...' 'Built-in test results' 'FAILED: a / b' "
                  "'    !!! Test 3 failed: x' '2 tests run, 5 passed, 1 failed' >> \"$2\"; exit 1",
                  10000,
                  "Built-in tests\n\t2 tests run, 5 passed, 1 failed in a separate process (",
                  " s); " + leftOut() + "\n\tFAILED: a / b\n\t    !!! Test 3 failed: x" },
                { "long-report",
                  "{ echo 'Built-in test results'; seq 1 250 | sed 's/^/    line /'; "
                  "echo '1 tests run, 0 passed, 250 failed'; } >> \"$2\"; exit 1",
                  10000,
                  "Built-in tests\n\t1 tests run, 0 passed, 250 failed in a separate process (",
                  "\n\t    line 199\n\t    line 200\n\t(50 more lines)" },
                { "status",
                  "echo 'Starting tests in: a / b...' >> \"$2\"; echo 'Built-in test results' >> \"$2\"; exit 3",
                  10000,
                  {},
                  "Built-in tests\n\tThe test process ended without its report (status 3). Its last "
                  "lines:\n\tStarting tests in: a / b...\n\tBuilt-in test results" },
                { "crash",
                  "echo 'Starting tests in: c / d...' >> \"$2\"; kill -SEGV $$",
                  10000,
                  {},
                  "Built-in tests\n\tThe test process ended without its report. Its last lines:\n\tStarting tests in: c / "
                  "d..." },
                { "silent",
                  "exit 0",
                  10000,
                  {},
                  "Built-in tests\n\tThe test process ended without its report. It wrote nothing." },
                { "hang",
                  "echo 'Starting tests in: slow / part...' >> \"$2\"; exec sleep 60",
                  1000,
                  {},
                  "Built-in tests\n\tThe test process had not ended after 1 s and was stopped. Its last lines:\n\tStarting "
                  "tests in: slow / part..." },
            };

            for (const auto& c : cases)
            {
                ApplicationTests::BuiltInTestProcess process ("a category", c.timeLimitMs);
                // Set before the start, as the object's thread reads it without a lock.
                process.program = writeChild (folder, c.name, c.body);
                int elapsedMs = 0;
                const auto entries = runToEnd (process, elapsedMs);

                expectEquals (entries.size(), 1, c.name);
                const auto entry = entries[0];
                // The seconds of a report vary, so the text is compared on both sides of them. The
                // cases without a start have their entire entry in entryEnd.
                expect (entry.startsWith (c.entryStart) && entry.endsWith (c.entryEnd), c.name + (": " + entry));
                // For "hang" the limit of 1000 ms may be followed by one wait of 200 ms and up to
                // 2000 ms for collecting the exit: 3200 ms, within the 4000 allowed.
                expect (elapsedMs < c.timeLimitMs + 3000, c.name + juce::String (": ") + juce::String (elapsedMs));
                expect (processIsGone (folder, c.name), c.name);
            }
        }

        beginTest ("the test process has a home of its own, which is gone after the run");
        {
            // Kept outside the run's folder, which is deleted before the run ends.
            const auto seen = folder.getChildFile ("seen.txt");
            ApplicationTests::BuiltInTestProcess process ("Some category", 10000);
            // printf writes its ten arguments one to a line, and stat adds the modes of the
            // runtime folder and of the run's folder ("$HOME/.."), which makes the 12 values
            // expected below. The closing report is needed for the entry to be a summary.
            process.program =
                writeChild (folder,
                            "environment",
                            "printf '%s\\n' \"$HOME\" \"$XDG_CONFIG_HOME\" \"$XDG_DATA_HOME\" "
                            "\"$XDG_STATE_HOME\" \"$XDG_CACHE_HOME\" \"$XDG_RUNTIME_DIR\" "
                            "\"$DBUS_SESSION_BUS_ADDRESS\" \"$1\" \"$2\" \"$3\" > '"
                                + seen.getFullPathName() + "'\nstat -c %a \"$XDG_RUNTIME_DIR\" \"$HOME/..\" >> '"
                                + seen.getFullPathName()
                                + "'\nprintf '%s\\n' 'Built-in test results' '0 tests run, 0 passed, 0 "
                                  "failed' >> \"$2\"");
            int elapsedMs = 0;
            const auto entries = runToEnd (process, elapsedMs);
            expect (entries[0].startsWith ("Built-in tests\n\t0 tests run, 0 passed, 0 failed in a separate process"),
                    entries[0]);

            juce::StringArray values;
            values.addLines (seen.loadFileAsString().trimEnd());
            expectEquals (values.size(), 12);
            const juce::File home (values[0]);
            // Derived from the HOME the script saw, because getRunFolder() is already empty again
            // by now.
            const auto runFolder = home.getParentDirectory();
            const auto runtime = runFolder.getChildFile ("run");
            expectEquals (home.getFileName(), juce::String ("home"));
            expect (runFolder.isAChildOf (juce::File::getSpecialLocation (juce::File::tempDirectory)), values[0]);
            expect (home != juce::File::getSpecialLocation (juce::File::userHomeDirectory));
            // Compared as one string, so a failure shows the whole list and a value in the wrong
            // place is noticed.
            expectEquals (values.joinIntoString ("|"),
                          juce::StringArray { home.getFullPathName(),
                                              home.getChildFile (".config").getFullPathName(),
                                              home.getChildFile (".local/share").getFullPathName(),
                                              home.getChildFile (".local/state").getFullPathName(),
                                              home.getChildFile (".cache").getFullPathName(),
                                              runtime.getFullPathName(),
                                              "unix:path=" + runtime.getChildFile ("bus").getFullPathName(),
                                              ApplicationTests::BuiltInTestProcess::childFlag,
                                              runFolder.getChildFile ("output.txt").getFullPathName(),
                                              "Some category",
                                              "700",
                                              "700" }
                              .joinIntoString ("|"));
            expect (! runFolder.exists());
            expect (process.getRunFolder() == juce::File());
        }

        beginTest ("a stop kills the test process at once");
        {
            // A limit far beyond the section's own waits, so the end can't come from a time-out.
            ApplicationTests::BuiltInTestProcess process ("a category", 60000);
            process.program = writeChild (folder, "stopped", "exec sleep 60");
            const brvn::testing::ScopedLogCapture log;
            process.start();
            // Shows that the script has begun; a stop before that could leave no id to check.
            expect (
                brvn::testing::pumpUntil ([&] { return folder.getChildFile ("stopped.pid").existsAsFile(); }, 10000));
            const auto start = juce::Time::getMillisecondCounter();
            process.stop();
            // stop() wakes the thread from its 200 ms wait, and collecting the killed child takes
            // at most 2000 ms.
            expect (juce::Time::getMillisecondCounter() - start < 3000);
            expect (! process.isRunning());
            expect (processIsGone (folder, "stopped"));
            expect (log.getLines().size() == 1
                        && log.getLines()[0].startsWith ("Built-in tests\n\tStopped at quit after ")
                        && log.getLines()[0].endsWith (" s: the test process had not ended."),
                    log.getLines().joinIntoString ("|"));
        }

        // The program itself, when the console test runner names it (never inside the program:
        // its test process would start another one).
        const juce::File program (juce::SystemStats::getEnvironmentVariable ("BRVN_ONDARA_PROGRAM", {}));

        // This return leaves runTest(), so a section added below would be skipped too.
        if (juce::JUCEApplicationBase::getInstance() != nullptr || ! program.existsAsFile())
        {
            logMessage ("The program's own test process is checked in the console test runner only.");
            return;
        }

        beginTest ("the program as test process runs its tests, which change nothing of this process; its "
                   "summary reaches this log");
        {
            // Recognisable values for this process: the polling below compares with them while the
            // other process changes its own.
            const brvn::ServiceSettings::ScopedOverride addresses (
                "http://127.0.0.1:9/live/", "http://127.0.0.1:9/live-files/", "http://127.0.0.1:9/live-split/");
            const brvn::WebTransfer::ScopedDefaultLimits ownLimits ({ 1234, 5678 });
            juce::StringArray entries;
            auto unchanged = true;

            {
                const brvn::testing::ScopedLogCapture log;
                // Read while the capture exists, so the comparison is with the logger in use
                // during the run.
                auto* const ourLogger = juce::Logger::getCurrentLogger();

                // It changes the addresses and the logger in its own process.
                ApplicationTests::BuiltInTestProcess process ("Service Settings", 120000);
                process.program = program;
                process.start();

                // Waits longer than the 120 s limit, so a hanging program ends as a logged
                // time-out and not as a missing entry.
                brvn::testing::pumpUntil (
                    [&]
                    {
                        // Checked before asking whether the run is over, so at least one
                        // comparison is made; a change seen once stays recorded.
                        unchanged = unchanged && brvn::ServiceSettings::webRoot() == "http://127.0.0.1:9/live/"
                                    && brvn::WebTransfer::getDefaultLimits().connectMs == 1234
                                    && brvn::WebTransfer::getDefaultLimits().stallMs == 5678
                                    && juce::Logger::getCurrentLogger() == ourLogger;
                        return ! process.isRunning();
                    },
                    150000);

                entries = log.getLines();
            }

            expect (unchanged);
            expectEquals (entries.size(), 1, entries.joinIntoString ("|"));

            const auto entry = entries[0];
            // From "Built-in tests\n\t1 tests run, 42 passed, 0 failed in a separate process" this
            // keeps "1 tests run, 42 passed, 0 failed".
            const auto summary =
                entry.fromFirstOccurrenceOf ("\n\t", false, false).upToFirstOccurrenceOf (" in ", false, false);
            expect (entry.startsWith ("Built-in tests\n\t1 tests run, ") && summary.endsWith (" passed, 0 failed")
                        && entry.endsWith (" s); " + leftOut()),
                    entry);
            // With the example above the text after "run, " gives 42. A count of 0 would mean the
            // test ran without checking anything.
            expect (summary.fromFirstOccurrenceOf ("run, ", false, false).getIntValue() > 0, entry);
        }
    }
};

// Constructing a juce::UnitTest adds it to the list the test runners go through, so this object is
// what gets the test run.
static BuiltInTestProcessTest builtInTestProcessTest;
} // namespace ondara::testing
