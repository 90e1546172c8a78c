#pragma once

#include "util/geometry.h"

namespace velmora {

// The outer window size for a screen whose horizontal plus vertical logical
// resolution is `dpi_sum` (192 at 100 % scaling), for a skin of `skin` size.
// Below 194 the window keeps its natural size and this returns false.
bool ScaledWindowSize(int dpi_sum, Size skin, Size* out);

}  // namespace velmora
