#pragma once

namespace brvn
{
/** The RIN schema versions the reader tells apart; not the schema identifiers in the files. */
namespace RinVersions
{
inline const juce::String rin1p0 { "1.0" };
inline const juce::String rin1p1 { "1.1" };
} // namespace RinVersions

namespace rin
{
/** The values of a recording's "source_format" and "mix_format". */
namespace AudioFileFormats
{
inline const juce::String pcmWav { "PCM(WAV)" };
inline const juce::String dsd { "DSD" };
inline const juce::String analog { "Analog" };
} // namespace AudioFileFormats
} // namespace rin
} // namespace brvn
