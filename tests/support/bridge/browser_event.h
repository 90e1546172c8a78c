// One line of the fake browser's event log ("left-down 412,300",
// "key-up 0x30"), as the bridge replays it into the real browser.
//
// Thread-safety: pure functions.
// Failure behaviour: a line that is not an event gives std::nullopt.
#pragma once

#include <optional>
#include <string>

#include "platform/desktop.h"
#include "util/geometry.h"

namespace velmora::bridge {

struct BrowserEvent {
  enum class Kind { kButton, kKey };

  Kind kind = Kind::kButton;
  bool down = false;
  MouseButton button = MouseButton::kLeft;  // kButton
  Point page_point;                         // kButton: in page coordinates
  KeyCode key = 0;                          // kKey: a virtual-key code

  friend bool operator==(const BrowserEvent&, const BrowserEvent&) = default;
};

std::optional<BrowserEvent> ParseBrowserEvent(const std::string& line);

}  // namespace velmora::bridge
