// ui_screenshot OUT.png: saves the whole X screen as a PNG file.
#include <cstdio>
#include <memory>
#include <string>

#include "imaging/png_file.h"
#include "platform/create_desktop.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ui_screenshot OUT.png\n");
    return 2;
  }
  std::string error;
  std::unique_ptr<velmora::Desktop> desktop = velmora::CreateDesktop(&error);
  if (!desktop) {
    std::fprintf(stderr, "ui_screenshot: %s\n", error.c_str());
    return 1;
  }
  const velmora::Size size = desktop->ScreenSize();
  velmora::Image screen;
  if (!desktop->CaptureScreen(velmora::Rect{0, 0, size.width - 1, size.height - 1}, &screen) ||
      !velmora::WritePngFile(screen, argv[1])) {
    std::fprintf(stderr, "ui_screenshot: cannot capture the screen into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
