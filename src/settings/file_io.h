// Whole-file reads with a size limit and atomic whole-file replacement, for
// small configuration files. Thread-safe (no shared state); failures are
// reported by the result, never thrown, and leave the file system as it was.
#pragma once

#include <string>

#include "util/portable/file_system.h"

namespace velmora {

// Settings files are a few hundred bytes; anything past this is not ours to
// interpret, however it got there.
inline constexpr size_t kSettingsFileSizeLimit = 1024 * 1024;

struct FileRead {
  // kMissing, kRead, kNotRegular or kUnreadable.
  using State = portable::ReadState;
  State state = State::kMissing;
  int error = 0;          // for kUnreadable, the errno of the call that failed
  bool complete = false;  // kRead and the whole file fit within the limit
  std::string bytes;      // the file, or its complete lines within the limit
};

// Reads a regular file of at most `limit` bytes. A larger file gives its first
// `limit` bytes up to the last line break in them, so no cut line is read as
// if it were whole. Anything that is not a regular file is not read; nothing
// here blocks on a pipe.
FileRead ReadFileLimited(const std::string& path, size_t limit);

// Replaces the file with `bytes` so that readers, and a crash at any moment,
// see either the old or the new file: the bytes go to a temporary file in the
// same folder, are flushed to disk, and the temporary file is renamed over the
// target. An existing file keeps its permission bits and (where allowed) its
// owner; a new one gets 0666 less the umask. A symbolic link is followed and
// its target replaced. A file this process may not write is refused, as is
// anything that is not a regular file. Returns false when anything fails; the
// temporary file is then removed, and `why` (when given) says for a person
// what failed, e.g. "cannot write the new file: No space left on device".
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes,
                           std::string* why = nullptr);

// Creates the folder and its missing parents with mode 0700 (for per-user
// configuration). True when the folder exists afterwards.
bool MakeFolders(const std::string& folder);

}  // namespace velmora
