// Finding the game window, preparing the browser and locating the game area.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_screen.h"
#include "game/locator_internal.h"
#include "game/objects.h"
#include "game/picture_ids.h"
#include "game/play_flags.h"
#include "game/read_memo.h"
#include "game/window_search.h"
#include "game/zoom_steps.h"
#include "imaging/bitmap_ops.h"
#include "imaging/matching.h"
#include "platform/window_utils.h"

namespace velmora {
namespace {

// The page zoom is reset a while after a window is first seen, so that the
// browser has finished restoring its own zoom for the page first.
constexpr uint32_t kZoomResetDelayMs = 3000;

// The page area the game's pictures were drawn for, at 100 % zoom.
constexpr int kPageWidth = 848;
constexpr int kPageHeight = 600;

// Browser frame classes whose zoom Ctrl+0 resets: the Windows class names,
// and on X11 the WM_CLASS names of Firefox (Chromium's are in the browser
// table of the window search).
constexpr std::array<std::string_view, 6> kZoomableClassParts = {
    "IEFrame", "Chrome_WidgetWin_1", "MozillaWindowClass", "firefox", "Firefox", "Navigator",
};

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

bool HasResettableZoom(const std::string& class_name) {
  for (std::string_view part : kZoomableClassParts) {
    if (Contains(class_name, part)) return true;
  }
  return IsChromiumFamilyClass(class_name);
}

// The corner pictures in search order, with the kind each one stands for.
struct CornerKind {
  int picture;
  int kind;
};
constexpr std::array<CornerKind, 5> kCorners = {{
    {picture_id::kCornerLost, kScreenLostResult},
    {picture_id::kCornerWon, kScreenWonResult},
    {picture_id::kCornerGreenBar, kScreenGreenBar},
    {picture_id::kCornerGreenBox, kScreenGreenBox},
    {picture_id::kCornerBoard, kScreenBoard},
}};

// The sixth of the window (or the box around the last corner) that this read
// searches.
Rect ScanArea(int step, int w, int h) {
  switch (step) {
    case 1:
      return {0, 0, w / 2, h / 2};
    case 2:
      return {w / 2, 0, w, h / 2};
    case 3:
      return {0, h / 2, w / 2, h};
    case 4:
      return {w / 2, h / 2, w, h};
    case 5:
      return {w / 2 - 30, 0, w / 2 + 30, h};
    default:
      return {0, h / 2 - 30, w, h / 2 + 30};
  }
}

}  // namespace

bool GameScreen::FindGameWindow() {
  return velmora::FindGameWindow(desktop_, &hwnd, originX, originY);
}

bool GameScreen::IsGameAreaKnown() const {
  return hwnd != kNoWindow && originX != 0 && originY != 0;
}

bool GameScreen::HasGameWindow() const {
  return hwnd != kNoWindow;
}

bool GameScreen::IsGameInFront() const {
  return IsGameAreaKnown() && desktop_.ForegroundWindow() == hwnd;
}

bool GameScreen::IsGameOrOwnWindowInFront() const {
  if (!IsGameAreaKnown()) return false;
  const WindowId front = desktop_.ForegroundWindow();
  return front == hwnd || IsOwnWindow(front);
}

WindowId GameScreen::AnotherWindowInFront() const {
  const WindowId front = desktop_.ForegroundWindow();
  return front == hwnd || IsOwnWindow(front) ? kNoWindow : front;
}

bool GameScreen::IsOwnWindow(WindowId window) const {
  return window != kNoWindow &&
         std::find(ownWindows_.begin(), ownWindows_.end(), window) != ownWindows_.end();
}

Point GameScreen::GetOrigin() const {
  return {originX, originY};
}

void GameScreen::BuildRegionTable() {
  const int ox = originX;
  const int oy = originY;
  const Rect unused{0, 10, 0, 10};
  regions[0] = unused;
  regions[1] = {ox - 553, oy + 290, ox - 235, oy + 511};
  regions[2] = {ox + 228, oy + 234, ox + 373, oy + 285};
  regions[3] = {ox + 75, oy + 235, ox + 215, oy + 284};
  regions[4] = {ox + 219, oy + 455, ox + 364, oy + 506};
  regions[5] = {ox + 166, oy + 194, ox + 344, oy + 250};
  regions[6] = {ox - 609, oy - 60, ox - 183, oy + 183};
  regions[7] = {ox - 53, oy - 60, ox + 227, oy + 66};
  regions[8] = unused;
  regions[9] = unused;
  g_dropPoint = {ox - 110, oy + 485};
}

void GameScreen::ResetZoomIfDue() {
  g_zoomResetPending = false;
  const std::string class_name = desktop_.ClassName(hwnd);
  if (!HasResettableZoom(class_name)) return;
  SendKeyChord(desktop_, kKeyControl, kKeyDigit0);
  // A browser on a scaled screen draws the page larger than the pictures;
  // the zoom level 1 / scale draws it pixel for pixel again. Ctrl+0 went to
  // the profile's default zoom, so the steps count from there. Only
  // Chromium's zoom levels are known.
  if (!IsChromiumFamilyClass(class_name) && !Contains(class_name, "Chrome_WidgetWin_1")) return;
  const std::optional<int> steps = ZoomStepsUndoingScale(desktop_.DrawingScale(hwnd));
  g_browserScaleUnmatched = !steps.has_value();
  if (!steps) return;
  const KeyCode key = *steps > 0 ? kKeyMinus : kKeyEqualsPlus;
  for (int step = 0; step < std::abs(*steps); ++step) {
    if (!SendKeyChord(desktop_, kKeyControl, key)) break;
  }
}

bool GameScreen::FitPageArea() {
  if (!g_homeIconSeen || !desktop_.IsWindow(hwnd) || g_autoPlayActive) return false;
  const std::string class_name = desktop_.ClassName(hwnd);
  if (!Contains(class_name, "Chrome_WidgetWin_1") && !IsChromiumFamilyClass(class_name)) {
    return false;
  }
  // A window whose page area the desktop cannot tell apart (an X11 browser
  // with its accessibility off) is left as it is.
  const WindowId page =
      FindChildWindowByClass(desktop_, hwnd, {kPageAreaClass}, {}, /*case_sensitive=*/false);
  if (page == kNoWindow) return false;
  g_resizedBrowser = hwnd;
  Rect c{};
  Rect w{};
  desktop_.GetWindowRect(page, &c);
  desktop_.GetWindowRect(hwnd, &w);
  const int new_width = (w.Width() - c.Width()) + kPageWidth;
  if (c.Height() != kPageHeight) {
    desktop_.ResizeWindow(hwnd, new_width - 5, w.Height() - c.Height() + kPageHeight);
  } else if (c.Width() > kPageWidth) {
    desktop_.ResizeWindow(hwnd, new_width - 5, w.Height());
  } else if (c.Width() < kPageWidth) {
    desktop_.ResizeWindow(hwnd, new_width, w.Height());
  } else {
    return false;
  }
  return true;
}

bool GameScreen::SearchCorner(const Rect& area) {
  const ScopedColorTolerance tolerance(25);
  for (const CornerKind& corner : kCorners) {
    if (FindResourceBitmapInArea(corner.picture, &g_markerPos, area.left, area.top, area.right,
                                 area.bottom)) {
      originX = g_markerPos.x;
      originY = g_markerPos.y;
      BuildRegionTable();
      g_areaFound = true;
      g_screenKind = corner.kind;
      return true;
    }
  }
  return false;
}

namespace {

// The answers asked together hold for one read only.
class AskedTogether {
 public:
  AskedTogether(Desktop& desktop, const std::vector<WindowId>& windows) : desktop_(desktop) {
    desktop_.AskAhead(windows);
  }
  ~AskedTogether() { desktop_.ForgetAskedAhead(); }
  AskedTogether(const AskedTogether&) = delete;
  AskedTogether& operator=(const AskedTogether&) = delete;

