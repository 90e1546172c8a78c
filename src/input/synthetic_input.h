// Synthetic mouse input: moving the cursor to a screen point, and clicking the
// user's primary button at a random point of a window-relative rectangle and
// putting the cursor back.
//
// Ownership: nothing is kept; the caller owns the desktop and the random
// source.
// Thread-safety: user-interface thread only (the calls sleep on the desktop's
// clock, at most about 35 ms per click as the move execution uses it).
// Failure behaviour: a click on a window that has closed, or in a rectangle
// without a point, sends nothing and returns false; so does a click whose
// events the window system refused (after releasing the button if the press
// went through), so a click that never arrived is never counted.
#pragma once

#include "platform/desktop.h"
#include "util/geometry.h"
#include "util/random_source.h"

namespace velmora {

// Moves the cursor to the screen pixel (x, y); returns the number of events
// sent (1, or 0 when the window system refused the move).
int MoveMouseAbsolute(Desktop& desktop, int x, int y);

// Where a click was not made because another window lies over the point.
struct ClickCover {
  bool covered = false;
  Point point;                  // the screen point that was drawn
  WindowId window = kNoWindow;  // the window there; kNoWindow for none
};

// Whether `window` is `ancestor` or lies inside it.
bool IsWindowOrDescendant(Desktop& desktop, WindowId window, WindowId ancestor);

// Clicks the primary button at a random point of the window-relative
// rectangle: x in [left, right - 1], y in [top, bottom - 1] (x drawn first),
// held hold_base_ms plus 0..7 ms. With restore_cursor, the cursor goes back
// where it was restore_delay_ms after the release. settle_delay_ms passes
// between the move and the press. False, with no event sent, when the window
// has closed or the drawn point lies off the screen (the point is drawn
// first), or when right <= left or bottom <= top (nothing is drawn).
// Nothing is sent either when the window at the screen point is not `window`
// or one of its descendants: a press there would land on whatever covers
// the game (our own window, a notification, a user's window); `cover`, when
// given, says which window that was.
// `input_refused`, when given, tells a refused event apart from a click that
// was skipped before anything was sent.
bool ClickInRect(Desktop& desktop, RandomSource& random, WindowId window, int left, int top,
                 int right, int bottom, bool restore_cursor, int restore_delay_ms,
                 int settle_delay_ms, int hold_base_ms, bool* input_refused = nullptr,
                 ClickCover* cover = nullptr);

}  // namespace velmora
