#pragma once

#include <brvn_gui/testing/brvn_RealInput.h>

namespace ondara::testing
{
using brvn::testing::RealInput;
} // namespace ondara::testing
