#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The main window's commands. The editor's (768 to 772) and the sign-in page's (257) belong
    to those pages. */
namespace MainCommandIds
{
enum : juce::CommandID
{
    logout = 258,
    /** The sign-out that follows a refused session: it keeps the open documents. */
    sessionExpired = 259,
    showLoginScreen = 1284,
    showEditor = 1285,
    showUpload = 1286,
    showCloudProjects = 1287,
    showGenerateCodes = 1288,
    showExports = 1289,
    showSettings = 1297,
    showHelp = 1298,
    setProfileImage = 1536
};
} // namespace MainCommandIds

/** The editor's document commands, listed in the File menu. */
namespace EditorCommandIds
{
enum : juce::CommandID
{
    newRin = 768,
    saveRin = 769,
    saveRinAs = 770,
    loadRin = 771,
    createAlbumFromRin = 772
};
} // namespace EditorCommandIds
