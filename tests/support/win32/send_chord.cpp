// A key chord (a modifier held around a key) through the program's own
// Windows desktop (SendInput), as the assistant sends Ctrl+0, for tests that
// drive a Wine window from outside Wine. The keys go to the foreground
// window.
//
//   send_chord MODIFIER KEY     virtual-key codes, e.g. 0x11 0x30
//
// Exit status 0 when the window system took all four events, 1 when not, 2
// on bad usage.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/create_desktop.h"
#include "platform/window_utils.h"

namespace {

bool ReadKey(const char* text, velmora::KeyCode* key) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 0);
  if (end == text || *end != '\0' || value == 0 || value > 0xFF) return false;
  *key = static_cast<velmora::KeyCode>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  velmora::KeyCode modifier = 0;
  velmora::KeyCode key = 0;
  if (argc != 3 || !ReadKey(argv[1], &modifier) || !ReadKey(argv[2], &key)) {
    std::fprintf(stderr, "usage: send_chord MODIFIER KEY\n");
    return 2;
  }
  std::string error;
  std::unique_ptr<velmora::Desktop> desktop = velmora::CreateDesktop(&error);
  if (desktop == nullptr) {
    std::fprintf(stderr, "send_chord: %s\n", error.c_str());
    return 1;
  }
  const bool sent = velmora::SendKeyChord(*desktop, modifier, key);
  std::printf("%s\n", sent ? "sent" : "refused");
  return sent ? 0 : 1;
}
