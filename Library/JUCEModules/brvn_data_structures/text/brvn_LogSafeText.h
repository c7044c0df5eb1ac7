#pragma once

namespace brvn
{
/** Text that came from outside the program (a file, a server reply) made fit for one log line.

    Control characters, including line breaks, are written as visible escapes ("\n", "\r",
    "\t", "\x1b", "\u2028"), and so is the backslash itself, so no input can start a forged
    entry or make two inputs log alike. The result is capped at maxCharacters of the input;
    a longer text ends in "..." and the number of characters left out.

    Plain printable text, such as a two-letter country code or an empty string, comes back
    unchanged.
*/
juce::String makeLogSafe (const juce::String& outsideText, int maxCharacters = 64);
} // namespace brvn
