#include "imaging/file_stamp.h"

#include "util/portable/file_system.h"

namespace velmora {

std::optional<FileStamp> StampOfRegularFile(const std::string& path) {
  const std::optional<portable::FileStatus> status = portable::StatusOfRegularFile(path);
  if (!status) return std::nullopt;
  FileStamp stamp;
  stamp.device = status->device;
  stamp.inode = status->file_id;
  stamp.size = status->size;
  stamp.modified_ns = status->modified_ns;
  stamp.changed_ns = status->changed_ns;
  return stamp;
}

int64_t FileClockNowNs() {
  return portable::FileClockNowNs();
}

bool StampIsSettled(const FileStamp& stamp, int64_t now_ns) {
  // Subtracting from now cannot overflow for any clock reading of this era,
  // whereas adding to a time set far into the future by the writer could.
  const int64_t settled_before = now_ns - kStampSettleNs;
  return stamp.modified_ns <= settled_before && stamp.changed_ns <= settled_before;
}

}  // namespace velmora
