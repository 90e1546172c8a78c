#include "platform/create_desktop.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/x11/x11_desktop.h"
#include "util/program_folder.h"

namespace velmora {
namespace {

// The page-area helper: beside the program in a build folder, in
// libexec/velmora beside bin/ in an installation. Without it browser windows
// have no page child.
std::string PageAreaHelper() {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return std::string();
  for (const char* place : {"/velmora-page-area", "/../libexec/velmora/velmora-page-area"}) {
    const std::string helper = folder + place;
    if (access(helper.c_str(), X_OK) == 0) return helper;
  }
  return std::string();
}

}  // namespace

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
  x11::X11DesktopOptions options;
  options.page_area_helper = PageAreaHelper();
  std::unique_ptr<Desktop> desktop = x11::X11Desktop::Connect(display, &why, options);
  if (!desktop && error != nullptr) {
    *error = "Cannot open the X display \"" + std::string(display) + "\": " + why +
             ". Set DISPLAY to the display the browser runs on.";
  }
  return desktop;
}

}  // namespace velmora
