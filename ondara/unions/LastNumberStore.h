#pragma once

#include "constants/RuntimeFileLocation.h"

/** The small files in which the union forms remember, per computer, the last job number or
    contract number used in an export, so that the next form can offer the one after it. */
namespace lastNumberStore
{
/** The "contract_number" attribute of the file's root element, whatever the root is called,
    read through the safe XML reader (UTF-16 too); "" for a missing file, a folder, a file that
    is not well-formed XML or a root without it. */
juce::String read (const juce::File& file);

/** Replaces the file with `<rootTag contract_number="number"/>` under an XML declaration and
    a blank line, CR LF line ends, without the characters XML cannot carry; a killed program
    leaves the old file or the new one. */
bool write (const juce::File& file, const juce::String& rootTag, const juce::String& number);

/** "jobno.brv" in the program's data folder (or the test location). */
juce::File jobNumberFile();

juce::String readLastJobNumber();
bool writeLastJobNumber (const juce::String& jobNumber);

/** "rpno.brv" in the program's data folder (or the test location): the AFM forms' last
    contract number (RPNo), under a "LastRPNO" root. */
juce::File contractNumberFile();

juce::String readLastRpno();
bool writeLastRpno (const juce::String& rpno);

/** The number after `number`: its trailing decimal digits counted up by one with a carry that
    widens the run ("SR-0099" gives "SR-0100", "999" gives "1000"), leading zeros kept and
    everything before the digits unchanged; "1" is appended when it ends in no digit. Any
    length of digits is counted exactly. */
juce::String addOne (const juce::String& number);
} // namespace lastNumberStore
