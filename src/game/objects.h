// The records the board readers produce and the move engine consumes, and the
// eight process-wide lists that hold the result of the last board read.
//
// Thread-safety: the lists are written on the user-interface thread only. The
// engine's worker never reads them directly; it decides on copies taken when
// it is launched.
#pragma once

#include <vector>

#include "util/geometry.h"

namespace velmora {

// One detected tile or empty holder. Equality (used by the engine to tell
// whether an object is new) compares marker, row, column, x and y; count is a
// measurement, not part of the object's identity.
class mainType {
 public:
  mainType() = default;
  mainType(bool marker, int row, int column, int count, int x, int y)
      : marker(marker), row(row), column(column), count(count), x(x), y(y) {}
  virtual ~mainType() = default;
  mainType(const mainType&) = default;
  mainType& operator=(const mainType&) = default;

  bool marker = false;  // the place shows the empty holder instead of a tile
  int row = 0;          // tile-sheet row 1..5 (the base kind); 0 = none
  int column = 0;       // tile-sheet column 1..6 (the flavour); 0 = none
  int count = 0;        // pixel count attached by the slot reader
  int x = -1;
  int y = -1;

  friend bool operator==(const mainType& a, const mainType& b) {
    return a.row == b.row && a.column == b.column && a.marker == b.marker && a.x == b.x &&
           a.y == b.y;
  }
};

// One dish on the board.
struct PlateRecord {
  int x = -1;
  int y = -1;
  int colourClass = 0;  // 0..5, the class of the mark below the dish
  int markPixels = 0;   // pixels of the progress colour in that mark
  int kind = 0;         // 0 plain dish, 2 alert dish

  friend bool operator==(const PlateRecord&, const PlateRecord&) = default;
};

inline constexpr int kPlainPlate = 0;
inline constexpr int kAlertPlate = 2;

using PointList = std::vector<Point>;
using TileList = std::vector<mainType>;
using PlateList = std::vector<PlateRecord>;

// The detected-object lists. Empty at start; each reader empties and refills
// its own list; a located read of any other screen empties them all.
extern PointList g_plankObjects;
extern TileList g_slotTiles;
extern PointList g_knobs;
extern PlateList g_plates;  // plain dishes first, then the alert dishes
extern PlateList g_alertPlates;
extern TileList g_itemTiles;
extern TileList g_baseTiles;
extern TileList g_flavourTiles;

// Where the engine drops what it no longer needs: origin + (-110, +485).
// Written with the region table.
extern Point g_dropPoint;

// Empties all eight lists.
void ClearObjectLists();

}  // namespace velmora
