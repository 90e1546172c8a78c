// Ready-made scenes on the simulated desktop: browser windows of the kinds the
// window search accepts, and solid pictures.
//
// Ownership: the windows belong to the SimDesktop they were added to.
// Thread-safety: none.
#pragma once

#include <string>

#include "imaging/image.h"
#include "platform/sim/sim_desktop.h"
#include "util/geometry.h"

namespace velmora::testing {

inline constexpr char kChromeFrameClass[] = "Chrome_WidgetWin_1";
inline constexpr char kChromePageClass[] = "Chrome_RenderWidgetHostHWND";
inline constexpr char kEdgeFrameClass[] = "ApplicationFrameWindow";

struct BrowserWindow {
  WindowId frame = kNoWindow;  // the top-level window
  WindowId page = kNoWindow;   // the page-area (or tab-title) child
};

// A Chromium window at `frame` (screen coordinates) with a page-area child of
// class kChromePageClass; `page` is relative to the frame's top-left corner
// and defaults to the frame less an 8-pixel border and an 80-pixel top bar.
// The page area follows the frame's right and bottom edges when the frame is
// resized.
BrowserWindow AddChromeWindow(SimDesktop& desktop, const Rect& frame,
                              const std::string& title = "Cakes - Google Chrome");
BrowserWindow AddChromeWindow(SimDesktop& desktop, const Rect& frame, const std::string& title,
                              const Rect& page);

// The frame window of the Edge app with one child titled `tab_title`.
BrowserWindow AddEdgeFrame(SimDesktop& desktop, const Rect& frame,
                           const std::string& tab_title = "Cakes - Microsoft Edge");

// A picture of one colour.
Image SolidImage(int width, int height, ColorRef color);

}  // namespace velmora::testing
