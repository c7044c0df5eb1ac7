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

    /** Everything logged during this run that belongs to the signed-in user's part of the
        log, in order: the application's own entries from before anyone signed in, then those
        since the last change of user. */
    juce::String getLogText() const;

    /** The entries logged so far are the application's own (its start, before any sign-in):
        they stay when the log starts afresh. Only the first call counts; on the current
        logger when it is an AppLogger. */
    static void keepApplicationEntries();

    /** At a change of user: the log forgets every entry since the application's own ones,
        so that the problem report a user sends holds nothing of an earlier user's session,
        and entries of a request started before now are not written any more. */
    static void startAfreshForNextUser();

    /** The part of the log entries written now belong to; startAfreshForNextUser() moves it on.
        A request takes it when it starts. */
    static juce::uint32 getUserPart();

    /** writeToLog(), only while the log is still in the part given (getUserPart() when the
        request started): what a request of the last user logs when it ends is not written. */
    static void
        writeToLog (LogLevel level, const juce::String& title, const juce::String& message, juce::uint32 userPart);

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
    void appendEntry (const juce::String& entry, std::optional<juce::uint32> onlyInPart = {});
    static juce::String titledEntry (LogLevel level, const juce::String& title, const juce::String& message);

    juce::CriticalSection logTextLock;
    juce::String logText;
    std::optional<int> applicationEntriesLength; // of logText, once marked
    juce::uint32 userPart = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppLogger)
};

} // namespace brvn
