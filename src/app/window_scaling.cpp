#include "app/window_scaling.h"

namespace velmora {

bool ScaledWindowSize(int dpi_sum, Size skin, Size* out) {
  if (dpi_sum < 194) return false;
  double height_factor = 1.39;
  if (dpi_sum < 242) {
    height_factor = 1.18;
  } else if (dpi_sum < 290) {
    height_factor = 1.21;
  }
  out->width = static_cast<int>(skin.width * 1.03);
  out->height = static_cast<int>(skin.height * height_factor);
  return true;
}

}  // namespace velmora
