// Forwards JUCE's VST 2 wrapper and host to the clean-room headers of Debian's fst-dev.
#pragma once

// fst declares the speaker arrangement with a flexible array of speakers. The interface it
// mirrors has room for eight in the struct itself, and JUCE sizes its buffers on that
// ((n - 8) extra speakers beyond sizeof): with fst's form every arrangement JUCE builds, in the
// plug-in when a host asks for its layout and in the host check, overruns its heap block.
// So fst's typedef is moved aside and the arrangement declared with its eight speakers; the
// layout in memory is the same, only its size grows.
#define VstSpeakerArrangement brvnFstFlexibleSpeakerArrangement
#include <pluginterfaces/fst/aeffect.h>
#undef VstSpeakerArrangement

typedef struct brvnVstSpeakerArrangement_
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
} VstSpeakerArrangement;
