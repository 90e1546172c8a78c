// Where a browser window draws its page, asked of the page-area helper
// program (velmora-page-area), which reads the browser's accessibility tree.
//
// Ownership: keeps nothing but the helper's path and the answers it gave.
// Thread-safety: not thread-safe; called on the desktop's thread only.
// Failure behaviour: every failure (no helper, a helper that crashes, hangs,
// or answers nonsense, accessibility off in the browser) reads as "not
// known"; a helper that does not answer in time is killed. Nothing is printed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "util/geometry.h"

namespace velmora::x11 {

// The helper's answer "LEFT TOP WIDTH HEIGHT" (one line) as a screen
// rectangle; nothing for anything else, or for an empty rectangle.
std::optional<Rect> ParsePageAreaAnswer(const std::string& answer);

struct PageAreaAnswer {
  // The page on the screen, where the helper told it.
  std::optional<Rect> page;
  // The browser had not caught up with the window's size yet: worth asking
  // again in a moment.
  bool unsettled = false;
};

// Runs `helper` for the window of process `pid` whose client area lies at
// `client` on the screen, and waits at most `timeout_ms` for its answer.
PageAreaAnswer AskPageAreaHelper(const std::string& helper, pid_t pid, const Rect& client,
                                 int timeout_ms);

// The answers per window, kept while the window keeps its size: the page
// moves with its window, and only a new size can change where it lies in it.
class PageAreaCache {
 public:
  // The path of the helper (empty: no helper, the page is never known) and
  // how long one answer may take.
  PageAreaCache(std::string helper, int timeout_ms);

  // The page of `window` (whose program is `pid` and whose client area lies
  // at `client`) on the screen; the helper is asked when the window is new
  // or its size changed, and again while the browser has not caught up with
  // the size (a few times, then the page counts as not known).
  std::optional<Rect> PageArea(uint32_t window, pid_t pid, const Rect& client);
  // Forgets the answers for windows not in use any more.
  void Forget(uint32_t window);
  // How many times the helper was asked for (what the cache saves).
  int helper_runs() const { return helper_runs_; }

 private:
  struct Entry {
    pid_t pid = 0;
    Size size;
    // Relative to the client area's top-left corner.
    std::optional<Rect> page;
    int unsettled_answers = 0;
    std::chrono::steady_clock::time_point asked;
  };
  std::string helper_;
  int timeout_ms_;
  std::map<uint32_t, Entry> entries_;
  int helper_runs_ = 0;
};

}  // namespace velmora::x11
