#pragma once

namespace brvn
{
/**
    The desktop program's logger.

    The log file of a run receives only the file logger's header; every entry of the run is kept
    in memory (logText), where the problem-log upload takes it from. Secrets (passwords, tokens,
    social-security numbers) are masked before an entry is stored, whoever wrote it.

    Entries may come from any thread; logText is appended to and read under one lock.
*/
class AppLogger : public juce::FileLogger
{
public:
    enum LogLevel : int
    {
        info = 0,
        warn = 1,
        error = 2
    };

    static constexpr juce::int64 defaultMaximumInitialFileSize = 131072;
    static constexpr juce::int64 maximumLogFileAgeMs = 2592000000; // 30 days

    AppLogger (const juce::File& file,
               const juce::String& welcomeMessage,
               juce::int64 maximumInitialFileSize = defaultMaximumInitialFileSize);
    ~AppLogger() override;

    /** Appends one untitled entry: "[" time "]", CR LF, TAB, message, CR LF. */
    void logMessage (const juce::String& message) override;

    /** Appends one titled entry to the current logger when it is an AppLogger:
        "[" level "] " time " - " title, CR LF, TAB, message (no line break after it).
        With no current logger, or another kind, nothing happens.
    */
    static void writeToLog (LogLevel level, const juce::String& title, const juce::String& message);

    /** Everything logged during this run, in order. */
    juce::String getLogText() const;

    /** The current local time as "%Y-%m-%d %H.%M.%S." followed by the milliseconds within the
        second, without leading zeros (2021-05-04 13.07.09.7).
    */
    static juce::String getTimeString (bool forFileName);
    static juce::String getTimeString (bool forFileName, juce::Time instant);

    /** The level's text: "INFO", "WARN", "ERROR", or empty for any other value. */
    static juce::String getLevelText (LogLevel level);

    /** The folder of the application's log files; it is not created.
        macOS: ~/Library/Logs/<name> Logs. Elsewhere the same folder name inside
        $XDG_STATE_HOME (~/.local/state when unset or not absolute).
    */
    static juce::File getLogFolder (const juce::String& applicationName);

    /** The file of a run that starts now: the log folder, then the start time and ".log". */
    static juce::File getLogFileForNewRun (const juce::String& applicationName);

    /** Deletes every "*.log" file directly inside folder that was last modified more than
        maximumLogFileAgeMs before now (a file whose time cannot be read counts as old), except
        fileToKeep. Returns the number of files deleted.
    */
    static int deleteOldLogFiles (const juce::File& folder, juce::Time now, const juce::File& fileToKeep);

    /** Start-up of a run: opens the run's log file with the welcome text "<name> log", then
        removes the log files older than 30 days. The caller installs the result with
        juce::Logger::setCurrentLogger and keeps it for the whole run.
    */
    static std::unique_ptr<AppLogger> createForApplication (const juce::String& applicationName);

    /** Replaces the values of secret fields (password, token, social-security number) with a
        fixed run of asterisks, in JSON members (also escaped JSON inside a text), header lines,
        form fields and query parameters (SecretMasker with its default words). Empty and
        null values, and values that are already masked, stay as they are.
    */
    static juce::String maskSecrets (const juce::String& text);

private:
    void appendEntry (const juce::String& entry);

    juce::CriticalSection logTextLock;
    juce::String logText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppLogger)
};

} // namespace brvn
