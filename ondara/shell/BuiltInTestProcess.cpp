#include "BuiltInTestProcess.h"

#include <brvn_web/brvn_web.h>
#include "TestRunnerThread.h"
#include <brvn_data_structures/brvn_data_structures.h>

#include <cstdlib>
#include <iostream>
#include <sys/stat.h>

namespace ApplicationTests
{
namespace
{
/** How much of the end of the test process's output is read: its report and the lines
    before it, however much a runaway test printed. */
constexpr juce::int64 maximumOutputRead = 256 * 1024;

constexpr int linesShownOfAnUnfinishedRun = 20;
constexpr int maximumReportLinesLogged = 200;

juce::File makeRunFolder()
{
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile ("ondara-built-in-tests-XXXXXX")
                       .getFullPathName()
                       .toStdString();

    // Made by mkdtemp: a new folder that only this user can open.
    if (::mkdtemp (pattern.data()) == nullptr)
        return {};

    const juce::File folder (juce::String::fromUTF8 (pattern.c_str()));

    for (const auto* path : { "home/.config", "home/.local/share", "home/.local/state", "home/.cache", "run" })
        folder.getChildFile (path).createDirectory();

    ::chmod (folder.getChildFile ("run").getFullPathName().toRawUTF8(), S_IRWXU);
    return folder;
}

juce::StringArray readEndOfOutput (const juce::File& file)
{
    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return {};

    stream.setPosition (juce::jmax ((juce::int64) 0, stream.getTotalLength() - maximumOutputRead));
    juce::StringArray lines;
    lines.addLines (stream.readEntireStreamAsString());

    while (! lines.isEmpty() && lines[lines.size() - 1].isEmpty())
        lines.remove (lines.size() - 1);

    return lines;
}

juce::String lastLines (const juce::StringArray& output)
{
    if (output.isEmpty())
        return " It wrote nothing.";

    juce::String text (" Its last lines:");
    for (int i = juce::jmax (0, output.size() - linesShownOfAnUnfinishedRun); i < output.size(); ++i)
        text << "\n\t" << output[i];

    return text;
}

/** The summary line's three numbers, when the line is one. */
bool parseSummary (const juce::String& line, int& tests, int& passes, int& failures)
{
    const auto words = juce::StringArray::fromTokens (line, " ", {});

    if (words.size() != 7
        || line
               != TestRunnerThread::getSummaryLine (
                   words[0].getIntValue(), words[3].getIntValue(), words[5].getIntValue()))
        return false;

    tests = words[0].getIntValue();
    passes = words[3].getIntValue();
    failures = words[5].getIntValue();
    return true;
}
} // namespace

//==============================================================================
BuiltInTestProcess::BuiltInTestProcess (const juce::String& categoryToRun, int limitMs)
    : juce::Thread ("Built-in Tests"),
#if JUCE_LINUX
      // The executable itself: the path it was started by may be relative or a name on PATH.
      program (juce::File ("/proc/self/exe").getLinkedTarget()),
#else
      program (juce::File::getSpecialLocation (juce::File::currentExecutableFile)),
#endif
      category (categoryToRun), timeLimitMs (limitMs)
{
}

BuiltInTestProcess::~BuiltInTestProcess() { stop(); }

bool BuiltInTestProcess::start()
{
    if (isThreadRunning())
        return false;

    return startThread();
}

void BuiltInTestProcess::stop()
{
    signalThreadShouldExit();
    notify();
    brvn::stopThreadAndWait (*this, 5000);
}

juce::File BuiltInTestProcess::getRunFolder() const
{
    const juce::ScopedLock sl (folderLock);
    return runFolder;
}

juce::StringArray BuiltInTestProcess::makeCommand (const juce::File& programToRun,
                                                   const juce::File& folder,
                                                   const juce::String& categoryToRun)
{
    const auto home = folder.getChildFile ("home");
    const auto runtime = folder.getChildFile ("run");
    auto variable = [] (const char* name, const juce::File& value)
    { return juce::String (name) + "=" + value.getFullPathName(); };

    // The environment is set by env(1) when the process starts: the program reads its folders
    // before its own code runs. The service addresses the user may have set in the environment
    // are the user's settings too: the tests start from the built-in ones, as in the console
    // test runner.
    juce::StringArray command { "/usr/bin/env" };

    for (const auto address : brvn::ServiceSettings::allAddresses)
        command.addArray (juce::StringArray { "-u", brvn::ServiceSettings::getEnvironmentVariableName (address) });

    command.addArray (juce::StringArray { "-u", brvn::ServiceSettings::supportEmailVariable });
    command.addArray (
        juce::StringArray { variable ("HOME", home),
                            variable ("XDG_CONFIG_HOME", home.getChildFile (".config")),
                            variable ("XDG_DATA_HOME", home.getChildFile (".local/share")),
                            variable ("XDG_STATE_HOME", home.getChildFile (".local/state")),
                            variable ("XDG_CACHE_HOME", home.getChildFile (".cache")),
                            variable ("XDG_RUNTIME_DIR", runtime),
                            // No bus there: the user's keyring stays out of reach, and without the variable the
                            // bus library would start a bus of its own on the display.
                            "DBUS_SESSION_BUS_ADDRESS=unix:path=" + runtime.getChildFile ("bus").getFullPathName(),
                            programToRun.getFullPathName(),
                            childFlag,
                            getOutputFile (folder).getFullPathName(),
                            categoryToRun });
    return command;
}

juce::String BuiltInTestProcess::describeRun (const juce::StringArray& output,
                                              bool started,
                                              bool timedOut,
                                              bool stopped,
                                              int exitCode,
                                              int seconds,
                                              int timeLimitSeconds)
{
    juce::String text ("Built-in tests\n\t");

    if (! started)
        return text + "The test process could not be started.";

    if (stopped)
        return text + "Stopped at quit after " + juce::String (seconds) + " s: the test process had not ended.";

    if (timedOut)
        return text + "The test process had not ended after " + juce::String (timeLimitSeconds) + " s and was stopped."
               + lastLines (output);

    auto heading = output.size() - 1;

    while (heading >= 0 && output[heading] != reportHeading)
        --heading;

    int tests = 0, passes = 0, failures = 0;

    if (heading < 0 || ! parseSummary (output[output.size() - 1], tests, passes, failures))
        return text + "The test process ended without its report"
               + (exitCode > 0 ? " (status " + juce::String (exitCode) + ")." : juce::String ("."))
               + lastLines (output);

    text << output[output.size() - 1] << " in a separate process (" << seconds << " s); "
         << TestRunnerThread::getNumberOfTestsLeftOut()
         << " tests were left out: they need the stand-in service and run in the console test runner";

    const auto last = juce::jmin (output.size() - 1, heading + 1 + maximumReportLinesLogged);

    for (int i = heading + 1; i < last; ++i)
        text << "\n\t" << output[i];

    if (last < output.size() - 1)
        text << "\n\t(" << (output.size() - 1 - last) << " more lines)";

    return text;
}

void BuiltInTestProcess::run()
{
    const auto folder = makeRunFolder();

    {
        const juce::ScopedLock sl (folderLock);
        runFolder = folder;
    }

    const auto startTime = juce::Time::getMillisecondCounter();
    auto elapsedMs = [startTime] { return (int) (juce::Time::getMillisecondCounter() - startTime); };

    // Started from this thread, which lives as long as the process: on Linux the process asks
    // to die with the thread that started it.
    juce::ChildProcess child;
    const auto started = folder != juce::File() && child.start (makeCommand (program, folder, category), 0);
    auto timedOut = false, stopped = false;

    // Its output goes to a file: no pipe to fill up, and no read that a process the tests
    // started, holding on to a pipe, could keep waiting.
    while (started && child.isRunning())
    {
        if (threadShouldExit())
            stopped = true;
        else if (elapsedMs() > timeLimitMs)
            timedOut = true;

        if (stopped || timedOut)
        {
            child.kill();
            child.waitForProcessToFinish (2000); // collects its exit, so no zombie stays
            break;
        }

        wait (200);
    }

    const auto exitCode = started && ! stopped && ! timedOut ? (int) child.getExitCode() : -1;
    const auto entry = describeRun (started ? readEndOfOutput (getOutputFile (folder)) : juce::StringArray(),
                                    started,
                                    timedOut,
                                    stopped,
                                    exitCode,
                                    elapsedMs() / 1000,
                                    timeLimitMs / 1000);

    if (folder != juce::File())
        folder.deleteRecursively();

    {
        const juce::ScopedLock sl (folderLock);
        runFolder = juce::File();
    }

    juce::Logger::writeToLog (entry);
    std::cout << entry << std::endl;
}
} // namespace ApplicationTests
