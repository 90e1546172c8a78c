#include "platform/win32/fake_browser_process.h"

#include <cstdio>
#include <cstdlib>

#include "util/wide_text.h"

namespace velmora::testing {
namespace {

std::wstring Quoted(const std::wstring& text) {
  return L"\"" + text + L"\"";
}

// The fake browser is built beside the test program.
std::wstring BrowserProgram() {
  wchar_t own[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameW(nullptr, own, MAX_PATH);
  std::wstring path(own, length);
  const size_t slash = path.find_last_of(L"\\/");
  path.resize(slash == std::wstring::npos ? 0 : slash + 1);
  return path + L"fake_browser.exe";
}

WindowId ParseHandle(const std::string& text) {
  return static_cast<WindowId>(std::strtoull(text.c_str(), nullptr, 16));
}

}  // namespace

std::wstring TestFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder =
      std::wstring(temp) + L"velmora-win32-test-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

FakeBrowser::~FakeBrowser() {
  if (to_child_ != nullptr) CloseHandle(to_child_);
  if (process_.hProcess != nullptr) {
    // Without its input the browser closes its window by itself.
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, 10000);
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
  if (from_child_ != nullptr) CloseHandle(from_child_);
  if (!log_path_.empty()) DeleteFileW(log_path_.c_str());
}

bool FakeBrowser::Start(const FakeBrowserOptions& options, std::string* why) {
  static int count = 0;
  log_path_ = TestFolder() + L"\\browser-" + std::to_wstring(++count) + L".log";

  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE child_in = nullptr;
  HANDLE child_out = nullptr;
  if (!CreatePipe(&child_in, &to_child_, &inherit, 0) ||
      !CreatePipe(&from_child_, &child_out, &inherit, 0)) {
    *why = "CreatePipe failed";
    return false;
  }
  // Only the child's ends are inherited.
  SetHandleInformation(to_child_, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(from_child_, HANDLE_FLAG_INHERIT, 0);

  std::wstring command = Quoted(BrowserProgram()) + L" --log " + Quoted(log_path_) + L" --title " +
                         Quoted(win32::ToWide(options.title)) + L" --class " +
                         Quoted(win32::ToWide(options.frame_class)) + L" --at " +
                         std::to_wstring(options.at.x) + L"," + std::to_wstring(options.at.y);
  if (!options.picture.empty()) command += L" --picture " + Quoted(options.picture);
  if (options.outer.width > 0) {
    command += L" --outer " + std::to_wstring(options.outer.width) + L"x" +
               std::to_wstring(options.outer.height);
  } else {
    command += L" --page " + std::to_wstring(options.page.width) + L"x" +
               std::to_wstring(options.page.height);
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = child_in;
  startup.hStdOutput = child_out;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process_);
  CloseHandle(child_in);
  CloseHandle(child_out);
  if (!started) {
    process_ = PROCESS_INFORMATION{};
    *why = "cannot start " + win32::ToUtf8(BrowserProgram());
    return false;
  }
  std::string line;
  if (!ReadLine(&line) || line.rfind("ready ", 0) != 0) {
    *why = "the fake browser did not come up: \"" + line + "\"";
    return false;
  }
  const size_t second = line.find(' ', 6);
  window_ = ParseHandle(line.substr(6, second - 6));
  page_ = second == std::string::npos ? kNoWindow : ParseHandle(line.substr(second + 1));
  return window_ != kNoWindow && page_ != kNoWindow;
}

bool FakeBrowser::ReadLine(std::string* line) {
  line->clear();
  char c = 0;
  DWORD read = 0;
  while (ReadFile(from_child_, &c, 1, &read, nullptr) && read == 1) {
    if (c == '\n') return true;
    if (c != '\r') line->push_back(c);
  }
  return false;
}

bool FakeBrowser::Command(const std::string& line, std::string* answer) {
  if (to_child_ == nullptr) return false;
  const std::string text = line + "\n";
  DWORD written = 0;
  if (!WriteFile(to_child_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
      written != text.size()) {
    return false;
  }
  std::string reply;
  if (!ReadLine(&reply)) return false;
  if (answer != nullptr) *answer = reply;
  return reply.rfind("ok", 0) == 0;
}

bool FakeBrowser::Close() {
  if (to_child_ == nullptr || process_.hProcess == nullptr) return false;
  const std::string text = "close\n";
  DWORD written = 0;
  WriteFile(to_child_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  return WaitForSingleObject(process_.hProcess, 10000) == WAIT_OBJECT_0;
}

std::vector<std::string> FakeBrowser::Events() const {
  std::vector<std::string> lines;
  // The browser keeps the log open for writing; share it.
  HANDLE file = CreateFileW(log_path_.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lines;
  std::string text;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
    text.append(buffer, read);
  CloseHandle(file);
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    std::string entry = text.substr(start, end - start);
    if (!entry.empty() && entry.back() == '\r') entry.pop_back();
    lines.push_back(entry);
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> FakeBrowser::WaitForEvents(size_t count) const {
  // The events travel through the window system to another process; this
  // only waits for them, the test checks what arrived.
  std::vector<std::string> lines = Events();
  for (int i = 0; i < 500 && lines.size() < count; ++i) {
    Sleep(10);
    lines = Events();
  }
  return lines;
}

}  // namespace velmora::testing
