// A left click at a screen point through SendInput (the move through the
// program's own Windows desktop), for tests that drive a Wine window from
// outside Wine:
//
//   send_click X,Y [HOLD_MS]
//
// With HOLD_MS the button is held down that many milliseconds before the
// release, as a user holding it would; "pressed" is printed once it is
// down. Exit status 0 when the cursor reached the point and the window system
// took the press and the release; 1 when not (the rest is not sent); 2 on bad
// usage.
#include <windows.h>
// The desktop factory's name, not the Win32 macro.
#undef CreateDesktop

#include <cstdio>
#include <memory>
#include <string>

#include "platform/absolute_coordinates.h"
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

// The press or release with the point in the same event. Under Wine the
// desktop window learns late that the pointer was grabbed for the warp to
// the point and reports where the pointer had been before it, as a cursor
// move of its own; a button event without a point of its own would land
// there, on whatever lay under the pointer before.
bool SendLeftButtonAt(velmora::Desktop& desktop, velmora::Point point, bool down) {
  const velmora::Point absolute = velmora::NormalizedAbsolutePoint(point, desktop.ScreenSize());
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = absolute.x;
  input.mi.dy = absolute.y;
  input.mi.dwFlags =
      MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
  return SendInput(1, &input, sizeof(input)) == 1;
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
  bool sent = SendLeftButtonAt(*desktop, point, true);
  if (sent && hold_ms > 0) {
    // The caller times the hold from here, not from the program's start.
    std::printf("pressed\n");
    std::fflush(stdout);
    desktop->Sleep(hold_ms);
  }
  sent = sent && SendLeftButtonAt(*desktop, point, false);
  std::printf("%s\n", sent ? "sent" : "refused");
  return sent ? 0 : 1;
}
