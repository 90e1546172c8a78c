#include <string>

#include "byte_source.h"
#include "check.h"
#include "fuzzed_scene.h"
#include "game/game_screen.h"
#include "game/play_flags.h"
#include "game/recognition_state.h"
#include "game/window_search.h"
#include "platform/sim/sim_desktop.h"
#include "settings/settings.h"
#include "support/sim_scene.h"
#include "targets.h"

namespace velmora::fuzz {
namespace {

constexpr int kReads = 3;

void CheckState(const std::string& state) {
  VELMORA_FUZZ_CHECK(state.size() == kRegionCount);
  VELMORA_FUZZ_CHECK(state.find_first_not_of(".X") == std::string::npos);
}

// The frame's size; the picture covers the whole frame, as a full-screen page
// would.
Size PageSizeFrom(ByteSource& bytes) {
  return Size{static_cast<int>(bytes.Int(kMinPageWidth, kMaxPageWidth)),
              static_cast<int>(bytes.Int(kMinPageHeight, kMaxPageHeight))};
}

// What happens on the desktop between two reads.
void ChangeDesktop(ByteSource& bytes, SimDesktop& desktop, const testing::BrowserWindow& browser) {
  Rect frame;
  desktop.GetWindowRect(browser.frame, &frame);
  switch (bytes.Int(0, 7)) {
    case 0:
      break;
    case 1: {
      const FuzzedPage page = PageFromBytes(bytes, Size{frame.Width(), frame.Height()});
      desktop.SetContent(browser.frame, page.picture);
      break;
    }
    case 2:
      desktop.MoveWindow(browser.frame, frame.left + static_cast<int>(bytes.Int(-300, 300)),
                         frame.top + static_cast<int>(bytes.Int(-300, 300)));
      break;
    case 3:
      desktop.ResizeWindow(browser.frame, frame.Width() + static_cast<int>(bytes.Int(-200, 200)),
                           frame.Height() + static_cast<int>(bytes.Int(-200, 200)));
      break;
    case 4:
      desktop.HoldButton(MouseButton::kLeft, desktop.TickCount(), desktop.TickCount() + 1);
      break;
    case 5:
      desktop.Activate(desktop.AddWindow(
          "Other", "Other window",
          Rect{frame.left + 40, frame.top + 40, frame.left + 400, frame.top + 300}));
      break;
    case 6:
      desktop.Minimize(browser.frame);
      break;
    case 7:
      desktop.Close(browser.frame);
      break;
  }
  desktop.AdvanceClock(static_cast<uint32_t>(bytes.Int(0, 4000)));
}

}  // namespace

void RunReadScreenInput(const uint8_t* data, size_t size) {
  ResetRecognitionState();
  g_lockedGameWindow = kNoWindow;
  ByteSource bytes(data, size);
  g_autoPlayActive = bytes.Int(0, 1) == 1;
  g_singleHintMode = false;
  g_settings = Settings{};
  // The settings file may hold any number here.
  g_settings.ReplayLevels = static_cast<int>(bytes.Int(-1, 3));

  SimDesktop desktop;
  desktop.SetScreenSize(Size{1600, 1000});
  desktop.SetTickCount(static_cast<uint32_t>(bytes.Int(0, UINT32_MAX)));
  const Size page_size = PageSizeFrom(bytes);
  const Point corner{static_cast<int>(bytes.Int(-100, 800)), static_cast<int>(bytes.Int(-50, 300))};
  const testing::BrowserWindow browser = testing::AddChromeWindow(
      desktop, Rect{corner.x, corner.y, corner.x + page_size.width, corner.y + page_size.height},
      "Cakes - Chromium");
  if (bytes.Int(0, 3) != 0) desktop.Activate(browser.frame);
  const FuzzedPage page = PageFromBytes(bytes, page_size);
  desktop.SetContent(browser.frame, page.picture);

  GameScreen screen(desktop);
  for (int read = 0; read < kReads; ++read) {
    CheckState(screen.ReadScreen());
    ChangeDesktop(bytes, desktop, browser);
  }
  g_autoPlayActive = false;
}

}  // namespace velmora::fuzz
