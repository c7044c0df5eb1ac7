namespace brvn
{
namespace
{
constexpr const char32_t* maskedValue = U"********";

bool isKeyCharacter (juce::juce_wchar c) noexcept
{
    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-';
}

bool isValueDelimiter (juce::juce_wchar c) noexcept
{
    return juce::CharacterFunctions::isWhitespace (c) || c == ',' || c == ';' || c == '&' || c == '}' || c == ']'
           || c == ')' || c == '"' || c == '\\' || c == '\'';
}

// A key names a secret when it is one of these words or ends with one of them after a
// separator or a camel-case hump ("Quillon-User-Token", "access_token", "sessionToken").
bool isSecretKey (const std::u32string& key)
{
    static const char* const secretWords[] = { "password",
                                               "passwd",
                                               "token",
                                               "secret",
                                               "ssn",
                                               "ssn_last_four",
                                               "ssnlastfour",
                                               "sociallastfour",
                                               "social_last_four",
                                               "social_security_number",
                                               "socialsecuritynumber" };

    std::u32string lower;
    lower.reserve (key.size());

    for (auto c : key)
        lower.push_back ((char32_t) juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) c));

    for (auto* word : secretWords)
    {
        const auto wordLength = std::strlen (word);

        if (lower.size() < wordLength)
            continue;

        const auto start = lower.size() - wordLength;
        bool matches = true;

        for (size_t i = 0; i < wordLength && matches; ++i)
            matches = lower[start + i] == (char32_t) word[i];

        if (! matches)
            continue;

        if (start == 0 || key[start - 1] == '_' || key[start - 1] == '-'
            || juce::CharacterFunctions::isUpperCase ((juce::juce_wchar) key[start]))
            return true;
    }

    return false;
}

bool isAllAsterisks (const std::u32string& s, size_t begin, size_t end)
{
    for (auto i = begin; i < end; ++i)
        if (s[i] != '*')
            return false;

    return true;
}

// End (one past) of a bracketed JSON value that starts at s[begin], honouring strings.
size_t findBracketedEnd (const std::u32string& s, size_t begin)
{
    int depth = 0;
    bool inString = false;

    for (auto i = begin; i < s.size(); ++i)
    {
        const auto c = s[i];

        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;

            continue;
        }

        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            ++depth;
        else if ((c == '}' || c == ']') && --depth == 0)
            return i + 1;
    }

    return s.size();
}

juce::String toJuceString (const std::u32string& s, size_t begin, size_t end)
{
    if (end <= begin)
        return {};

    std::u32string part (s, begin, end - begin);
    return juce::String (
        juce::CharPointer_UTF32 (reinterpret_cast<const juce::CharPointer_UTF32::CharType*> (part.c_str())));
}
} // namespace

//==============================================================================
AppLogger::AppLogger (const juce::File& file, const juce::String& welcomeMessage, juce::int64 maximumInitialFileSize)
    : juce::FileLogger (file, welcomeMessage, maximumInitialFileSize)
{
}

AppLogger::~AppLogger()
{
    if (juce::Logger::getCurrentLogger() == this)
        juce::Logger::setCurrentLogger (nullptr);
}

void AppLogger::logMessage (const juce::String& message)
{
    appendEntry ("[" + getTimeString (false) + "]\r\n\t" + message + "\r\n");
}

void AppLogger::writeToLog (LogLevel level, const juce::String& title, const juce::String& message)
{
    if (auto* logger = dynamic_cast<AppLogger*> (juce::Logger::getCurrentLogger()))
        logger->appendEntry ("[" + getLevelText (level) + "] " + getTimeString (false) + " - " + title + "\r\n\t"
                             + message);
}

juce::String AppLogger::getLogText() const
{
    const juce::ScopedLock sl (logTextLock);
    return logText;
}

void AppLogger::appendEntry (const juce::String& entry)
{
    const auto masked = maskSecrets (entry);
    const juce::ScopedLock sl (logTextLock);
    logText += masked;
}

//==============================================================================
juce::String AppLogger::getTimeString (bool forFileName)
{
    return getTimeString (forFileName, juce::Time (juce::Time::currentTimeMillis()));
}

