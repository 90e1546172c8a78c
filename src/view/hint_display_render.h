// What one paint of the hint display draws and where, free of any toolkit:
// each window turns these steps into its own drawing calls, so that both
// show the same pixels in the same places.
//
// Ownership: the steps are values; the pictures they name stay the screen
// reader's (g_buttonPictures, BoardPreview()) and the resource pictures.
// Thread-safety: pure; call from any thread.
// Failure behaviour: a plan with nothing to show gives the skin step alone.
#pragma once

#include <vector>

#include "util/geometry.h"
#include "view/hint_display_model.h"
#include "view/resource_ids.h"

namespace velmora {

// The resource pictures of the display: a piece of the main window's skin,
// and the gem.
inline constexpr int kHintSkinPictureId = kSkinPictureId;
inline constexpr int kHintGemPictureId = 158;

struct HintDrawStep {
  enum class Kind {
    // The skin, from `source` on, at the display's whole size at (0, 0).
    kSkin,
    // Button picture `picture` at `at`, pure white transparent.
    kButtonPicture,
    // The board preview stretched to `size` at `at`, pure white transparent.
    kBoardPreview,
    // The gem at `at`, pure white transparent.
    kGem,
  };
  Kind kind = Kind::kSkin;
  Point at;
  Point source;
  Size size;
  int picture = -1;
};

// The steps of one paint, to be drawn in order over a display filled black.
std::vector<HintDrawStep> HintDrawSteps(const HintPaintPlan& plan);

}  // namespace velmora
