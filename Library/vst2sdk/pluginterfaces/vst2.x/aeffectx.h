// Forwards JUCE's VST 2 wrapper to the clean-room headers of Debian's fst-dev.
#pragma once
#include <pluginterfaces/fst/aeffectx.h>
