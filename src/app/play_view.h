// What the play cycle needs of the main window. The Qt window implements it;
// tests record the calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "util/geometry.h"

namespace velmora {

class PlayView {
 public:
  virtual ~PlayView() = default;

  // Status text slots 0 to 5 of the skinned window, repainted at once.
  virtual void SetStatusText(int index, const std::string& text) = 0;
  // Running: the AutoPlay button reads STOP, Show Hint and Play Hint are
  // disabled. Stopped: AUTOPLAY, Play Hint enabled, Show Hint enabled only
  // while the window is expanded.
  virtual void ShowAutoPlayState(bool running) = 0;
  // The Collapse button reads COLLAPSE (expanded) or EXPAND (collapsed).
  virtual void ShowExpandedState(bool expanded) = 0;
  // Hides or shows the hint display, moves the four buttons and changes the
  // window's height by the collapse offset.
  virtual void ApplyCollapsedLayout(bool collapsed, int offset) = 0;
  virtual void SetShowHintEnabled(bool enabled) = 0;

  // The hint display.
  virtual void SetDisplayState(const std::string& state) = 0;
  virtual void SetDisplayMoves(const std::vector<int32_t>& moves) = 0;

  // The bug-report dialog is open: monitoring pauses while it is.
  virtual bool IsBugReportOpen() = 0;
  // The screen point lies on the AutoPlay button itself.
  virtual bool IsAutoPlayButtonAt(Point screen) = 0;

  // The window system's id of the window itself (the one the desktop lists
  // among its top-level windows); kNoWindow while it is not shown (hidden
  // in the notification area, minimised, not yet opened). The play cycle
  // keeps it out of the game's area and the readers' pictures.
  virtual WindowId OwnWindow() = 0;
  // Moves the window so that its outer rectangle, as the desktop reports it
  // (frame included, in the screen's pixels), starts at `top_left`. Where
  // it goes is decided by the play cycle; the window only applies it.
  virtual void MoveWindowTo(Point top_left) = 0;
};

}  // namespace velmora
