#include "support/sim_scene.h"

namespace velmora::testing {

BrowserWindow AddChromeWindow(SimDesktop& desktop, const Rect& frame, const std::string& title) {
  const Rect page{8, 80, frame.Width() - 8, frame.Height() - 8};
  return AddChromeWindow(desktop, frame, title, page);
}

BrowserWindow AddChromeWindow(SimDesktop& desktop, const Rect& frame, const std::string& title,
                              const Rect& page) {
  BrowserWindow browser;
  browser.frame = desktop.AddWindow(kChromeFrameClass, title, frame);
  browser.page = desktop.AddChild(browser.frame, kChromePageClass, "", page);
  desktop.AnchorToParentEdges(browser.page);
  return browser;
}

BrowserWindow AddEdgeFrame(SimDesktop& desktop, const Rect& frame, const std::string& tab_title) {
  BrowserWindow browser;
  browser.frame = desktop.AddWindow(kEdgeFrameClass, "Cakes", frame);
  browser.page = desktop.AddChild(browser.frame, "Windows.UI.Core.CoreWindow", tab_title,
                                  Rect{0, 0, frame.Width(), frame.Height()});
  return browser;
}

Image SolidImage(int width, int height, ColorRef color) {
  return Image(width, height, color);
}

}  // namespace velmora::testing