juce::String AppLogger::getTimeString (bool forFileName, juce::Time instant)
{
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

        const auto age = now.toMilliseconds() - file.getLastModificationTime().toMilliseconds();

        if (age > maximumLogFileAgeMs && file.deleteFile())
            ++deleted;
    }

    return deleted;
}

std::unique_ptr<AppLogger> AppLogger::createForApplication (const juce::String& applicationName)
{
    const auto file = getLogFileForNewRun (applicationName);
    auto logger = std::make_unique<AppLogger> (file, applicationName + " log", defaultMaximumInitialFileSize);
    deleteOldLogFiles (file.getParentDirectory(), juce::Time::getCurrentTime(), file);
    return logger;
}

//==============================================================================
juce::String AppLogger::maskSecrets (const juce::String& text)
{
    std::u32string s;
    s.reserve ((size_t) text.length());

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        s.push_back ((char32_t) p.getAndAdvance());

    const auto n = s.size();
    bool changed = false;
    std::u32string out;
    out.reserve (n);

    auto skipBlanks = [&] (size_t k)
    {
        while (k < n && (s[k] == ' ' || s[k] == '\t'))
            ++k;

        return k;
    };

    size_t i = 0;

    while (i < n)
    {
        if (! isKeyCharacter ((juce::juce_wchar) s[i]) || (i > 0 && isKeyCharacter ((juce::juce_wchar) s[i - 1])))
        {
            out.push_back (s[i++]);
            continue;
        }

        auto keyEnd = i;

        while (keyEnd < n && isKeyCharacter ((juce::juce_wchar) s[keyEnd]))
            ++keyEnd;

        out.append (s, i, keyEnd - i);

        if (! isSecretKey (std::u32string (s, i, keyEnd - i)))
        {
            i = keyEnd;
            continue;
        }

        // Past the key's closing quote (plain or escaped inside a JSON text) to ':' or '='.
        auto k = keyEnd;

        if (k + 1 < n && s[k] == '\\' && s[k + 1] == '"')
            k += 2;
        else if (k < n && (s[k] == '"' || s[k] == '\''))
            ++k;

        k = skipBlanks (k);

        if (k >= n || (s[k] != ':' && s[k] != '='))
        {
            i = keyEnd;
            continue;
        }

        k = skipBlanks (k + 1);
        out.append (s, keyEnd, k - keyEnd);

        size_t valueBegin = k, valueEnd = k, after = k;
        std::u32string open, close;

        if (k + 1 < n && s[k] == '\\' && s[k + 1] == '"')
        {
            open = close = U"\\\"";
            valueBegin = k + 2;
            auto closing = s.find (U"\\\"", valueBegin);
            valueEnd = closing == std::u32string::npos ? n : closing;
            after = closing == std::u32string::npos ? n : closing + 2;
        }
        else if (k < n && (s[k] == '"' || s[k] == '\''))
        {
            const auto quote = s[k];
            open = close = std::u32string (1, quote);
            valueBegin = k + 1;
            valueEnd = valueBegin;

            while (valueEnd < n && s[valueEnd] != quote)
                valueEnd += (s[valueEnd] == U'\\' ? 2u : 1u);

            valueEnd = std::min (valueEnd, n);
            after = std::min (valueEnd + 1, n);
        }
        else if (k < n && (s[k] == '{' || s[k] == '['))
        {
            open = close = U"\"";
            valueBegin = k;
            valueEnd = after = findBracketedEnd (s, k);
        }
        else
        {
            while (valueEnd < n && ! isValueDelimiter ((juce::juce_wchar) s[valueEnd]))
                ++valueEnd;

            after = valueEnd;
        }

        const std::u32string value (s, valueBegin, valueEnd - valueBegin);
        const bool keep = value.empty() || value == U"null" || isAllAsterisks (s, valueBegin, valueEnd);

        if (keep)
        {
            out.append (s, k, after - k);
        }
        else
        {
            changed = true;
            out.append (open);
            out.append (maskedValue);
            out.append (close);
        }

        i = after;
    }

    return changed ? toJuceString (out, 0, out.size()) : text;
}

} // namespace brvn
