#include "game/annotate.h"

#include "game/objects.h"
#include "game/tiny_font.h"
#include "imaging/bitmap_ops.h"

namespace velmora {
namespace {

constexpr ColorRef kCornerColour = MakeColor(255, 0, 255);
constexpr ColorRef kRegionColour = MakeColor(0, 255, 255);
constexpr ColorRef kFoundRegionColour = MakeColor(0, 255, 0);
constexpr ColorRef kPreviewColour = MakeColor(128, 128, 255);
constexpr ColorRef kObjectColour = MakeColor(255, 255, 0);
constexpr ColorRef kTileColour = MakeColor(255, 128, 0);
constexpr ColorRef kDishColour = MakeColor(255, 64, 64);
constexpr ColorRef kLabelBacking = MakeColor(0, 0, 0);

Rect Around(int x, int y, int half) {
  return {x - half, y - half, x + half, y + half};
}

std::string TileLabel(const char* prefix, const mainType& t) {
  if (t.marker) return std::string(prefix) + "M";
  return std::string(prefix) + std::to_string(t.row) + "," + std::to_string(t.column);
}

// Regions of the region table that a screen kind uses.
bool RegionUsedOn(int region, int kind) {
  switch (region) {
    case 1:
    case 6:
      return kind == kScreenPortalNoHome;
    case 2:
    case 3:
    case 7:
      return kind == kScreenLostResult || kind == kScreenWonResult;
    case 4:
      return kind == kScreenGreenBar;
    case 5:
      return kind == kScreenGreenBox;
    default:
      return false;
  }
}

}  // namespace

std::vector<Annotation> AnnotationsOfLastRead(const GameScreen& screen, const std::string& state) {
  std::vector<Annotation> out;
  if (!g_areaFound) return out;
  const int kind = g_screenKind;
  const Point origin = screen.GetOrigin();
  const std::string kind_label = "KIND " + std::to_string(kind);
  if (kind == kScreenPortalWithHome || kind == kScreenPortalNoHome) {
    out.push_back({Around(origin.x, origin.y, 11), kCornerColour, kind_label});
  } else {
    out.push_back({Around(g_markerPos.x, g_markerPos.y, 9), kCornerColour, kind_label});
  }
  for (int i = 0; i < kRegionCount; ++i) {
    if (!RegionUsedOn(i, kind)) continue;
    const bool found = i < static_cast<int>(state.size()) && state[i] == 'X';
    out.push_back({screen.regions[i], found ? kFoundRegionColour : kRegionColour,
                   "R" + std::to_string(i) + (found ? " X" : "")});
  }
  if (kind != kScreenBoard) return out;

  out.push_back({g_boardPreviewRect, kPreviewColour, "BOARD"});
  for (const Point& p : g_plankObjects) out.push_back({Around(p.x, p.y, 12), kObjectColour, "OBJ"});
  for (const mainType& t : g_slotTiles) {
    out.push_back({Around(t.x, t.y, 10), kTileColour, TileLabel("", t)});
  }
  for (const Point& k : g_knobs) out.push_back({Around(k.x, k.y, 8), kObjectColour, "KNOB"});
  for (const PlateRecord& p : g_plates) {
    const std::string label = p.kind == kAlertPlate ? "ALERT" : "D" + std::to_string(p.colourClass);
    out.push_back({Around(p.x, p.y, 14), kDishColour, label});
  }
  for (const mainType& t : g_itemTiles) {
    out.push_back({Around(t.x, t.y, 17), kTileColour, TileLabel("I", t)});
  }
  for (const mainType& t : g_baseTiles) {
    out.push_back({Around(t.x, t.y, 12), kTileColour, "B" + std::to_string(t.row)});
  }
  for (const mainType& t : g_flavourTiles) {
    out.push_back({Around(t.x, t.y, 10), kTileColour, "F" + std::to_string(t.column)});
  }
  return out;
}

void DrawAnnotations(Image& picture, const std::vector<Annotation>& annotations) {
  for (const Annotation& a : annotations) {
    DrawFrame(picture, a.rect.left, a.rect.top, a.rect.right, a.rect.bottom, a.colour);
  }
  // Labels after all outlines, so that no outline crosses a label.
  for (const Annotation& a : annotations) {
    if (a.label.empty()) continue;
    const int width = TextWidth(a.label);
    int y = a.rect.top - kGlyphHeight - 2;
    if (y < 0) y = a.rect.top + 2;
    const int x = a.rect.left;
    DrawFilledFrame(picture, x - 1, y - 1, x + width, y + kGlyphHeight, kLabelBacking,
                    kLabelBacking);
    DrawText(picture, x, y, a.label, a.colour);
  }
}

Image AnnotatedCopy(const Image& picture, const GameScreen& screen, const std::string& state) {
  Image copy = picture;
  DrawAnnotations(copy, AnnotationsOfLastRead(screen, state));
  return copy;
}

}  // namespace velmora
