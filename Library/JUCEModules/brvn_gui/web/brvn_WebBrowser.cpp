namespace brvn
{
namespace
{
#if ! JUCE_WINDOWS
/** Starts the opener program with its arguments, never through a shell. */
bool launchOpener (const juce::StringArray& command)
{
    // An opener that is not installed would only fail inside the child; look for it first.
    const auto path = juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin");
    bool found = false;
    for (auto& folder : juce::StringArray::fromTokens (path, ":", {}))
        if (folder.isNotEmpty() && juce::File (folder).getChildFile (command[0]).existsAsFile())
            found = true;

    if (! found)
        return false;

    juce::ChildProcess opener;
    if (! opener.start (command, 0))
        return false;

    // The opener hands over to the program it starts and ends; a quick non-zero exit means it
    // failed.
    if (opener.waitForProcessToFinish (3000))
        return opener.getExitCode() == 0;

    return true;
}
#endif
} // namespace

namespace webBrowser
{
bool isLaunchableAddress (const juce::String& address)
{
    for (auto c : address)
        if (c < 0x20 || c == 0x7f)
            return false;

    const auto scheme = address.upToFirstOccurrenceOf ("://", false, false).toLowerCase();
    if (scheme != "http" && scheme != "https")
        return false;

    if (! address.containsIgnoreCase ("://"))
        return false;

    const auto host = address.fromFirstOccurrenceOf ("://", false, false)
                          .upToFirstOccurrenceOf ("/", false, false)
                          .upToFirstOccurrenceOf ("?", false, false)
                          .upToFirstOccurrenceOf ("#", false, false);

    return host.isNotEmpty() && ! host.containsAnyOf (" \\\"'<>`");
}

bool launch (const juce::URL& url)
{
    const auto address = url.toString (true);

    if (! isLaunchableAddress (address))
        return false;

#if JUCE_MAC
    const juce::StringArray command { "open", address };
#elif JUCE_WINDOWS
    return url.launchInDefaultBrowser();
#else
    const juce::StringArray command { "xdg-open", address };
#endif

#if ! JUCE_WINDOWS
    return launchOpener (command);
#endif
}
} // namespace webBrowser

namespace folderOpener
{
bool showContainingFolder (const juce::File& file)
{
    const auto folder = file.isDirectory() ? file : file.getParentDirectory();

    if (! folder.isDirectory())
        return false;

#if JUCE_WINDOWS
    file.revealToUser();
    return true;
#elif JUCE_MAC
    return launchOpener ({ "open", folder.getFullPathName() });
#else
    return launchOpener ({ "xdg-open", folder.getFullPathName() });
#endif
}
} // namespace folderOpener
} // namespace brvn
