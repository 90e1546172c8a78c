#include "platform/x11/chromium_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace velmora::x11::testing {

std::unique_ptr<ChromiumProcess> ChromiumProcess::Start(
    const std::string& page, const Rect& window, std::string* error,
    const std::vector<std::string>& extra_flags) {
  std::unique_ptr<ChromiumProcess> browser(new ChromiumProcess());
  char profile[] = "/tmp/velmora-chromium-XXXXXX";
  if (mkdtemp(profile) == nullptr) {
    *error = "cannot make a profile folder";
    return nullptr;
  }
  browser->profile_dir_ = profile;
  // Run as root it needs --no-sandbox, and then --test-type, or a warning
  // bar about the flag pushes the page down.
  std::vector<std::string> args = {
      "chromium",
      "--no-sandbox",
      "--test-type",
      "--disable-gpu",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-quic",
      "--force-color-profile=srgb",
      "--user-data-dir=" + browser->profile_dir_,
      "--window-position=" + std::to_string(window.left) + "," + std::to_string(window.top),
      "--window-size=" + std::to_string(window.Width()) + "," + std::to_string(window.Height()),
  };
  args.insert(args.end(), extra_flags.begin(), extra_flags.end());
  args.push_back("file://" + page);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) {
    *error = "fork failed";
    return nullptr;
  }
  if (pid == 0) {
    // Its own process group, so that every helper process dies with it.
    setpgid(0, 0);
    // Its chatter about the missing session bus would bury the test output.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }
  setpgid(pid, pid);
  browser->pid_ = pid;
  return browser;
}

ChromiumProcess::~ChromiumProcess() {
  if (pid_ > 0) {
    kill(-pid_, SIGTERM);
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
      ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(-pid_, SIGKILL);
    if (!ended) waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  if (!profile_dir_.empty()) std::filesystem::remove_all(profile_dir_, ignored);
}

}  // namespace velmora::x11::testing
