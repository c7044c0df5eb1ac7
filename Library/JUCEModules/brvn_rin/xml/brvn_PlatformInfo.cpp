/*
 * Builds the two texts that describe the running system: its type, put together from system calls
 * and the processor the program was built for, and its version, looked up in a fixed table.
 * Preprocessor branches choose the source of the type when the program is compiled, while the
 * version is chosen when it runs.
 */
#if JUCE_LINUX || JUCE_BSD
 #include <sys/utsname.h>
#endif

namespace brvn::platformInfo
{
namespace
{
// The text starts with a blank so that callers can append it as it is; for other processors it is
// empty and leaves no trailing blank.
juce::String processorFamily()
{
#if JUCE_INTEL && JUCE_64BIT
    return " x64";
#elif JUCE_ARM && JUCE_64BIT
    return " arm64";
#else
    return {};
#endif
}
} // namespace

juce::String getSystemType()
{
#if JUCE_MAC
    // JUCE's name is "Mac OSX " followed by the product version.
    return juce::SystemStats::getOperatingSystemName() + " x64";
#elif JUCE_LINUX || JUCE_BSD
    utsname names {};

    // uname gives the kernel's name and release; if it fails, JUCE's name for the system stands
    // in.
    if (uname (&names) == 0)
        return juce::String (names.sysname) + " " + juce::String (names.release) + processorFamily();

    return juce::SystemStats::getOperatingSystemName() + processorFamily();
#else
    return juce::SystemStats::getOperatingSystemName() + processorFamily();
#endif
}

juce::String getVersionTextFor (juce::SystemStats::OperatingSystemType type)
{
    using OS = juce::SystemStats::OperatingSystemType;

    // Later systems have no entry: their Version is written empty.
    static const std::pair<OS, const char*> table[] = {
        { OS::MacOSX_10_7, "MacOS 10.7" },   { OS::MacOSX_10_8, "MacOS 10.8" },   { OS::MacOSX_10_9, "MacOS 10.9" },
        { OS::MacOSX_10_10, "MacOS 10.10" }, { OS::MacOSX_10_11, "MacOS 10.11" }, { OS::MacOSX_10_12, "MacOS 10.12" },
        { OS::MacOSX_10_13, "MacOS 10.13" }, { OS::MacOSX_10_14, "MacOS 10.14" }, { OS::WinXP, "Windows XP" },
        { OS::WinVista, "Windows Vista" },   { OS::Windows7, "Windows 7" },       { OS::Windows8_0, "Windows 8.0" },
        { OS::Windows8_1, "Windows 8.1" },   { OS::Windows10, "Windows 10" },
    };

    for (const auto& entry : table)
        if (entry.first == type)
            return entry.second;

    return {};
}

juce::String getVersionText() { return getVersionTextFor (juce::SystemStats::getOperatingSystemType()); }
} // namespace brvn::platformInfo
