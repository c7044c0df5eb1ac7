#pragma once

namespace brvn::fileHelpers
{
/** The name under which fileName is stored in a folder: characters that are illegal in file
    names and control characters removed, leading dots, blanks and separators stripped, so that a
    name taken from a title or a server reply cannot leave the folder or hide itself.
    A name that comes out empty becomes fallbackFileName.
*/
juce::String makeSafeFileName (const juce::String& fileName);

inline const juce::String fallbackFileName ("Untitled");

/** A file in folder at whose path nothing exists yet: folder/fileName when free, otherwise
    "stem (1).ext", "stem (2).ext", ... The name is made safe first (see makeSafeFileName).
    The file is not created. The flag is accepted from the callers and has no effect.
*/
juce::File getUniqueFile (const juce::String& folder, const juce::String& fileName, bool = false);

} // namespace brvn::fileHelpers

namespace brvn::stringHelpers
{
/** The value of the decimal digits at the end of text, negated when a "-" stands before them;
    digitCount receives the number of digits (the "-" is not counted). JOB-0042 gives -42 with
    4 digits, ABC gives 0 with 0. A value beyond the int range is clamped.
*/
int getTrailingIntValue (const juce::String& text, int& digitCount);

} // namespace brvn::stringHelpers
