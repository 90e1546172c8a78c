#include "util/portable/file_system.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "util/utf8_path.h"

namespace velmora::portable {
namespace {

// Closes the handle on every way out.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  // Closes now so that the close's own failure can be seen.
  bool Close() {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return CloseHandle(h) != 0;
  }

 private:
  HANDLE h_;
};

// Readers share everything, delete included, so that a file we read can
// still be replaced by a save in another process.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// What a replaced file keeps of its attributes. Read-only files are not
// replaced at all, and the rest describe the storage, not the file.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::wstring Wide(const std::string& utf8) {
  return PathFromUtf8(utf8).wstring();
}

bool IsMissingError(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Nanoseconds since 1970 from a FILETIME's 100-nanosecond ticks since 1601.
int64_t Nanoseconds(int64_t ticks_since_1601) {
  constexpr int64_t kTicksFrom1601To1970 = 116'444'736'000'000'000;
  return (ticks_since_1601 - kTicksFrom1601To1970) * 100;
}

int64_t Ticks(const FILETIME& t) {
  return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

// The file the path finally names: a symbolic link is followed so that
// replacing the file does not replace the link.
bool ResolveTarget(const std::string& path, std::wstring* target) {
  std::error_code ec;
  const std::filesystem::path p = PathFromUtf8(path);
  if (!std::filesystem::is_symlink(p, ec)) {
    *target = p.wstring();
    return true;
  }
  const std::filesystem::path resolved = std::filesystem::canonical(p, ec);
  if (ec) return false;
  *target = resolved.wstring();
  return true;
}

// A fresh, exclusively created temporary file next to the target, written
// through to the disk.
HANDLE CreateTemporary(const std::wstring& target, std::wstring* temp_path) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path t(target);
  const std::wstring stem = (t.parent_path() / (L"." + t.filename().wstring())).wstring() +
                            L".tmp." + std::to_wstring(GetCurrentProcessId()) + L".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temp_path = stem + std::to_wstring(counter.fetch_add(1));
    const HANDLE h = CreateFileW(temp_path->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
}

// The errno-style code callers report a failed read with.
int ErrnoOf(DWORD code) {
  switch (code) {
    case ERROR_ACCESS_DENIED:
      return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    default:
      return EIO;
  }
}

// The system's own words for `code`, as UTF-8 without the closing line break.
std::string SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length > 0 && text != nullptr ? std::wstring(text, length) : L"";
  if (text != nullptr) LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L' ' || message.back() == L'.')) {
    message.pop_back();
  }
  if (message.empty()) return "error " + std::to_string(code);
  return Utf8FromPath(std::filesystem::path(message));
}

// Fills `why` with what failed and the system's reason for it (`code` 0 for
// none). Returns false for use in a return.
bool Fail(std::string* why, const std::string& what, DWORD code) {
  if (why != nullptr) *why = code != 0 ? what + ": " + SystemMessage(code) : what;
  return false;
}

}  // namespace

