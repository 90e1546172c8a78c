#include "platform/create_desktop.h"

#include <cstdlib>

#include "platform/x11/x11_desktop.h"

namespace velmora {

std::unique_ptr<Desktop> CreateDesktop(std::string* error) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    if (error != nullptr) {
      *error =
          "No X display to work on: DISPLAY is not set. Set DISPLAY to the display the browser "
          "runs on (for example DISPLAY=:0).";
    }
    return nullptr;
  }
  std::string why;
  std::unique_ptr<Desktop> desktop = x11::X11Desktop::Connect(display, &why);
  if (!desktop && error != nullptr) {
    *error = "Cannot open the X display \"" + std::string(display) + "\": " + why +
             ". Set DISPLAY to the display the browser runs on.";
  }
  return desktop;
}

}  // namespace velmora
