// velmora-cli through the shell, its error output into a file.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "run_cli.h"

namespace velmora::testing {
namespace {

// Single quotes keep every character but the quote itself.
std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args) {
  TempFolder folder;
  const std::string err_path = folder.Path("stderr");
  std::string command = Quote(VELMORA_CLI_PATH);
  for (const std::string& a : args) command += " " + Quote(a);
  command += " 2>" + Quote(err_path);

  CliRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadWhole(err_path);
  return run;
}

}  // namespace velmora::testing
