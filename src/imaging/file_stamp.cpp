#include "imaging/file_stamp.h"

#include <sys/stat.h>

#include <ctime>

namespace velmora {

namespace {

int64_t Nanoseconds(const timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

std::optional<FileStamp> StampOfRegularFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileStamp stamp;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<int64_t>(st.st_size);
  stamp.modified_ns = Nanoseconds(st.st_mtim);
  stamp.changed_ns = Nanoseconds(st.st_ctim);
  return stamp;
}

int64_t FileClockNowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

bool StampIsSettled(const FileStamp& stamp, int64_t now_ns) {
  // Subtracting from now cannot overflow for any clock reading of this era,
  // whereas adding to a time set far into the future by the writer could.
  const int64_t settled_before = now_ns - kStampSettleNs;
  return stamp.modified_ns <= settled_before && stamp.changed_ns <= settled_before;
}

}  // namespace velmora
