// velmora-cli.exe as a child process, its output and error output into files.
#include <windows.h>

#include <fstream>
#include <iterator>

#include "run_cli.h"
#include "util/utf8_path.h"

namespace velmora::testing {
namespace {

// One argument as the C runtime's command-line parser reads it back:
// quotes around it, a quote escaped with a backslash, and backslashes
// doubled where they come before a quote.
std::wstring QuoteArgument(const std::wstring& arg) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      quoted.append(backslashes * 2 + 1, L'\\');
    } else {
      quoted.append(backslashes, L'\\');
    }
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

HANDLE CreateInheritableFile(const std::wstring& path) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string ReadWhole(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args) {
  CliRun run;
  TempFolder folder;
  const std::wstring out_path = PathFromUtf8(folder.Path("stdout")).wstring();
  const std::wstring err_path = PathFromUtf8(folder.Path("stderr")).wstring();
  const std::wstring program = PathFromUtf8(VELMORA_CLI_PATH).make_preferred().wstring();
  std::wstring command = QuoteArgument(program);
  for (const std::string& a : args) command += L" " + QuoteArgument(PathFromUtf8(a).wstring());

  const HANDLE out = CreateInheritableFile(out_path);
  const HANDLE err = CreateInheritableFile(err_path);
  if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
    return run;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  CloseHandle(out);
  CloseHandle(err);
  if (!started) return run;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  if (GetExitCodeProcess(process.hProcess, &code)) run.exit_code = static_cast<int>(code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  run.out = ReadWhole(out_path);
  run.err = ReadWhole(err_path);
  return run;
}

}  // namespace velmora::testing
