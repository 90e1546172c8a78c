// A left click at a screen point through the program's own Windows desktop
// (SendInput), for tests that drive a Wine window from outside Wine:
//
//   send_click X,Y
//
// Exit status 0 when the window system took the move, the press and the
// release; 1 when it refused one of them (the rest are not sent); 2 on bad
// usage.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/create_desktop.h"

int main(int argc, char** argv) {
  velmora::Point point;
  int consumed = 0;
  if (argc != 2 || std::sscanf(argv[1], "%d,%d%n", &point.x, &point.y, &consumed) != 2 ||
      argv[1][consumed] != '\0') {
    std::fprintf(stderr, "usage: send_click X,Y\n");
    return 2;
  }
  std::string error;
  std::unique_ptr<velmora::Desktop> desktop = velmora::CreateDesktop(&error);
  if (desktop == nullptr) {
    std::fprintf(stderr, "send_click: %s\n", error.c_str());
    return 1;
  }
  const bool sent = desktop->SendMouseMove(point) &&
                    desktop->SendMouseButton(velmora::MouseButton::kLeft, true) &&
                    desktop->SendMouseButton(velmora::MouseButton::kLeft, false);
  std::printf("%s\n", sent ? "sent" : "refused");
  return sent ? 0 : 1;
}
