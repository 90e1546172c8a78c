// What tells one version of a file from another without reading it: its
// identity, size and change times, from one stat call.
//
// Failure behaviour: a path that is missing, unreadable or not a regular file
// (after following links) has no stamp.
// Thread-safety: plain functions, safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modified_ns = 0;  // content written (can be set back by the writer)
  int64_t changed_ns = 0;   // content or attributes changed (cannot be set)

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

std::optional<FileStamp> StampOfRegularFile(const std::string& path);

// Nanoseconds since the epoch on the clock that file times come from.
int64_t FileClockNowNs();

// File times come from a coarse clock, and some file systems keep only whole
// (or even) seconds, so a file rewritten soon after its last change can keep
// its stamp. Once both its times lie this far behind, any later change gives
// a new stamp.
inline constexpr int64_t kStampSettleNs = 2'000'000'000;

// Whether a stamp taken at `now_ns` will change with the file's next change:
// both times at least kStampSettleNs before `now_ns`.
bool StampIsSettled(const FileStamp& stamp, int64_t now_ns);

}  // namespace velmora
