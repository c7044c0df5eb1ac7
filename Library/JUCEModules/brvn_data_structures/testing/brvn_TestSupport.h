#pragma once

// What the tests of every module and of both programs share: letting the message loop run
// until something happened, temporary folders that clean up after themselves, and catching
// what is logged.
// Included by tests only; the shipped headers never include it.

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

namespace brvn::testing
{
/** Runs the message loop until the condition holds or the time is up; returns the condition. */
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return condition();

        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    return true;
}

/** An environment variable set (to "" for one the program must find empty) for as long as this
    lives, then put back as it was. */
struct ScopedEnvironmentVariable
{
    ScopedEnvironmentVariable (const char* nameToSet, const char* value) : name (nameToSet)
    {
        if (const auto* old = std::getenv (name))
            previous = old;

        ::setenv (name, value, 1);
    }

    ~ScopedEnvironmentVariable()
    {
        if (previous.has_value())
            ::setenv (name, previous->c_str(), 1);
        else
            ::unsetenv (name);
    }

    const char* name;
    std::optional<std::string> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedEnvironmentVariable)
};

/** Runs the message loop for this long, so that asynchronous notifications arrive. */
inline void pumpFor (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

/** A new, empty folder under the system's temporary folder, removed with all it holds when
    this goes out of scope. */
class TemporaryFolder
{
public:
    explicit TemporaryFolder (const juce::String& prefix = "brvn_test")
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile (
                          prefix + "_" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()),
                          {},
                          false))
    {
        folder.createDirectory();
    }

    ~TemporaryFolder()
    {
        // A test may have made parts read-only to provoke a write failure.
        makeWritable (folder);
        folder.deleteRecursively();
    }

    const juce::File& getFolder() const noexcept { return folder; }
    juce::File getChildFile (const juce::String& relativePath) const { return folder.getChildFile (relativePath); }

    /** Writes a file below the folder (creating its parent folders) and returns it. */
    juce::File write (const juce::String& relativePath, const juce::String& text) const
    {
        auto file = getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }

    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

private:
    static void makeWritable (const juce::File& f)
    {
        if (f.isDirectory())
        {
            f.setReadOnly (false, false);
            // Without ignoreHiddenFiles the listing includes dot-files too.
            for (const auto& child : f.findChildFiles (juce::File::findFilesAndDirectories, false))
                makeWritable (child);
        }
        else if (f.exists())
        {
            f.setReadOnly (false, false);
        }
    }

    juce::File folder;
};

/** For tests: while it lives, it is the current juce::Logger and keeps every line written to
    it; the previous logger is put back when it goes. Install it on the thread that runs the
    code under test, and keep other threads from logging meanwhile. */
class ScopedLogCapture final : private juce::Logger
{
public:
    ScopedLogCapture() : previous (juce::Logger::getCurrentLogger()) { juce::Logger::setCurrentLogger (this); }

    ~ScopedLogCapture() override { juce::Logger::setCurrentLogger (previous); }

    juce::StringArray getLines() const
    {
        const juce::ScopedLock sl (lock);
        return lines;
    }

    void clear()
    {
        const juce::ScopedLock sl (lock);
        lines.clear();
    }

private:
    void logMessage (const juce::String& message) override
    {
        const juce::ScopedLock sl (lock);
        lines.add (message);
    }

    juce::Logger* previous;
    juce::CriticalSection lock;
    juce::StringArray lines;

    JUCE_DECLARE_NON_COPYABLE (ScopedLogCapture)
};

/** The resident memory of this process, in bytes (0 where the system does not tell it). */
inline juce::int64 residentBytes()
{
    long long pages = 0, resident = 0;

    if (auto* file = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (file, "%lld %lld", &pages, &resident) != 2)
            resident = 0;

        std::fclose (file);
    }

    return (juce::int64) resident * (juce::int64) sysconf (_SC_PAGESIZE);
}

/** True in a build with the address sanitizer, which keeps freed memory aside for a while to
    find its later use: resident sizes then tell nothing of what the code itself keeps. */
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool residentSizesAreMeaningful = false;
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer)
inline constexpr bool residentSizesAreMeaningful = false;
 #else
inline constexpr bool residentSizesAreMeaningful = true;
 #endif
#else
inline constexpr bool residentSizesAreMeaningful = true;
#endif

/** The largest resident size seen while it lives, sampled every few milliseconds. */
class PeakMemory
{
public:
    PeakMemory()
        : sampler (
            [this]
            {
                while (! done)
                {
                    peak = std::max (peak.load(), residentBytes());
                    std::this_thread::sleep_for (std::chrono::milliseconds (2));
                }
            })
    {
    }

    ~PeakMemory() { stop(); }

    /** Stops sampling and gives the peak. */
    juce::int64 stop()
    {
        done = true;

        if (sampler.joinable())
            sampler.join();

        return peak;
    }

    PeakMemory (const PeakMemory&) = delete;
    PeakMemory& operator= (const PeakMemory&) = delete;

private:
    std::atomic<bool> done { false };
    std::atomic<juce::int64> peak { residentBytes() };
    std::thread sampler;
};
} // namespace brvn::testing
