// Fixtures of the X desktop tests: a desktop on DISPLAY with the display
// lock held, plain windows made on demand, and a Chromium showing the
// pattern page.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/x11/chromium_process.h"
#include "platform/x11/page_pattern.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x_session.h"

namespace velmora::x11::testing {

class X11DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = TestDisplay();
    if (display_.empty()) {
      GTEST_SKIP() << "DISPLAY is not set: the X tests need an X server with a window manager "
                      "(scripts/test starts Xvfb and openbox).";
    }
    lock_ = std::make_unique<DisplayLock>(display_);
    std::string error;
    desktop_ = X11Desktop::Connect(display_, &error);
    ASSERT_NE(desktop_, nullptr) << error;
  }

  bool Listed(WindowId window) { return testing::Listed(*desktop_, window); }
  bool InFrontOf(WindowId front, WindowId back) { return ListedInFrontOf(*desktop_, front, back); }

  // A managed window, returned once the window manager lists it and shows it.
  std::unique_ptr<PlainWindow> MakeWindow(const PlainWindowOptions& options) {
    std::string error;
    std::unique_ptr<PlainWindow> window = PlainWindow::Create(display_, options, &error);
    EXPECT_NE(window, nullptr) << error;
    if (window == nullptr) return nullptr;
    const WindowId id = window->id();
    EXPECT_TRUE(WaitUntil([&] {
      return (options.override_redirect || Listed(id)) && desktop_->IsVisible(id) &&
             !desktop_->IsMinimized(id);
    })) << "window "
        << options.title << " never showed";
    return window;
  }

  std::string display_;
  std::unique_ptr<DisplayLock> lock_;
  std::unique_ptr<X11Desktop> desktop_;
};

class ChromiumTest : public X11DesktopTest {
 protected:
  // Position and size asked of the browser.
  static constexpr Rect kBrowserFrame{200, 120, 1020, 740};

  void SetUp() override {
    X11DesktopTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string error;
    browser_ = ChromiumProcess::Start(PatternPagePath(), kBrowserFrame, &error, BrowserFlags());
    ASSERT_NE(browser_, nullptr) << error;
    ASSERT_TRUE(WaitUntil([&] {
      window_ = FindBrowserWindow();
      return window_ != kNoWindow;
    })) << "no Chromium window showed the page";
    ASSERT_TRUE(WaitUntil([&] { return LocatePattern(); }))
        << "the page's pattern never appeared on the screen";
  }

  // Flags the browser gets beyond the ones every test browser gets.
  virtual std::vector<std::string> BrowserFlags() { return {}; }

  // The front-most top-level window of class "Chromium" showing the page.
  WindowId FindBrowserWindow() {
    for (WindowId window : desktop_->TopLevelWindows()) {
      if (desktop_->ClassName(window) == "Chromium" &&
          desktop_->Title(window).find("vt clicks=") != std::string::npos) {
        return window;
      }
    }
    return kNoWindow;
  }

  // Finds the pattern in a capture of the browser window; sets pattern_.
  bool LocatePattern() {
    Rect frame;
    Image capture;
    if (!desktop_->GetWindowRect(window_, &frame)) return false;
    if (!desktop_->CaptureScreen({frame.left, frame.top, frame.right - 1, frame.bottom - 1},
                                 &capture)) {
      return false;
    }
    Point in_window;
    if (!FindPattern(capture, &in_window)) return false;
    pattern_ = Point{frame.left + in_window.x, frame.top + in_window.y};
    return true;
  }

  std::string PageTitle() { return desktop_->Title(window_); }

  bool TitleHas(const std::string& part) { return PageTitle().find(part) != std::string::npos; }

  // Asks for the browser in front and waits until it is.
  void BringBrowserToFront() {
    ASSERT_TRUE(desktop_->SetForegroundWindow(window_));
    ASSERT_TRUE(WaitUntil([&] { return desktop_->ForegroundWindow() == window_; }));
  }

  std::unique_ptr<ChromiumProcess> browser_;
  WindowId window_ = kNoWindow;
  Point pattern_;  // screen position of the pattern's top-left pixel
};

}  // namespace velmora::x11::testing
