// The fake browser (a Wine program) started by the bridge, driven through
// its command lines on standard input and their answers on standard output.
//
// Ownership: owns the child process and both pipe ends; the destructor asks
// the browser to close, waits a few seconds, then kills it.
// Thread-safety: not thread-safe.
// Failure behaviour: Start() gives nullptr and a reason, and sets SIGPIPE
// to be ignored in the whole process, so that writing to a browser that
// ended is a failed command rather than the end of the program; Command() gives
// false and a reason when the browser answered "error", went away or did
// not answer within the bound.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace velmora::bridge {

class FakeBrowserLink {
 public:
  // Runs `command` (program first) and waits for its "ready" line.
  static std::unique_ptr<FakeBrowserLink> Start(const std::vector<std::string>& command,
                                                int ready_timeout_ms, std::string* error);
  ~FakeBrowserLink();
  FakeBrowserLink(const FakeBrowserLink&) = delete;
  FakeBrowserLink& operator=(const FakeBrowserLink&) = delete;

  // The browser's "ready <window> <page>" line.
  const std::string& ready_line() const { return ready_line_; }

  // Sends one command line and waits for its answer ("ok ..." or
  // "error ..."), which lands in `answer`. True for an "ok" answer.
  bool Command(const std::string& line, int timeout_ms, std::string* answer);

  // Whether the browser process still runs.
  bool Running();

 private:
  FakeBrowserLink() = default;
  // The next whole line of the browser's output; false after `timeout_ms`
  // or at its end.
  bool ReadLine(int timeout_ms, std::string* line);

  pid_t pid_ = -1;
  int to_browser_ = -1;
  int from_browser_ = -1;
  std::string pending_;
  std::string ready_line_;
};

}  // namespace velmora::bridge
