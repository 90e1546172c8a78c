#include "fuzzed_scene.h"

#include <algorithm>

#include "app/game_scenes.h"
#include "game/picture_ids.h"

namespace velmora::fuzz {
namespace {

enum class Screen { kTitle, kWon, kLost, kEmptyBoard, kBoardWithOrder, kBlank, kNoise, kCount };

Image ComposedScreen(ByteSource& bytes, Screen screen, Size size, Point origin) {
  switch (screen) {
    case Screen::kTitle:
      return testing::TitleScreen(size, origin);
    case Screen::kWon:
    case Screen::kLost:
      return testing::ResultScreen(size, origin, screen == Screen::kWon,
                                   static_cast<int>(bytes.Int(0, 3)));
    case Screen::kEmptyBoard:
      return testing::EmptyBoard(size, origin);
    case Screen::kBoardWithOrder:
      return testing::BoardWithReadyOrder(size, origin);
    case Screen::kNoise: {
      Image page = testing::BlankPage(size);
      for (int y = 0; y < size.height && !bytes.empty(); y += 4) {
        for (int x = 0; x < size.width && !bytes.empty(); x += 4) {
          const ColorRef color = static_cast<ColorRef>(bytes.Int(0, 0xFFFFFF));
          for (int k = 0; k < 16; ++k) page.SetPixel(x + k % 4, y + k / 4, color);
        }
      }
      return page;
    }
    case Screen::kBlank:
    case Screen::kCount:
      break;
  }
  return testing::BlankPage(size);
}

void PaintPatch(ByteSource& bytes, Image& page) {
  const int x = static_cast<int>(bytes.Int(-40, page.width()));
  const int y = static_cast<int>(bytes.Int(-40, page.height()));
  if (bytes.Int(0, 1) == 0) {
    // One of the program's pictures, anywhere: corners, buttons, tiles and
    // dishes where the readers do not expect them.
    const auto& picture =
        kPictureTable[static_cast<size_t>(bytes.Int(0, kPictureTable.size() - 1))];
    testing::DrawPicture(page, picture.id, x, y);
    return;
  }
  const int width = static_cast<int>(bytes.Int(1, 120));
  const int height = static_cast<int>(bytes.Int(1, 120));
  const ColorRef color = static_cast<ColorRef>(bytes.Int(0, 0xFFFFFF));
  for (int py = y; py < y + height; ++py) {
    for (int px = x; px < x + width; ++px) page.SetPixel(px, py, color);
  }
}

}  // namespace

FuzzedPage PageFromBytes(ByteSource& bytes, Size size) {
  FuzzedPage page;
  const auto screen = static_cast<Screen>(bytes.Int(0, static_cast<int>(Screen::kCount) - 1));
  page.origin = Point{static_cast<int>(bytes.Int(10, std::max(10, size.width - 10))),
                      static_cast<int>(bytes.Int(10, std::max(10, size.height - 10)))};
  page.picture = ComposedScreen(bytes, screen, size, page.origin);
  const int patches = static_cast<int>(bytes.Int(0, 12));
  for (int k = 0; k < patches; ++k) PaintPatch(bytes, page.picture);
  return page;
}

}  // namespace velmora::fuzz
