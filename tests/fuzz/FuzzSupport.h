#pragma once

// Shared by the fuzz targets: the readers' headers and the set-up every target makes once.
#include <brvn_mirola_core/brvn_mirola_core.h>
#include "web/SessionFileText.h"

namespace brvn::fuzz
{
/** Once per process: readers log every refusal, which would drown the fuzzer's output and
    slow it down, so the log goes nowhere. */
void initialise();

/** The bytes as the program turns a download into text (byte-order marks and UTF-16 honoured,
    otherwise UTF-8). */
juce::String textOf (const uint8_t* data, size_t size);

/** Reads every value of the document, so that lazily read values are read too. */
void touch (const Rin& rin);

/** The whole RIN decoder on the bytes; a document it decodes is written again as text. */
void decodeAndWrite (const uint8_t* data, size_t size);
} // namespace brvn::fuzz

#define BRVN_FUZZ_INITIALISE                         \
 extern "C" int LLVMFuzzerInitialize (int*, char***) \
 {                                                   \
  brvn::fuzz::initialise();                          \
  return 0;                                          \
 }
