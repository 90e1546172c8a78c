#include "input/move_execution.h"

#include <cstdio>
#include <utility>

#include "engine/engine.h"
#include "engine/engine_state.h"
#include "game/play_flags.h"
#include "input/synthetic_input.h"
#include "platform/window_utils.h"
#include "settings/settings.h"

namespace velmora {

namespace {

constexpr int32_t kPlayAgainRegion = 7;

bool MayPlay(GameScreen& screen, int32_t code) {
  if (!g_autoPlayActive) return false;
  if (code == kPlayAgainRegion && !g_settings.AlwaysPlayAgain && !g_singleHintMode) return false;
  return screen.IsGameOrOwnWindowInFront();
}

// "text" with quotes and backslashes escaped: a title may hold anything.
std::string QuoteForText(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

constexpr const char* kInputRefused = "the window system refused the synthetic input";

// Clicks of one move list, and whether input was refused or a point was
// covered on the way.
struct ClickTally {
  int sent = 0;
  bool refused = false;
  // Why the list stopped at a covered point; empty while none was.
  std::string covered;
  // Why the user cut the list short, and before which target point.
  std::string cut;
  int cut_before_point = -1;
  bool stopped() const { return refused || !covered.empty() || !cut.empty(); }
};

// "window 0x1a00003 "title" (class name)", named by its top-level window:
// that is the one a person recognises.
std::string WindowText(Desktop& desktop, WindowId window) {
  char id[40];
  std::snprintf(id, sizeof id, "window 0x%llx ", static_cast<unsigned long long>(window));
  const WindowId top = TopLevelWindow(desktop, window);
  return id + QuoteForText(desktop.Title(top)) + " (class " + desktop.ClassName(top) + ")";
}

std::string CoverText(Desktop& desktop, const ClickCover& cover) {
  char text[80];
  if (cover.window == kNoWindow) {
    std::snprintf(text, sizeof text, "the point %d,%d is on no window", cover.point.x,
                  cover.point.y);
    return text;
  }
  std::snprintf(text, sizeof text, "the point %d,%d is covered by ", cover.point.x, cover.point.y);
  return text + WindowText(desktop, cover.window);
}

// Why the clicks of a list must stop before the next one, or empty when they
// may go on.
std::string CutReason(GameScreen& screen, Desktop& desktop) {
  if (IsMouseButtonDown(desktop, false)) return "the primary mouse button is down";
  const WindowId front = screen.AnotherWindowInFront();
  if (front == kNoWindow) return {};
  return WindowText(desktop, front) + " came to the front";
}

void Click(GameScreen& screen, Desktop& desktop, RandomSource& random, const Rect& box,
           ClickTally* tally) {
  bool refused = false;
  ClickCover cover;
  if (ClickInRect(desktop, random, screen.hwnd, box.left, box.top, box.right, box.bottom, true,
                  kMoveRestoreDelayMs, kMoveSettleDelayMs, kMoveHoldBaseMs, &refused, &cover)) {
    ++tally->sent;
  }
  if (refused) tally->refused = true;
  if (cover.covered) tally->covered = CoverText(desktop, cover);
}

void ClickTargetPoints(GameScreen& screen, Desktop& desktop, RandomSource& random,
                       ClickTally* tally) {
  const int sent_before = tally->sent;
  for (size_t i = 0; i < g_targetPoints.size(); ++i) {
    const Point& p = g_targetPoints[i];
    if (IsUnset(p) || (p.x == 0 && p.y == 0)) continue;
    // The four clicks take about 140 ms: the user may take the mouse or bring
    // another window to the front meanwhile, and then wins. The list began
    // with the game in front; a focus that has merely left it, following our
    // own cursor, takes nothing from the user. The cut is reported: half a
    // move leaves the game in a state the next decision does not see.
    std::string cut = CutReason(screen, desktop);
    if (!cut.empty()) {
      tally->cut = std::move(cut);
      tally->cut_before_point = static_cast<int>(i);
      break;
    }
    const Rect box{p.x - kTargetClickRadius, p.y - kTargetClickRadius, p.x + kTargetClickRadius,
                   p.y + kTargetClickRadius};
    if (!PointInWindow(desktop, screen.hwnd, box.left, box.top) ||
        !PointInWindow(desktop, screen.hwnd, box.right, box.bottom)) {
      continue;
    }
    Click(screen, desktop, random, box, tally);
    if (tally->stopped()) break;
  }
  // The order is served only when all four clicks of a worker's decision
  // arrived.
  if (tally->sent - sent_before == 4 && !g_directDecision && g_autoPlayActive &&
      !g_orderQueue.empty()) {
    g_orderQueue.pop_back();
  }
  ClearTargetPoints();
}

void ClickRegion(GameScreen& screen, Desktop& desktop, RandomSource& random, int32_t code,
                 ClickTally* tally) {
  const Rect& region = screen.regions[static_cast<size_t>(code)];
  if (!PointInWindow(desktop, screen.hwnd, region.left, region.top) ||
      !PointInWindow(desktop, screen.hwnd, region.right, region.bottom)) {
    return;
  }
  Click(screen, desktop, random, region, tally);
}

}  // namespace

bool ExecuteMoves(GameScreen& screen, Desktop& desktop, RandomSource& random,
                  const std::vector<int32_t>& moves, MoveOutcome* outcome) {
  ClickTally tally;
  if (screen.IsGameAreaKnown() && !IsMouseButtonDown(desktop, false)) {
    for (const int32_t code : moves) {
      if (!MayPlay(screen, code)) break;
      if (code == kClickTargetsMove) {
        ClickTargetPoints(screen, desktop, random, &tally);
      } else if (code >= 0 && code <= 7) {
        ClickRegion(screen, desktop, random, code, &tally);
      }
      if (tally.stopped()) break;
    }
  }
  if (outcome != nullptr) {
    outcome->clicks_sent = tally.sent;
    outcome->not_sent = tally.refused ? kInputRefused : tally.covered;
    outcome->cut = tally.cut;
    outcome->cut_before_point = tally.cut_before_point;
  }
  return !tally.refused;
}

void ClearTargetPoints() {
  g_targetPoints = kUnsetTargets;
}

bool BringGameToFront(GameScreen& screen, Desktop& desktop) {
  return desktop.SetForegroundWindow(screen.hwnd);
}

}  // namespace velmora
