#include "input/move_execution.h"

#include "engine/engine_state.h"
#include "game/play_flags.h"
#include "input/synthetic_input.h"
#include "platform/window_utils.h"
#include "settings/settings.h"

namespace velmora {

namespace {

constexpr int32_t kClickTargets = 9;
constexpr int32_t kPlayAgainRegion = 7;

bool MayPlay(GameScreen& screen, int32_t code) {
  if (!g_autoPlayActive) return false;
  if (code == kPlayAgainRegion && !g_settings.AlwaysPlayAgain && !g_singleHintMode) return false;
  return screen.IsGameInFront();
}

bool Click(GameScreen& screen, Desktop& desktop, RandomSource& random, const Rect& box) {
  return ClickInRect(desktop, random, screen.hwnd, box.left, box.top, box.right, box.bottom, true,
                     kMoveRestoreDelayMs, kMoveSettleDelayMs, kMoveHoldBaseMs);
}

// Returns the number of clicks sent.
int ClickTargetPoints(GameScreen& screen, Desktop& desktop, RandomSource& random) {
  int clicked = 0;
  int sent = 0;
  for (const Point& p : g_targetPoints) {
    if (IsUnset(p) || (p.x == 0 && p.y == 0)) continue;
    // The four clicks take about 140 ms: the user may take the mouse or bring
    // another window to the front meanwhile, and then wins.
    if (IsMouseButtonDown(desktop, false) || !screen.IsGameInFront()) break;
    const Rect box{p.x - kTargetClickRadius, p.y - kTargetClickRadius, p.x + kTargetClickRadius,
                   p.y + kTargetClickRadius};
    if (!PointInWindow(desktop, screen.hwnd, box.left, box.top) ||
        !PointInWindow(desktop, screen.hwnd, box.right, box.bottom)) {
      continue;
    }
    if (Click(screen, desktop, random, box)) ++sent;
    ++clicked;
  }
  // All four clicks of a worker's decision serve the order it was made for.
  if (clicked == 4 && !g_directDecision && g_autoPlayActive && !g_orderQueue.empty()) {
    g_orderQueue.pop_back();
  }
  ClearTargetPoints();
  return sent;
}

// Returns the number of clicks sent (0 or 1).
int ClickRegion(GameScreen& screen, Desktop& desktop, RandomSource& random, int32_t code) {
  const Rect& region = screen.regions[static_cast<size_t>(code)];
  if (!PointInWindow(desktop, screen.hwnd, region.left, region.top) ||
      !PointInWindow(desktop, screen.hwnd, region.right, region.bottom)) {
    return 0;
  }
  return Click(screen, desktop, random, region) ? 1 : 0;
}

}  // namespace

bool ExecuteMoves(GameScreen& screen, Desktop& desktop, RandomSource& random,
                  const std::vector<int32_t>& moves, int* clicks_sent) {
  int sent = 0;
  if (screen.IsGameAreaKnown() && !IsMouseButtonDown(desktop, false)) {
    for (const int32_t code : moves) {
      if (!MayPlay(screen, code)) break;
      if (code == kClickTargets) {
        sent += ClickTargetPoints(screen, desktop, random);
      } else if (code >= 0 && code <= 7) {
        sent += ClickRegion(screen, desktop, random, code);
      }
    }
  }
  if (clicks_sent != nullptr) *clicks_sent = sent;
  return true;
}

void ClearTargetPoints() {
  g_targetPoints = kUnsetTargets;
}

bool BringGameToFront(GameScreen& screen, Desktop& desktop) {
  return desktop.SetForegroundWindow(screen.hwnd);
}

}  // namespace velmora
