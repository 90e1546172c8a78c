// A left click at a screen point through the program's own Windows desktop
// (SendInput), for tests that drive a Wine window from outside Wine:
//
//   send_click X,Y [HOLD_MS]
//
// With HOLD_MS the button is held down that many milliseconds before the
// release, as a user holding it would; "pressed" is printed once it is
// down. Exit status 0 when the cursor reached the point and the window system
// took the press and the release; 1 when not (the rest is not sent); 2 on bad
// usage.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/create_desktop.h"

namespace {

// Under Wine the cursor moves only once the X11 driver has seen the move,
// and a window that appeared under the X pointer may report the pointer's
// earlier place late, as a cursor move of its own: the move is repeated
// until the cursor has stayed on the point for a moment.
bool MoveTo(velmora::Desktop& desktop, velmora::Point point) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (!desktop.SendMouseMove(point)) return false;
    for (int i = 0; i < 50 && !(desktop.CursorPos() == point); ++i) desktop.Sleep(10);
    desktop.Sleep(100);
    if (desktop.CursorPos() == point) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const char* where = argc == 2 || argc == 3 ? argv[1] : "";
  velmora::Point point;
  int consumed = 0;
  int hold_ms = 0;
  int hold_consumed = 0;
  if (std::sscanf(where, "%d,%d%n", &point.x, &point.y, &consumed) != 2 ||
      where[consumed] != '\0' ||
      (argc == 3 && (std::sscanf(argv[2], "%d%n", &hold_ms, &hold_consumed) != 1 ||
                     argv[2][hold_consumed] != '\0' || hold_ms < 0))) {
    std::fprintf(stderr, "usage: send_click X,Y [HOLD_MS]\n");
    return 2;
  }
  std::string error;
  std::unique_ptr<velmora::Desktop> desktop = velmora::CreateDesktop(&error);
  if (desktop == nullptr) {
    std::fprintf(stderr, "send_click: %s\n", error.c_str());
    return 1;
  }
  if (!MoveTo(*desktop, point)) {
    const velmora::Point at = desktop->CursorPos();
    std::printf("the cursor stays at %d,%d\n", at.x, at.y);
    return 1;
  }
  bool sent = desktop->SendMouseButton(velmora::MouseButton::kLeft, true);
  if (sent && hold_ms > 0) {
    // The caller times the hold from here, not from the program's start.
    std::printf("pressed\n");
    std::fflush(stdout);
    desktop->Sleep(hold_ms);
  }
  sent = sent && desktop->SendMouseButton(velmora::MouseButton::kLeft, false);
  std::printf("%s\n", sent ? "sent" : "refused");
  return sent ? 0 : 1;
}
