// Screens composed from the program's own pictures, on the simulated desktop,
// for the recognition tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/game_screen.h"
#include "game/picture_ids.h"
#include "imaging/bitmap_ops.h"
#include "imaging/image.h"
#include "platform/sim/sim_desktop.h"

namespace velmora::testing {

// A plain colour that none of the pictures is made of.
inline constexpr ColorRef kBackdrop = MakeColor(0x3A, 0x30, 0x44);

// The program's picture of that id; fails the test when it is missing.
Image Picture(int id);

// Copies `picture` into `canvas` with its top-left corner at (left, top).
void Paste(Image& canvas, const Image& picture, int left, int top);
// Pastes picture `id` so that its found point (left + w / 2, top + h / 2) is
// (x, y).
void PasteCentred(Image& canvas, int id, int x, int y);
void PasteCentred(Image& canvas, const Image& picture, int x, int y);
// A filled rectangle, inclusive.
void FillRect(Image& canvas, const Rect& r, ColorRef colour);

// Tile (row, column), counted from 0, of a tile sheet of square tiles.
Image SheetTile(int sheet_id, int row, int column, int size);

// One browser window on a simulated desktop, in front, with a GameScreen
// looking at it. The recognition state is reset on construction.
class Stage {
 public:
  static constexpr Rect kWindowRect{100, 50, 1100, 850};  // 1000 x 800

  explicit Stage(const std::string& class_name = "Chromium", Rect rect = kWindowRect);
  ~Stage();

  // Shows `content` as the whole window's picture.
  void Show(const Image& content);
  // A blank canvas of the window's size.
  Image Canvas() const;

  SimDesktop desktop;
  WindowId window = kNoWindow;
  std::unique_ptr<GameScreen> screen;
  Rect rect;
};

// The board laid out around origin (ox, oy): the corner picture and the
// empty plank, nothing else.
Image BoardCanvas(int width, int height, int ox, int oy);

}  // namespace velmora::testing
