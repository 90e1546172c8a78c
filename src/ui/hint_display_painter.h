// Paints the hint display into an image with the toolkit, step by step as
// HintDrawSteps (view/hint_display_render.h) says.
//
// Ownership: borrows the pictures; the button pictures and the board preview
// are the screen reader's (g_buttonPictures, BoardPreview()).
// Thread-safety: user-interface thread only (reads the reader's pictures).
// Failure behaviour: a missing picture draws nothing.
#pragma once

#include <QImage>

#include "imaging/image.h"
#include "ui/trans_bmp.h"
#include "view/hint_display_model.h"

namespace velmora {

struct HintDisplayPictures {
  // The main window's skin; the display shows it from kDisplayOrigin.
  QImage background;
  // The gem, drawn with white transparent.
  CTransBmp gem;
};

// The skin and the gem from the resource pictures.
HintDisplayPictures LoadHintDisplayPictures();

// Plans one paint (advancing the blink) and draws it into `out`, which keeps
// its size (the display's size).
HintPaintPlan RenderHintDisplay(HintDisplayModel& model, bool always_hint,
                                const HintDisplayPictures& pictures, QImage* out);
// Draws a planned paint into `out`.
void DrawHintPaint(const HintPaintPlan& plan, const HintDisplayPictures& pictures, QImage* out);
// Draws only the gems of `plan` over what `out` holds: over a paint of the
// same plan without its gems, the result is DrawHintPaint's.
void DrawHintGems(const HintPaintPlan& plan, const HintDisplayPictures& pictures, QImage* out);
// The reader's picture that `plan` draws (a button picture or the board
// preview), or null when it draws none.
const Image* HintPaintPicture(const HintPaintPlan& plan);

}  // namespace velmora
