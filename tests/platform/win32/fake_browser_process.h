// Runs the fake browser (tests/support/win32/fake_browser.cpp) as a child
// process: starts it, sends it commands over its standard input, reads its
// answers and its event log.
//
// Ownership: owns the process and its pipes; the destructor ends the browser
// (closing its input makes it close its window) and removes its files.
// Thread-safety: one thread.
// Failure behaviour: every call returns false (or an empty list) when the
// browser is gone or answers with an error; nothing throws.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/desktop.h"
#include "util/geometry.h"

namespace velmora::testing {

struct FakeBrowserOptions {
  // A BMP file shown at 1:1 in the page area; none leaves the page white.
  std::wstring picture;
  std::string title = "Cake shop - Fake browser";
  std::string frame_class = "Chrome_WidgetWin_1";
  Point at{40, 30};
  // The page area's size, or else the outer size when that is set.
  Size page{848, 600};
  Size outer{};
};

class FakeBrowser {
 public:
  FakeBrowser() = default;
  ~FakeBrowser();
  FakeBrowser(const FakeBrowser&) = delete;
  FakeBrowser& operator=(const FakeBrowser&) = delete;

  // Starts the browser and waits until its window is up; false with the
  // reason in `why` when it did not come up.
  bool Start(const FakeBrowserOptions& options, std::string* why);

  // Sends one command line and waits for its answer; true for an "ok".
  bool Command(const std::string& line, std::string* answer = nullptr);
  // Closes the window and waits until the process has ended.
  bool Close();

  WindowId window() const { return window_; }
  WindowId page() const { return page_; }

  // The event log as it is now, one entry a line.
  std::vector<std::string> Events() const;
  // Waits (up to a few seconds) until the log holds at least `count` lines.
  std::vector<std::string> WaitForEvents(size_t count) const;

 private:
  bool ReadLine(std::string* line);

  PROCESS_INFORMATION process_{};
  HANDLE to_child_ = nullptr;
  HANDLE from_child_ = nullptr;
  std::wstring log_path_;
  WindowId window_ = kNoWindow;
  WindowId page_ = kNoWindow;
};

// A folder of its own under the temporary folder, for pictures and logs.
std::wstring TestFolder();

}  // namespace velmora::testing
