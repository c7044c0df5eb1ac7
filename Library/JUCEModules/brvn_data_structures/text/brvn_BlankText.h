#pragma once

namespace brvn
{
/** Whether the text shows nothing: it is empty, or holds only white space (blanks, tabs, line
    breaks, the no-break and other Unicode spaces), control characters and the invisible
    zero-width characters. A name that is blank in this sense is no name, wherever one is
    required. */
bool isBlank (const juce::String& text);
} // namespace brvn
