#include "fixture_desktop.h"

#include "game/objects.h"
#include "game/recognition_state.h"
#include "game/window_search.h"
#include "imaging/png_file.h"

namespace velmora::bench {
namespace {

constexpr ColorRef kBrowserGrey = MakeColor(0xDE, 0xE1, 0xE6);

void Paste(Image& canvas, const Image& picture, int left, int top) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      canvas.SetPixel(left + x, top + y, picture.GetPixel(x, y));
    }
  }
}

void Fill(Image& canvas, int l, int t, int r, int b, ColorRef colour) {
  for (int y = t; y < b; ++y) {
    for (int x = l; x < r; ++x) canvas.SetPixel(x, y, colour);
  }
}

}  // namespace

Image FixtureScreenshot(const std::string& name) {
  return ReadPngFile(std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/" + name + ".png");
}

Image PlainWebPage(int width, int height) {
  Image page(width, height, 0xFFFFFF);
  Fill(page, 0, 0, width, 60, MakeColor(0x1A, 0x4E, 0x8C));                   // page header
  Fill(page, 40, 90, 300, 260, MakeColor(0xE8, 0xD4, 0xA0));                  // picture block
  Fill(page, width - 240, 90, width - 40, 500, MakeColor(0xF2, 0xF2, 0xF2));  // side bar
  // Rows of short dark strokes, as lines of text look from afar.
  for (int line = 0; line < 20; ++line) {
    const int y = 290 + line * 22;
    for (int x = 40; x + 30 < width - 280; x += 37) {
      Fill(page, x, y, x + 24 + (x * 7 + line * 3) % 9, y + 9, MakeColor(0x22, 0x22, 0x22));
    }
  }
  return page;
}

FixtureDesktop::FixtureDesktop(const Image& page) {
  ResetRecognitionState();
  ClearObjectLists();
  g_lockedGameWindow = kNoWindow;
  const WindowId window = desktop_.AddWindow("Chromium", "Velmora practice", kWindowRect);
  desktop_.Activate(window);
  Image content(kWindowRect.Width(), kWindowRect.Height(), kBrowserGrey);
  Paste(content, page, kPageOffset.x, kPageOffset.y);
  desktop_.SetContent(window, std::move(content));
  screen_ = std::make_unique<GameScreen>(desktop_);
  ok_ = !page.empty();
}

FixtureDesktop::~FixtureDesktop() {
  screen_.reset();
  g_lockedGameWindow = kNoWindow;
  ResetRecognitionState();
  ClearObjectLists();
}

}  // namespace velmora::bench
