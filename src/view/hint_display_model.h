// What the hint display shows and how its gems blink, free of any toolkit:
// SetHintMoves turns a move list into gem places, PlanHintPaint decides one
// paint (and advances the blink), HintDrawSteps (hint_display_render.h)
// says what each window draws for the plan.
//
// Ownership: the model is a value owned by its display; the blink values
// below are process-wide (one display exists).
// Thread-safety: user-interface thread only. SetHintMoves reads the engine's
// target points without a lock, after the engine has handed them over.
// Failure behaviour: codes outside 0..9 and an empty or inverted preview
// rectangle place no gem.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "util/geometry.h"

namespace velmora {

inline constexpr int kMarkCount = 5;
using Marks = std::array<Point, kMarkCount>;
inline constexpr Marks kUnsetMarks{kUnsetPoint, kUnsetPoint, kUnsetPoint, kUnsetPoint, kUnsetPoint};

// Top-left corner of the picture of button i, and the gem's point for move
// code i.
inline constexpr std::array<Point, 10> kButtonPlaces{{{60, 60},
                                                      {60, 80},
                                                      {60, 80},
                                                      {60, 80},
                                                      {60, 80},
                                                      {60, 80},
                                                      {60, 80},
                                                      {60, 60},
                                                      {60, 80},
                                                      {60, 80}}};

// The board preview's place and largest size in the display.
inline constexpr Point kPreviewOrigin{1, 6};
inline constexpr int kPreviewMaxWidth = 210;
inline constexpr int kPreviewMaxHeight = 160;
// The gem picture is drawn centred on its point: 12 pixels up and left.
inline constexpr int kGemCentreOffset = 12;
// The display's place in the main window, and where its background comes
// from in the skin.
inline constexpr Point kDisplayOrigin{8, 11};
inline constexpr Size kDisplaySize{220, 180};

// The marks as the previous SetHintMoves left them; all (0, 0) at start.
extern Marks g_previousMarks;
// While AlwaysHint is set, the gems are hidden in the paints where this is
// true.
extern bool g_markBlink;
// Paints (with a state to show) since the last SetHintMoves.
extern int g_paintsSinceMoves;

void ResetHintDisplayState();

struct HintDisplayModel {
  std::string state;
  Marks marks = kUnsetMarks;
};

// Gem places for the first code of `moves` (the others are ignored): a button
// code puts one gem at its button place; code 9 puts one gem per set target
// point on the shrunken board preview. Keeps the blink phase when the places
// equal the previous ones, so that a hint repeated every tick blinks evenly.
void SetHintMoves(HintDisplayModel& model, const std::vector<int32_t>& moves);

// The size the board preview is drawn at: the preview rectangle's inclusive
// size capped at 210 x 160. Zero for an empty or inverted rectangle.
Size PreviewDrawSize(const Rect& preview_rect);

struct HintPaintPlan {
  // Nothing but the skin background (an empty state).
  bool background_only = true;
  // The button picture drawn at its button place, or -1.
  int button_picture = -1;
  // The board preview is drawn at kPreviewOrigin, at this size.
  bool board_preview = false;
  Size preview_size;
  // Top-left corners of the gems drawn.
  std::vector<Point> gems;

  friend bool operator==(const HintPaintPlan&, const HintPaintPlan&) = default;
};

// Decides one paint of the display and advances the blink: gems are drawn in
// the first paint after SetHintMoves and then removed, or, with `always_hint`,
// in alternate paints during seven paints.
HintPaintPlan PlanHintPaint(HintDisplayModel& model, bool always_hint);

}  // namespace velmora
