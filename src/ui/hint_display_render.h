// Draws one paint of the hint display into an image: the skin under the
// display, the button picture or the shrunken board preview, and the gems.
//
// Ownership: borrows the pictures; the button pictures and the board preview
// are the screen reader's (g_buttonPictures, g_boardPreview).
// Thread-safety: user-interface thread only (reads the reader's pictures).
// Failure behaviour: a missing picture draws nothing.
#pragma once

#include <QImage>

#include "ui/hint_display_model.h"
#include "ui/trans_bmp.h"

namespace velmora {

struct HintDisplayPictures {
  // The main window's skin; the display shows it from kDisplayOrigin.
  QImage background;
  // The gem, drawn with white transparent.
  CTransBmp gem;
};

// The skin (156) and the gem (158) from the resource pictures.
HintDisplayPictures LoadHintDisplayPictures();

// Plans one paint (advancing the blink) and draws it into `out`, which keeps
// its size (the display's size).
HintPaintPlan RenderHintDisplay(HintDisplayModel& model, bool always_hint,
                                const HintDisplayPictures& pictures, QImage* out);

}  // namespace velmora
