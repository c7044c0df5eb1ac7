#pragma once

namespace brvn
{
/** Folders and files in the user's home. Built at load, in the order they are declared here
    (inline variables keep that order wherever this header is included). */
namespace filepaths
{
inline const juce::String separator { "/" };

inline const juce::String userHome = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
inline const juce::String userDocuments =
    juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName();
inline const juce::String userAppData =
    juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName();

inline const juce::String userDownloads = userHome + separator + "Downloads";
inline const juce::String mirolaAppData = userAppData + separator + "Mirola";
inline const juce::String newProfileFilepath = mirolaAppData + separator + "LocalProfiles.brv";

/** The older profiles file, taken over at start-up when LocalProfiles.brv does not exist. */
inline const juce::String profileFilepath = mirolaAppData + separator + "Profiles.brv";
} // namespace filepaths
} // namespace brvn
