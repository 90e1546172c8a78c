#include "game/zoom_steps.h"

#include <array>
#include <cmath>

namespace velmora {
namespace {

// Chromium's zoom levels, smallest first; the menu and Ctrl+minus/plus step
// through exactly these.
constexpr std::array<double, 17> kZoomLevels = {
    0.25, 1.0 / 3.0, 0.5,  2.0 / 3.0, 0.75, 0.8, 0.9, 1.0, 1.1,
    1.25, 1.5,       1.75, 2.0,       2.5,  3.0, 4.0, 5.0,
};
constexpr int kHundredPercent = 7;
// Scales are read from text such as "1.5" or from dpi values; a level is
// the one meant when it agrees to a few parts in ten thousand.
constexpr double kTolerance = 1e-4;

}  // namespace

std::optional<int> ZoomStepsUndoingScale(double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return std::nullopt;
  const double wanted = 1.0 / scale;
  for (int level = 0; level < static_cast<int>(kZoomLevels.size()); ++level) {
    if (std::fabs(kZoomLevels[static_cast<size_t>(level)] - wanted) <= kTolerance * wanted) {
      return kHundredPercent - level;
    }
  }
  return std::nullopt;
}

}  // namespace velmora
