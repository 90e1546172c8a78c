#include "view/hint_display_model.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/engine_state.h"
#include "game/recognition_state.h"

namespace velmora {

Marks g_previousMarks{};
bool g_markBlink = false;
int g_paintsSinceMoves = 0;

void ResetHintDisplayState() {
  g_previousMarks = Marks{};
  g_markBlink = false;
  g_paintsSinceMoves = 0;
}

namespace {

bool IsMarkSet(const Point& p) {
  return p.x >= 0 && p.y >= 0;
}

}  // namespace

Size PreviewDrawSize(const Rect& preview_rect) {
  const int w = preview_rect.right - preview_rect.left + 1;
  const int h = preview_rect.bottom - preview_rect.top + 1;
  if (w <= 0 || h <= 0) return Size{};
  return Size{std::min(w, kPreviewMaxWidth), std::min(h, kPreviewMaxHeight)};
}

void SetHintMoves(HintDisplayModel& model, const std::vector<int32_t>& moves) {
  g_paintsSinceMoves = 0;
  model.marks = kUnsetMarks;

  if (!moves.empty()) {
    const int32_t code = moves.front();
    if (code == kClickTargetsMove) {
      const Rect& r = g_boardPreviewRect;
      const int w = r.right - r.left + 1;
      const int h = r.bottom - r.top + 1;
      if (w > 0 && h > 0) {
        const double sx = static_cast<double>(std::min(w, kPreviewMaxWidth)) / w;
        const double sy = static_cast<double>(std::min(h, kPreviewMaxHeight)) / h;
        for (int k = 0; k < 4; ++k) {
          const Point& target = g_targetPoints[k];
          if (IsUnset(target)) continue;
          model.marks[k] = Point{static_cast<int32_t>((target.x - r.left) * sx + kPreviewOrigin.x),
                                 static_cast<int32_t>((target.y - r.top) * sy + kPreviewOrigin.y)};
        }
      }
    } else if (code >= 0 && code < static_cast<int32_t>(kButtonPlaces.size())) {
      model.marks[0] = kButtonPlaces[code];
    }
  }

  if (model.marks != g_previousMarks) g_markBlink = false;
  g_previousMarks = model.marks;
}

HintPaintPlan PlanHintPaint(HintDisplayModel& model, bool always_hint) {
  HintPaintPlan plan;
  if (model.state.empty()) return plan;
  plan.background_only = false;
  const std::string& state = model.state;
  auto marked = [&state](int i) {
    return static_cast<size_t>(i) < state.size() && state[i] == 'X';
  };

  for (int j = 0; j <= 7; ++j) {
    if (marked(j)) {
      plan.button_picture = j;
      break;
    }
  }
  if (plan.button_picture < 0) {
    for (int i : {7, 8}) {
      if (marked(i) && model.marks[0] == kButtonPlaces[i]) {
        plan.button_picture = i;
        break;
      }
    }
  }
  if (plan.button_picture < 0) {
    plan.board_preview = true;
    plan.preview_size = PreviewDrawSize(g_boardPreviewRect);
  }

  for (Point& mark : model.marks) {
    if (!IsMarkSet(mark)) continue;
    if (!g_markBlink || !always_hint) {
      plan.gems.push_back(Point{mark.x - kGemCentreOffset, mark.y - kGemCentreOffset});
    }
    if (g_paintsSinceMoves > 5 || !always_hint) mark = kUnsetPoint;
  }
  ++g_paintsSinceMoves;
  g_markBlink = !g_markBlink;
  return plan;
}

}  // namespace velmora
