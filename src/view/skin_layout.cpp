#include "view/skin_layout.h"

#include <algorithm>

namespace velmora {

int SkinButtonControlId(SkinButton button) {
  switch (button) {
    case SkinButton::kShowHint:
      return kShowHintId;
    case SkinButton::kPlayHint:
      return kPlayHintId;
    case SkinButton::kAutoPlay:
      return kAutoPlayId;
    case SkinButton::kCollapse:
      return kCollapseId;
  }
  return 0;
}

const char* CollapseButtonText(bool expanded) {
  return expanded ? "Collapse" : "Expand";
}

ButtonLooks CollapseButtonLooks(bool expanded) {
  return expanded ? kCollapseLooks : kExpandLooks;
}

Rect ExpandedButtonRect(SkinButton button) {
  Point at;
  switch (button) {
    case SkinButton::kShowHint:
      at = Point{8, 238};
      break;
    case SkinButton::kPlayHint:
      at = Point{8, 266};
      break;
    case SkinButton::kAutoPlay:
      at = Point{126, 238};
      break;
    case SkinButton::kCollapse:
      at = Point{126, 266};
      break;
  }
  return Rect{at.x, at.y, at.x + kButtonWidth, at.y + kButtonHeight};
}

SkinLayout SkinLayoutFor(bool expanded, int collapse_offset) {
  SkinLayout layout;
  const int dy = expanded ? 0 : collapse_offset;
  layout.client = Size{kSkinWidth, std::max(0, kSkinHeight - dy)};
  layout.skin_top = dy;
  layout.display_visible = expanded;
  for (int i = 0; i < kSkinButtonCount; ++i) {
    const Rect r = ExpandedButtonRect(static_cast<SkinButton>(i));
    layout.buttons[i] = Rect{r.left, r.top - dy, r.right, r.bottom - dy};
  }
  layout.status = StatusRectsFor(layout.client);
  return layout;
}

SkinButtonStates ButtonStatesFor(bool auto_play_running, bool expanded) {
  SkinButtonStates states;
  states.auto_play_looks = auto_play_running ? kStopLooks : kAutoPlayLooks;
  states.show_hint_enabled = !auto_play_running && expanded;
  states.play_hint_enabled = !auto_play_running;
  return states;
}

ButtonLook ChooseButtonLook(bool pressed, bool mouse_over, bool enabled) {
  if (pressed) return ButtonLook::kPressed;
  if (mouse_over) return ButtonLook::kHover;
  if (!enabled) return ButtonLook::kDisabled;
  return ButtonLook::kNormal;
}

}  // namespace velmora
