// The file-system calls that differ between POSIX and Windows, in the form
// the settings file and the picture cache need them. Paths are UTF-8 text.
// posix/file_system.cpp and windows/file_system.cpp implement this header;
// CMake builds the one of the target platform.
//
// Failure behaviour: every failure is a result value; nothing throws and no
// failure leaves a temporary file behind.
// Thread-safety: plain functions with no shared state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace velmora::portable {

enum class ReadState {
  kMissing,     // nothing at the path (or its folder is missing)
  kRead,        // a regular file, read
  kNotRegular,  // something there that is not a regular file (a folder, a pipe, a device)
  kUnreadable,  // a file there that could not be opened or read
};

// Reads at most `max_bytes` of a regular file, in binary mode. Never blocks
// on a pipe or a device, and never keeps another process from replacing or
// removing the file while it reads.
// For kUnreadable, `error` (when given) receives the errno-style code of the
// failing call (EACCES, EBUSY, EIO, ...).
ReadState ReadRegularFile(const std::string& path, size_t max_bytes, std::string* bytes,
                          int* error = nullptr);

// Replaces the file with `bytes` so that readers, and a crash at any moment,
// see either the old or the new file (settings/file_io.h gives the rules:
// links followed, read-only files and non-regular files refused, the old
// file's permissions kept). False when anything fails, including, on
// Windows, another program holding the file open without sharing its
// deletion; `why` (when given) then says for a person what failed and the
// system's reason, e.g. "cannot write the new file: No space left on device".
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes,
                           std::string* why = nullptr);

enum class PathKind { kMissing, kFolder, kOther };
PathKind KindOfPath(const std::string& path);

// Creates one folder whose parent exists, private to the user where the
// platform has per-file modes (0700). True when it was made or was there.
bool MakeFolder(const std::string& folder);

// Whether new files can be made in the folder by this process.
bool CanCreateFilesIn(const std::string& folder);

// What tells one version of a regular file from another, from the file
// system's own record of it.
struct FileStatus {
  uint64_t device = 0;   // the volume
  uint64_t file_id = 0;  // the file on its volume (inode or file index)
  int64_t size = 0;
  int64_t modified_ns = 0;  // content written (can be set back by the writer)
  int64_t changed_ns = 0;   // content or attributes changed
};

// nullopt when the path (after following links) is missing, unreadable or not
// a regular file.
std::optional<FileStatus> StatusOfRegularFile(const std::string& path);

// Nanoseconds since 1970 on the clock that file times come from.
int64_t FileClockNowNs();

}  // namespace velmora::portable
