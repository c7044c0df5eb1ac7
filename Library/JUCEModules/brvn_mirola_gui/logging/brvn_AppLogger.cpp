/*
 * Collects the log entries of a run in memory and manages the log files on disk. The static
 * functions act on the installed logger and do nothing when it is absent or of another kind.
 * Entries from both formats meet in appendEntry(), which masks secrets and then appends under
 * logTextLock. The same lock guards the mark behind the application's own entries and the user
 * part number, so a change of user cuts the text and moves the part on in one step. The caller has
 * to install the logger that createForApplication() returns before entries can reach it.
 */
namespace brvn
{
//==============================================================================
AppLogger::AppLogger (const juce::File& file, const juce::String& welcomeMessage, juce::int64 maximumInitialFileSize)
    : juce::FileLogger (file, welcomeMessage, maximumInitialFileSize)
{
}

AppLogger::~AppLogger()
{
    // JUCE keeps a plain pointer to the current logger, so it must not outlive this object.
    // Another logger installed meanwhile is left alone.
    if (juce::Logger::getCurrentLogger() == this)
        juce::Logger::setCurrentLogger (nullptr);
}

void AppLogger::logMessage (const juce::String& message)
{
    // The file logger's own logMessage() is not called, so the entry goes to memory and not to the
    // file.
    appendEntry ("[" + getTimeString (false) + "]\r\n\t" + message + "\r\n");
}

juce::String AppLogger::titledEntry (LogLevel level, const juce::String& title, const juce::String& message)
{
    return "[" + getLevelText (level) + "] " + getTimeString (false) + " - " + title + "\r\n\t" + message;
}

void AppLogger::writeToLog (LogLevel level, const juce::String& title, const juce::String& message)
{
    // The cast also gives null when no logger is installed, so one test covers both cases.
    if (auto* logger = dynamic_cast<AppLogger*> (juce::Logger::getCurrentLogger()))
        logger->appendEntry (titledEntry (level, title, message));
}

void AppLogger::writeToLog (LogLevel level, const juce::String& title, const juce::String& message, juce::uint32 part)
{
    // The part is not compared here but in appendEntry(), under the lock; a change of user could
    // otherwise slip in between check and append.
    if (auto* logger = dynamic_cast<AppLogger*> (juce::Logger::getCurrentLogger()))
        logger->appendEntry (titledEntry (level, title, message), part);
}

juce::String AppLogger::getLogText() const
{
    const juce::ScopedLock sl (logTextLock);
    return logText;
}

void AppLogger::keepApplicationEntries()
{
    if (auto* logger = dynamic_cast<AppLogger*> (juce::Logger::getCurrentLogger()))
    {
        const juce::ScopedLock sl (logger->logTextLock);

        // A later call must not move the mark, or entries of a signed-in user would count as the
        // application's own.
        if (! logger->applicationEntriesLength.has_value())
            logger->applicationEntriesLength = logger->logText.length();
    }
}

void AppLogger::startAfreshForNextUser()
{
    if (auto* logger = dynamic_cast<AppLogger*> (juce::Logger::getCurrentLogger()))
    {
        const juce::ScopedLock sl (logger->logTextLock);

        // Without an earlier mark, all the text so far becomes the application's own, and this
        // first call removes nothing.
        if (! logger->applicationEntriesLength.has_value())
            logger->applicationEntriesLength = logger->logText.length();

        // With a mark at 40 and a text of 100 characters, the first 40 stay. The mark remains
        // valid because text is otherwise only appended.
        logger->logText = logger->logText.substring (0, *logger->applicationEntriesLength);
        ++logger->userPart;
    }
}

juce::uint32 AppLogger::getUserPart()
{
    if (auto* logger = dynamic_cast<AppLogger*> (juce::Logger::getCurrentLogger()))
    {
        const juce::ScopedLock sl (logger->logTextLock);
        return logger->userPart;
    }

    // The same number as a new logger's first part.
    return 0;
}

void AppLogger::appendEntry (const juce::String& entry, std::optional<juce::uint32> onlyInPart)
{
    // Masking works on the entry alone and is done before locking, so other threads do not wait
    // for it.
    const auto masked = maskSecrets (entry);
    const juce::ScopedLock sl (logTextLock);

    // Part and text are read and changed under one lock: an entry of an earlier part is either cut
    // with the old text or rejected here.
    if (onlyInPart.has_value() && *onlyInPart != userPart)
        return;

    logText += masked;
}

//==============================================================================
juce::String AppLogger::getTimeString (bool forFileName)
{
    return getTimeString (forFileName, juce::Time (juce::Time::currentTimeMillis()));
}

juce::String AppLogger::getTimeString (bool forFileName, juce::Time instant)
{
    // The milliseconds are not padded: 7 gives "03.7" and 45 gives "03.45", so names within one
    // second do not sort by time.
    auto text = instant.formatted ("%Y-%m-%d %H.%M.%S.") + juce::String (instant.getMilliseconds());

    if (forFileName)
        text = text.replaceCharacter (':', '.');

    return text;
}

juce::String AppLogger::getLevelText (LogLevel level)
{
    switch (level)
    {
        case info:
            return "INFO";
        case warn:
            return "WARN";
        case error:
            return "ERROR";
        // Reached by a number cast to LogLevel that is none of the three; the entry then starts
        // with "[]".
        default:
            return {};
    }
}

juce::File AppLogger::getLogFolder (const juce::String& applicationName)
{
    const auto folderName = applicationName + " Logs";

#if JUCE_MAC
    return juce::File ("~/Library/Logs").getChildFile (folderName);
#else
    const auto stateHome = juce::SystemStats::getEnvironmentVariable ("XDG_STATE_HOME", {});

    // The XDG rules ignore a relative path here.
    if (stateHome.isNotEmpty() && juce::File::isAbsolutePath (stateHome))
        return juce::File (stateHome).getChildFile (folderName);

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory)
        .getChildFile (".local/state")
        .getChildFile (folderName);
#endif
}

juce::File AppLogger::getLogFileForNewRun (const juce::String& applicationName)
{
    return getLogFolder (applicationName).getChildFile (getTimeString (true) + ".log");
}

int AppLogger::deleteOldLogFiles (const juce::File& folder, juce::Time now, const juce::File& fileToKeep)
{
    int deleted = 0;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.log"))
    {
        if (file == fileToKeep)
            continue;

        // Exactly 30 days is not yet too old, as the comparison below is strict; 31 days are
        // 2678400000 ms and exceed the limit.
        const auto age = now.toMilliseconds() - file.getLastModificationTime().toMilliseconds();

        // A file that cannot be deleted is skipped without an error and is not counted.
        if (age > maximumLogFileAgeMs && file.deleteFile())
            ++deleted;
    }

    return deleted;
}

std::unique_ptr<AppLogger> AppLogger::createForApplication (const juce::String& applicationName)
{
    const auto file = getLogFileForNewRun (applicationName);
    // Opening the logger first means the new file already exists during the clean-up, which is why
    // it is passed as the one to keep.
    auto logger = std::make_unique<AppLogger> (file, applicationName + " log", defaultMaximumInitialFileSize);
    deleteOldLogFiles (file.getParentDirectory(), juce::Time::getCurrentTime(), file);
    return logger;
}

//==============================================================================
juce::String AppLogger::maskSecrets (const juce::String& text)
{
    // Built at the first call and shared by later ones; the language guarantees a single
    // initialisation even when threads arrive together.
    static const SecretMasker masker (SecretMasker::getDefaultSecretWords(), {});
    return masker.mask (text);
}

} // namespace brvn
