#include "bridge/browser_event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora::bridge {
namespace {

BrowserEvent Button(MouseButton button, bool down, int x, int y) {
  BrowserEvent e;
  e.kind = BrowserEvent::Kind::kButton;
  e.button = button;
  e.down = down;
  e.page_point = Point{x, y};
  return e;
}

BrowserEvent Key(KeyCode key, bool down) {
  BrowserEvent e;
  e.kind = BrowserEvent::Kind::kKey;
  e.key = key;
  e.down = down;
  return e;
}

struct ParseCase {
  std::string line;
  std::optional<BrowserEvent> expected;
};

TEST(BrowserEventTest, ParsesTheFakeBrowsersLogLines) {
  const ParseCase cases[] = {
      {"left-down 412,300", Button(MouseButton::kLeft, true, 412, 300)},
      {"left-up 0,0", Button(MouseButton::kLeft, false, 0, 0)},
      {"right-down 847,599", Button(MouseButton::kRight, true, 847, 599)},
      {"right-up -5,-7", Button(MouseButton::kRight, false, -5, -7)},
      {"key-down 0x11", Key(0x11, true)},
      {"key-up 0x30", Key(0x30, false)},
      {"key-down 0xbb", Key(0xBB, true)},
      // Lines that are not events.
      {"", std::nullopt},
      {"left-down", std::nullopt},
      {"left-down 3", std::nullopt},
      {"left-down 3,", std::nullopt},
      {"left-down 3,4x", std::nullopt},
      {"left-down 3,4 ", std::nullopt},
      {"left-down +3,4", std::nullopt},
      {"left-down 99999999999,4", std::nullopt},
      {"middle-down 3,4", std::nullopt},
      {"key-down 17", std::nullopt},
      {"key-down 0x", std::nullopt},
      {"key-down 0x0", std::nullopt},
      {"key-down 0x100", std::nullopt},
      {"key-press 0x11", std::nullopt},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParseBrowserEvent(c.line), c.expected);
  }
}

}  // namespace
}  // namespace velmora::bridge
