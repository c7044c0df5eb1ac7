#pragma once

namespace brvn
{
struct RinFileChooser
{
    /** The title the program's pages pass. */
    static constexpr const char* selectRinFilesTitle = "Select RIN File(s)";

    /** Asks for one or more ".rin" files with the system's open dialog and blocks until it is
        closed. Only files named "*.rin" come back, never a folder or an empty name, and at
        most one unless allowMultiple; nothing when the user cancels. The dialog opens in the
        given folder, or where the system chooses when there is none. */
    static juce::Array<juce::File>
        promptForSelection (const juce::String& title, bool allowMultiple, const juce::File& initialLocation = {});
};
} // namespace brvn
