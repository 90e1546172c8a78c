// One enlarged overview picture of all painted pictures, each labelled with
// its id, for looking at the art.
#pragma once

#include <vector>

#include "painter/picture_table.h"

namespace velmora::painter {

Image MakeContactSheet(const std::vector<PaintedPicture>& pictures, int scale);

}  // namespace velmora::painter
