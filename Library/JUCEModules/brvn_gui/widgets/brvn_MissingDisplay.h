#pragma once

namespace brvn
{
/** The one line a program prints when it finds no display to show its window on: whether
    DISPLAY is unset or names a server that does not answer, and what to do. */
inline juce::String describeMissingDisplay (const juce::String& programName)
{
    const auto display = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
    const auto why = display.isEmpty() ? juce::String ("DISPLAY is not set")
                                       : "the display " + display.quoted() + " does not answer";

    return programName + " needs a display, and " + why
           + " (log in to a desktop, use ssh -X, or start it under xvfb-run).";
}
} // namespace brvn