 private:
  Desktop& desktop_;
};

}  // namespace

std::optional<Rect> GameScreen::RectAtLastCapture(WindowId window) const {
  for (const auto& [seen, rect] : rectsAtLastCapture_) {
    if (seen == window && window != kNoWindow) return rect;
  }
  return std::nullopt;
}

bool GameScreen::LocateGameArea() {
  // What a read of the followed game asks before its capture (the button,
  // whether the window is still shown and where, and where the assistant's
  // own windows lie for the mask) goes to the desktop together: one wait for
  // the window system instead of one for each.
  std::vector<WindowId> asked;
  if (g_lockedGameWindow != kNoWindow) asked.push_back(g_lockedGameWindow);
  for (const WindowId own : ownWindows_) {
    if (own != kNoWindow) asked.push_back(own);
  }
  const AskedTogether asked_together(desktop_, asked);
  ++locations_;
  rectsAtLastCapture_.clear();

  // The user always wins: nothing is read while they hold the button.
  buttonHeldAtLocation_ = IsMouseButtonDown(desktop_, /*secondary=*/false);
  if (buttonHeldAtLocation_) return g_areaFound;

  if (!FindGameWindow()) {
    g_resizedBrowser = kNoWindow;
    g_homeIconSeen = false;
    originX = 0;
    originY = 0;
    g_areaFound = false;
    return false;
  }

  // A window that closed since it was chosen reads as a zero rectangle.
  const bool has_rect = desktop_.GetWindowRect(hwnd, &g_windowRect);
  if (!has_rect) g_windowRect = Rect{};
  if (g_windowRect.Width() != g_prevWindowRect.Width() ||
      g_windowRect.Height() != g_prevWindowRect.Height()) {
    g_areaFound = false;
  }
  g_prevWindowRect = g_windowRect;

  const uint32_t now = desktop_.TickCount();
  if (!internal::g_locatorCalledBefore) {
    internal::g_locatorCalledBefore = true;
    g_firstSeenTick = now;
  }
  if (hwnd != g_prevGameWindow) {
    g_resizedBrowser = kNoWindow;
    g_homeIconSeen = false;
    g_areaFound = false;
    g_zoomResetPending = true;
    g_browserScaleUnmatched = false;
    g_firstSeenTick = now;
  }

  bool reset_now = false;
  // Whether this read asked the desktop to change a window (focus, keys, a
  // size) since the rectangle above was read.
  bool window_changed = false;
  if (g_zoomResetPending) {
    const WindowId front = desktop_.ForegroundWindow();
    // Unsigned difference: correct across the wrap of the tick count.
    const bool due =
        static_cast<uint32_t>(now - g_firstSeenTick) >= kZoomResetDelayMs && !g_autoPlayActive;
    if (due && front == hwnd) {
      reset_now = true;
    } else if (due && IsOwnWindow(front)) {
      // The assistant's own window holds the focus, as it does right after
      // it opened: the keys must reach the game, so the game comes to the
      // front first, as the user would bring it, and gets them at the next
      // read. Another program in front is left alone.
      desktop_.SetForegroundWindow(hwnd);
      window_changed = true;
    }
  }
  if (reset_now) {
    ResetZoomIfDue();
    window_changed = true;
  } else {
    window_changed = FitPageArea();
  }
  g_prevGameWindow = hwnd;

  ++g_scanStep;
  if (g_scanStep >= 7) g_scanStep = 1;

  const int w = g_windowRect.Width();
  const int h = g_windowRect.Height();
  Rect search{};
  if (g_areaFound && g_screenKind != kScreenPortalWithHome && g_screenKind != kScreenPortalNoHome) {
    g_scanStep = 7;
    search = {g_markerPos.x - 25, g_markerPos.y - 25, g_markerPos.x + 25, g_markerPos.y + 25};
  } else {
    search = ScanArea(g_scanStep, w, h);
  }

  // The screen is copied with whatever lies on the game; our own window
  // there would be read as tiles and preview.
  // The capture is of the rectangle read above when nothing since could
  // have changed it: asking again would give the same answer, a round trip
  // to the window system later.
  // The own windows' rectangles are kept for the caller's placement, which
  // then asks nothing more.
  for (const WindowId own : ownWindows_) {
    Rect rect;
    if (own != kNoWindow && own != hwnd && desktop_.GetWindowRect(own, &rect)) {
      rectsAtLastCapture_.push_back({own, rect});
    }
  }
  const std::optional<Rect> captured =
      TakeSnapshot(desktop_, hwnd, rectsAtLastCapture_,
                   has_rect && !window_changed ? std::optional<Rect>(g_windowRect) : std::nullopt);
  if (captured) rectsAtLastCapture_.push_back({hwnd, *captured});
  return RunThroughMemo(locateMemo_, *this, [&] { return LocateInSnapshot(search, w) ? 1 : 0; }) !=
         0;
}

bool GameScreen::LocateInSnapshot(const Rect& search, int w) {
  {
    const ScopedColorTolerance tolerance(45);
    g_homeIconSeen = FindResourceBitmapInAreaLoose(picture_id::kHomeIcon, &g_homeIconPos, w - 60,
                                                   70, w, 375, 15);
  }

  if (SearchCorner(search)) return true;

  if (g_resizedBrowser != kNoWindow && desktop_.IsWindow(g_resizedBrowser)) {
    originX = g_homeIconPos.x;
    originY = g_homeIconPos.y;
    BuildRegionTable();
    g_areaFound = true;
    g_screenKind = g_homeIconSeen ? kScreenPortalWithHome : kScreenPortalNoHome;
    return true;
  }

  originX = 0;
  originY = 0;
  g_areaFound = false;
  return false;
}

}  // namespace velmora
