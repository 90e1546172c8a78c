#include "util/portable/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace velmora::portable {
namespace {

// Closes the descriptor on every way out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now so that the close's own failure can be seen.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file the path finally names: links are followed so that replacing the
// file does not replace a link the user made.
bool ResolveTarget(const std::string& path, std::string* target) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
    *target = path;
    return true;
  }
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return false;
  *target = resolved;
  return true;
}

// A fresh, exclusively created temporary file next to the target.
int CreateTemporary(const std::string& target, std::string* temp_path) {
  static std::atomic<unsigned> counter{0};
  const std::string stem =
      FolderOf(target) + "/." + NameOf(target) + ".tmp." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temp_path = stem + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temp_path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

int64_t Nanoseconds(const timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Fills `why` with what failed and the system's reason for it; `error` is
// the errno of the failing call, 0 for none. Returns false for use in a
// return.
bool Fail(std::string* why, const std::string& what, int error) {
  if (why != nullptr) *why = error != 0 ? what + ": " + std::strerror(error) : what;
  return false;
}

}  // namespace

ReadState ReadRegularFile(const std::string& path, size_t max_bytes, std::string* bytes,
                          int* error) {
  bytes->clear();
  const auto unreadable = [error](int code) {
    if (error != nullptr) *error = code;
    return ReadState::kUnreadable;
  };
  // O_NONBLOCK keeps a pipe at the path from holding us up; it has no effect
  // on regular files.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadState::kMissing;
    return unreadable(errno);
  }
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return unreadable(errno);
  if (!S_ISREG(st.st_mode)) return ReadState::kNotRegular;
  char chunk[65536];
  while (bytes->size() < max_bytes) {
    const size_t wanted = std::min(sizeof chunk, max_bytes - bytes->size());
    const ssize_t n = ::read(fd.get(), chunk, wanted);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bytes->clear();
      return unreadable(errno);
    }
    if (n == 0) break;
    bytes->append(chunk, static_cast<size_t>(n));
  }
  return ReadState::kRead;
}

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string* why) {
  std::string target;
  if (!ResolveTarget(path, &target)) return Fail(why, "cannot follow the link", errno);
  struct stat old_file;
  const bool existed = ::stat(target.c_str(), &old_file) == 0;
  if (existed && !S_ISREG(old_file.st_mode)) return Fail(why, "it is not a regular file", 0);
  // The rename would go round a read-only file; a user who made it read-only
  // meant it to stay as it is.
  if (existed && ::access(target.c_str(), W_OK) != 0) {
    return Fail(why, "the file may not be written", errno);
  }

  std::string temp_path;
  Fd fd(CreateTemporary(target, &temp_path));
  if (fd.get() < 0) {
    return Fail(why, "cannot create a new file in the folder " + FolderOf(target), errno);
  }
  // Each step records its own failure; the temporary file goes either way.
  std::string failed;
  int error = 0;
  const auto step = [&](bool ok, const char* what) {
    if (!ok && failed.empty()) {
      failed = what;
      error = errno;
    }
    return ok;
  };
  bool ok = true;
  if (existed) {
    ok = step(::fchmod(fd.get(), old_file.st_mode & 07777) == 0,
              "cannot give the new file the old one's permissions");
    // Only a privileged process may hand the file back to another owner; for
    // anyone else the file is theirs already.
    if (ok) {
      const int owner_kept = ::fchown(fd.get(), old_file.st_uid, old_file.st_gid);
      (void)owner_kept;
    }
  }
  ok = ok && step(WriteAll(fd.get(), bytes), "cannot write the new file");
  ok = ok && step(::fsync(fd.get()) == 0, "cannot flush the new file to disk");
  ok = step(fd.Close(), "cannot close the new file") && ok;
  ok = ok && step(::rename(temp_path.c_str(), target.c_str()) == 0,
                  "cannot put the new file in place of the old one");
  if (!ok) {
    ::unlink(temp_path.c_str());
    return Fail(why, failed, error);
  }
  // Makes the rename itself durable; the file is complete either way.
  Fd folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
  return true;
}

PathKind KindOfPath(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return PathKind::kMissing;
  return S_ISDIR(st.st_mode) ? PathKind::kFolder : PathKind::kOther;
}

bool MakeFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
    return KindOfPath(folder) == PathKind::kFolder;
  }
  return false;
}

bool CanCreateFilesIn(const std::string& folder) {
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::optional<FileStatus> StatusOfRegularFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileStatus status;
  status.device = static_cast<uint64_t>(st.st_dev);
  status.file_id = static_cast<uint64_t>(st.st_ino);
  status.size = static_cast<int64_t>(st.st_size);
  status.modified_ns = Nanoseconds(st.st_mtim);
  status.changed_ns = Nanoseconds(st.st_ctim);
  return status;
}

int64_t FileClockNowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

}  // namespace velmora::portable
