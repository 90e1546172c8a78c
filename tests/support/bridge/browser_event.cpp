#include "bridge/browser_event.h"

#include <charconv>
#include <string_view>

namespace velmora::bridge {
namespace {

// A whole number filling `text` exactly.
template <typename T>
bool ReadNumber(std::string_view text, T* value, int base = 10) {
  if (text.empty() || text.front() == '+') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value, base);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<BrowserEvent> ParseBrowserEvent(const std::string& line) {
  const size_t space = line.find(' ');
  if (space == std::string::npos) return std::nullopt;
  const std::string_view verb(line.data(), space);
  const std::string_view rest = std::string_view(line).substr(space + 1);

  BrowserEvent event;
  if (verb == "key-down" || verb == "key-up") {
    unsigned key = 0;
    if (!rest.starts_with("0x") || !ReadNumber(rest.substr(2), &key, 16) || key == 0 ||
        key > 0xFF) {
      return std::nullopt;
    }
    event.kind = BrowserEvent::Kind::kKey;
    event.down = verb == "key-down";
    event.key = static_cast<KeyCode>(key);
    return event;
  }
  if (verb == "left-down" || verb == "left-up") {
    event.button = MouseButton::kLeft;
  } else if (verb == "right-down" || verb == "right-up") {
    event.button = MouseButton::kRight;
  } else {
    return std::nullopt;
  }
  event.kind = BrowserEvent::Kind::kButton;
  event.down = verb.ends_with("-down");
  const size_t comma = rest.find(',');
  if (comma == std::string_view::npos || !ReadNumber(rest.substr(0, comma), &event.page_point.x) ||
      !ReadNumber(rest.substr(comma + 1), &event.page_point.y)) {
    return std::nullopt;
  }
  return event;
}

}  // namespace velmora::bridge
