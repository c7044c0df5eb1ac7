#pragma once

namespace brvn
{
/** Opens web addresses in the user's browser.

    Only absolute http and https addresses are accepted, and the browser is started with an
    argument list, never through a shell: JUCE's Linux launcher hands the address to
    "/bin/sh -c", where a crafted address could run commands.
*/
namespace webBrowser
{
/** True for an absolute http or https address with a host and no control characters. */
bool isLaunchableAddress (const juce::String& address);

/** Starts the browser on the address; false when it was refused or the browser could not
        be started (callers then tell the user to open it by hand). */
bool launch (const juce::URL& address);
} // namespace webBrowser

/** Shows files in the user's file manager. On Linux the folder is handed to "xdg-open" as one
    argument of an argument list: JUCE's File::revealToUser runs "/bin/sh -c" with the path
    inside double quotes, where a folder named with "$(...)" or a backtick would run commands. */
namespace folderOpener
{
/** Opens the folder that holds the file (the folder itself when it is one); false when it
        does not exist or no opener could be started. */
bool showContainingFolder (const juce::File& file);
} // namespace folderOpener
} // namespace brvn
