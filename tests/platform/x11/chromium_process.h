// A Chromium browser started for one test, showing a local page.
//
// Ownership: owns the browser's process group and its fresh profile folder;
// the destructor kills the whole group and removes the folder.
// Failure behaviour: Start() returns nullptr with a reason; nothing throws.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "util/geometry.h"

namespace velmora::x11::testing {

class ChromiumProcess {
 public:
  // Opens `page` (a file path) in a window at `window` (position and size),
  // with `extra_flags` on the browser's command line.
  static std::unique_ptr<ChromiumProcess> Start(const std::string& page, const Rect& window,
                                                std::string* error,
                                                const std::vector<std::string>& extra_flags = {});
  // The browser's process (the one its windows name in _NET_WM_PID).
  pid_t pid() const { return pid_; }
  ~ChromiumProcess();
  ChromiumProcess(const ChromiumProcess&) = delete;
  ChromiumProcess& operator=(const ChromiumProcess&) = delete;

 private:
  ChromiumProcess() = default;
  pid_t pid_ = -1;
  std::string profile_dir_;
};

}  // namespace velmora::x11::testing
