/*
 * Fills in one request for the system's open dialog, waits for the answer and filters it.
 */
namespace brvn
{
juce::Array<juce::File> RinFileChooser::promptForSelection (const juce::String& title,
                                                            bool allowMultiple,
                                                            const juce::File& initialLocation)
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::openFiles;
    request.title = title;
    request.initialLocation = initialLocation;
    request.filePatterns = "*.rin";
    request.allowMultiple = allowMultiple;
    request.useNativeDialog = true;
    request.treatFilePackagesAsDirectories = false;

    // Some dialogs let a typed name or a folder through their filter; only RIN files go back.
    juce::Array<juce::File> chosen;

    for (auto& file : FileDialogs::show (request))
    {
        // Upper and lower case count only where file names are case-sensitive: "X.RIN" passes on
        // Windows but not on Linux.
        if (file == juce::File() || file.isDirectory()
            || ! file.getFileName().matchesWildcard (request.filePatterns, ! juce::File::areFileNamesCaseSensitive()))
            continue;

        chosen.add (file);

        // Stops after the first accepted file, so rejected ones before it do not count.
        if (! allowMultiple)
            break;
    }

    return chosen;
}
} // namespace brvn
