// Forwards JUCE's VST 2 wrapper and host to the clean-room headers of Debian's fst-dev.
#pragma once
#include "aeffect.h"
