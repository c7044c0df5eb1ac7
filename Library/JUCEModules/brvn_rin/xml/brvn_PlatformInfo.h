#pragma once

/** What the file header says about the system that wrote a file. */
namespace brvn::platformInfo
{
/** "Mac OSX <product version> x64" on macOS; elsewhere the system's own name and release,
    with the processor family ("Linux 6.1.0-13-amd64 x64"). */
juce::String getSystemType();

/** The header's Version for the running system: "MacOS 10.7" ... "MacOS 10.14",
    "Windows XP/Vista/7/8.0/8.1/10", or "" for any other system. */
juce::String getVersionText();

/** The same table, for a given system. */
juce::String getVersionTextFor (juce::SystemStats::OperatingSystemType type);
} // namespace brvn::platformInfo
