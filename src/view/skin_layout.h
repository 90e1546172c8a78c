// The main window's skin, free of any toolkit: its size, where its four
// picture buttons stand expanded and collapsed, which pictures they show,
// which of them may be pressed, and where the status texts go.
//
// Thread-safety: constants and pure functions; safe from any thread.
// Failure behaviour: a collapse offset larger than the skin gives a client
// area of no height (the window cannot be smaller than nothing).
#pragma once

#include <array>

#include "util/geometry.h"
#include "view/status_rects.h"

namespace velmora {

inline constexpr int kSkinWidth = 227;
inline constexpr int kSkinHeight = 328;
inline constexpr int kButtonWidth = 94;
inline constexpr int kButtonHeight = 29;

// The picture buttons, in the order of SkinLayout::buttons.
enum class SkinButton { kShowHint, kPlayHint, kAutoPlay, kCollapse };
inline constexpr int kSkinButtonCount = 4;

// The buttons' control identifiers (the Win32 window's child ids).
inline constexpr int kAutoPlayId = 1003;
inline constexpr int kShowHintId = 1004;
inline constexpr int kPlayHintId = 1005;
inline constexpr int kCollapseId = 1006;
int SkinButtonControlId(SkinButton button);

// Resource pictures of a button's four looks.
struct ButtonLooks {
  int normal, hover, pressed, disabled;
  friend bool operator==(const ButtonLooks&, const ButtonLooks&) = default;
};
inline constexpr ButtonLooks kAutoPlayLooks{150, 151, 152, 164};
inline constexpr ButtonLooks kStopLooks{153, 154, 155, 159};
inline constexpr ButtonLooks kPlayHintLooks{144, 145, 146, 162};
inline constexpr ButtonLooks kShowHintLooks{147, 148, 149, 163};
inline constexpr ButtonLooks kCollapseLooks{138, 139, 140, 160};
inline constexpr ButtonLooks kExpandLooks{141, 142, 143, 161};

// The captions the buttons carry for accessibility (their pictures show the
// words); the collapse button's follows the window's state.
inline constexpr const char* kAutoPlayText = "AutoPlay";
inline constexpr const char* kShowHintText = "Show Hint";
inline constexpr const char* kPlayHintText = "Play Hint";
const char* CollapseButtonText(bool expanded);
// COLLAPSE while expanded, EXPAND while collapsed.
ButtonLooks CollapseButtonLooks(bool expanded);

// The look a paint draws: pressed while held down, else hover while the
// mouse counts as over the button (even when it is disabled), else disabled,
// else normal.
enum class ButtonLook { kNormal, kHover, kPressed, kDisabled };
ButtonLook ChooseButtonLook(bool pressed, bool mouse_over, bool enabled);

// Where a button stands while the window is expanded (client coordinates,
// right and bottom exclusive).
Rect ExpandedButtonRect(SkinButton button);

struct SkinLayout {
  Size client;
  // The row of the skin shown at the client area's top: a collapsed window
  // leaves out the display panel above it.
  int skin_top = 0;
  bool display_visible = true;
  // Indexed by SkinButton.
  std::array<Rect, kSkinButtonCount> buttons{};
  std::array<Rect, kStatusTextCount> status{};
};

// The layout expanded, or collapsed by `collapse_offset` pixels: the client
// area loses that height at the top, and the buttons and the texts move up
// with the bottom edge.
SkinLayout SkinLayoutFor(bool expanded, int collapse_offset);

// What the buttons show and allow while automatic play runs or not.
struct SkinButtonStates {
  ButtonLooks auto_play_looks;
  bool show_hint_enabled = false;
  bool play_hint_enabled = false;
};

// Running: the AutoPlay button reads STOP, Show Hint and Play Hint are
// disabled. Stopped: AUTOPLAY, Play Hint enabled, Show Hint enabled only
// while expanded (the display it draws on is hidden otherwise).
SkinButtonStates ButtonStatesFor(bool auto_play_running, bool expanded);

}  // namespace velmora