ReadState ReadRegularFile(const std::string& path, size_t max_bytes, std::string* bytes,
                          int* error) {
  bytes->clear();
  const auto unreadable = [error](DWORD code) {
    if (error != nullptr) *error = ErrnoOf(code);
    return ReadState::kUnreadable;
  };
  const std::wstring wide = Wide(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // Device names such as NUL or CON have no attributes but do open.
    if (IsMissingError(error)) return ReadState::kMissing;
  } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    return ReadState::kNotRegular;
  }
  Handle file(CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD code = GetLastError();
    return IsMissingError(code) ? ReadState::kMissing : unreadable(code);
  }
  // Pipes, consoles and devices are not read: they could block or never end.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return ReadState::kNotRegular;
  char chunk[65536];
  while (bytes->size() < max_bytes) {
    const DWORD wanted = static_cast<DWORD>(std::min(sizeof chunk, max_bytes - bytes->size()));
    DWORD n = 0;
    if (!ReadFile(file.get(), chunk, wanted, &n, nullptr)) {
      const DWORD code = GetLastError();
      bytes->clear();
      return unreadable(code);
    }
    if (n == 0) break;
    bytes->append(chunk, n);
  }
  return ReadState::kRead;
}

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string* why) {
  std::wstring target;
  if (!ResolveTarget(path, &target)) return Fail(why, "cannot follow the link", GetLastError());
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
  if (!existed && !IsMissingError(GetLastError())) {
    return Fail(why, "cannot look at the file", GetLastError());
  }
  if (existed && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return Fail(why, "it is not a regular file", 0);
  }
  // A user who made the file read-only meant it to stay as it is.
  if (existed && (attributes & FILE_ATTRIBUTE_READONLY)) {
    return Fail(why, "the file is read-only", 0);
  }

  std::wstring temp_path;
  Handle file(CreateTemporary(target, &temp_path));
  if (!file.valid()) {
    const DWORD code = GetLastError();
    const std::string folder = Utf8FromPath(std::filesystem::path(target).parent_path());
    return Fail(why, "cannot create a new file in the folder " + folder, code);
  }
  // Each step records its own failure; the temporary file goes either way.
  const char* failed = nullptr;
  DWORD error = 0;
  const auto step = [&](bool ok, const char* what) {
    if (!ok && failed == nullptr) {
      failed = what;
      error = GetLastError();
    }
    return ok;
  };
  bool ok = step(WriteAll(file.get(), bytes), "cannot write the new file") &&
            step(FlushFileBuffers(file.get()) != 0, "cannot flush the new file to disk");
  ok = step(file.Close(), "cannot close the new file") && ok;
  // The old file's attributes (hidden, archive, ...) pass to the new one, as
  // the POSIX form keeps the mode.
  if (ok && existed) {
    const DWORD kept = attributes & kKeptAttributes;
    ok = step(SetFileAttributesW(temp_path.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL) != 0,
              "cannot give the new file the old one's attributes");
  }
  // A rename within the folder, written through before it returns: readers
  // see the old file or the new one. It is refused (and changes nothing)
  // while another program holds the file open without sharing its deletion;
  // the save then reports failure. ReplaceFileW is not used: where it fails
  // halfway it can leave the old file under a name of its own choosing.
  ok = ok && step(MoveFileExW(temp_path.c_str(), target.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0,
                  "cannot put the new file in place of the old one");
  if (!ok) {
    DeleteFileW(temp_path.c_str());
    return Fail(why, failed, error);
  }
  return true;
}

PathKind KindOfPath(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::kMissing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::kFolder : PathKind::kOther;
}

bool MakeFolder(const std::string& folder) {
  // The new folder inherits the parent's access rules: under %APPDATA% only
  // the user (and administrators) may read it.
  if (CreateDirectoryW(Wide(folder).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) {
    return KindOfPath(folder) == PathKind::kFolder;
  }
  return false;
}

bool CanCreateFilesIn(const std::string& folder) {
  // Windows answers "may I write here" only through the folder's access
  // list, which the read-only attribute does not describe; making a file is
  // the one test that agrees with what a save will meet.
  if (KindOfPath(folder) != PathKind::kFolder) return false;
  const std::wstring probe =
      (PathFromUtf8(folder) / (L".velmora-probe." + std::to_wstring(GetCurrentProcessId())))
          .wstring();
  const HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
  CloseHandle(h);
  return true;
}

std::optional<FileStatus> StatusOfRegularFile(const std::string& path) {
  // Zero access rights: reads the file's record without opening its content,
  // and shares everything so no writer is held up.
  Handle file(CreateFileW(Wide(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
      GetFileType(file.get()) != FILE_TYPE_DISK) {
    return std::nullopt;
  }
  FileStatus status;
  status.device = info.dwVolumeSerialNumber;
  status.file_id = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  status.size =
      static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  status.modified_ns = Nanoseconds(Ticks(info.ftLastWriteTime));
  // The change time (attributes included) is in the basic information; a
  // file system without it gives 0, and the write time stands in.
  FILE_BASIC_INFO basic{};
  if (GetFileInformationByHandleEx(file.get(), FileBasicInfo, &basic, sizeof basic) &&
      basic.ChangeTime.QuadPart != 0) {
    status.changed_ns = Nanoseconds(basic.ChangeTime.QuadPart);
  } else {
    status.changed_ns = status.modified_ns;
  }
  return status;
}

int64_t FileClockNowNs() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  return Nanoseconds(Ticks(now));
}

}  // namespace velmora::portable
