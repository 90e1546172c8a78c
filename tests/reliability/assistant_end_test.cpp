// The `velmora` program on an X server of the test's own: a request to end by
// signal ends it cleanly with 0, and the X server going away ends it with 1,
// one line on stderr naming the display, and the settings file untouched. On a
// server without XTEST it says once that it cannot click, and runs on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/x11/private_x_server.h"
#include "platform/x11/x11_desktop.h"
#include "reliability/read_all.h"
#include "ui/base_template_app.h"

extern char** environ;

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;

constexpr char kMainWindowCaption[] = "Velmora 1.9 - Ruvo version";
constexpr char kSettingsText[] = "[SPEED]\nPlaySpeed:=7\n[GENERAL]\nAlwaysOnTop:=0\n";
// Generous: they only stop a run that hangs, they measure nothing.
constexpr auto kStartBound = std::chrono::seconds(60);
constexpr auto kEndBound = std::chrono::seconds(30);
constexpr auto kPollPause = std::chrono::milliseconds(50);

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A temporary folder with a settings file of known content, the activity log
// and the program's stderr.
class RunFolder {
 public:
  explicit RunFolder(const std::string& tag)
      : path_(fs::temp_directory_path() /
              ("velmora-end-" + std::to_string(::getpid()) + "-" + tag)) {
    fs::remove_all(path_);
    fs::create_directories(path_);
    std::ofstream(settings(), std::ios::binary) << kSettingsText;
  }
  ~RunFolder() { fs::remove_all(path_); }
  fs::path settings() const { return path_ / "Tarnwick.ini"; }
  fs::path activity_log() const { return path_ / "activity.log"; }
  fs::path errors() const { return path_ / "stderr.txt"; }

 private:
  fs::path path_;
};

// The velmora program as a child process.
class VelmoraProcess {
 public:
  VelmoraProcess(const std::string& display, const std::string& platform, const RunFolder& folder) {
    const char* replaced[] = {"DISPLAY=", "QT_QPA_PLATFORM=", "VELMORA_SETTINGS=",
                              "VELMORA_ACTIVITY_LOG=", "LSAN_OPTIONS="};
    for (char** entry = environ; *entry != nullptr; ++entry) {
      bool keep = true;
      for (const char* prefix : replaced) {
        if (std::strncmp(*entry, prefix, std::strlen(prefix)) == 0) keep = false;
      }
      if (keep) environment_.push_back(*entry);
    }
    environment_.push_back("DISPLAY=" + display);
    environment_.push_back("QT_QPA_PLATFORM=" + platform);
    environment_.push_back("VELMORA_SETTINGS=" + folder.settings().string());
    environment_.push_back("VELMORA_ACTIVITY_LOG=" + folder.activity_log().string());
    // Under LeakSanitizer: the system libraries' own leaks at exit are not
    // the program's, and would fail its exit status.
    environment_.push_back("LSAN_OPTIONS=suppressions=" VELMORA_SOURCE_DIR
                           "/tests/reliability/velmora_lsan.supp");
    std::vector<char*> envp;
    for (std::string& entry : environment_) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = VELMORA_EXECUTABLE;
    char* argv[] = {program.data(), nullptr};
    const std::string errors = folder.errors().string();

    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd >= 0) ::dup2(fd, STDERR_FILENO);
      ::execve(argv[0], argv, envp.data());
      ::_exit(127);
    }
  }

  ~VelmoraProcess() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  bool started() const { return pid_ > 0; }
  void Signal(int number) { ::kill(pid_, number); }

  // Waits for the end; false when the bound passed first (the process is
  // then killed).
  bool WaitForEnd(int* status) {
    const auto deadline = std::chrono::steady_clock::now() + kEndBound;
    while (std::chrono::steady_clock::now() < deadline) {
      if (::waitpid(pid_, status, WNOHANG) == pid_) {
        ended_ = true;
        return true;
      }
      std::this_thread::sleep_for(kPollPause);
    }
    return false;
  }

  bool Running() {
    int status = 0;
    if (ended_) return false;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) ended_ = true;
    return !ended_;
  }

 private:
  std::vector<std::string> environment_;
  pid_t pid_ = -1;
  bool ended_ = false;
};

// The program is up once its monitoring has reported the first status: its
// handlers, its window and its event loop are all there by then.
bool WaitUntilMonitoring(VelmoraProcess& velmora, const RunFolder& folder) {
  const auto deadline = std::chrono::steady_clock::now() + kStartBound;
  while (std::chrono::steady_clock::now() < deadline && velmora.Running()) {
    if (ReadAll(folder.activity_log()).find("status index=0") != std::string::npos) return true;
    std::this_thread::sleep_for(kPollPause);
  }
  return false;
}

bool HasMainWindow(x11::X11Desktop& desktop) {
  for (const WindowId window : desktop.TopLevelWindows()) {
    if (desktop.Title(window) == kMainWindowCaption) return true;
  }
  return false;
}

// The server drops a client's windows when it reads the end of its
// connection, which may come after a request of ours that it reads at the
// same time.
bool MainWindowGoes(x11::X11Desktop& desktop) {
  const auto deadline = std::chrono::steady_clock::now() + kEndBound;
  while (HasMainWindow(desktop)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollPause);
  }
  return true;
}

// The lines the program writes itself ("velmora: ..."), not the toolkit's.
std::vector<std::string> OwnLines(const std::string& errors) {
  std::vector<std::string> own_lines;
  for (const std::string& line : Lines(errors)) {
    if (line.rfind("velmora:", 0) == 0) own_lines.push_back(line);
  }
  return own_lines;
}

std::string Describe(int status) {
  if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

TEST(AssistantEnd, EndSignalsEndTheProgramWithZeroAndTakeTheWindowAway) {
  const struct {
    const char* name;
    int number;
  } kCases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
  std::string error;
  auto server = x11::testing::PrivateXServer::Start(1024, 768, &error);
  if (server == nullptr) GTEST_SKIP() << "no Xvfb to start: " << error;
  std::unique_ptr<x11::X11Desktop> observer = x11::X11Desktop::Connect(server->display(), &error);
  ASSERT_NE(observer, nullptr) << error;

  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    RunFolder folder(c.name);
    VelmoraProcess velmora(server->display(), "xcb", folder);
    ASSERT_TRUE(velmora.started());
    ASSERT_TRUE(WaitUntilMonitoring(velmora, folder)) << ReadAll(folder.errors());
    EXPECT_TRUE(HasMainWindow(*observer));

    velmora.Signal(c.number);
    int status = 0;
    ASSERT_TRUE(velmora.WaitForEnd(&status)) << "still running";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status) << "\n"
                                                               << ReadAll(folder.errors());
    EXPECT_TRUE(MainWindowGoes(*observer));
    EXPECT_EQ(ReadAll(folder.settings()), kSettingsText);
  }
}

TEST(AssistantEnd, ALostXServerEndsTheProgramWithOneLineAndOne) {
  // xcb: the toolkit draws on the lost server too; offscreen: only the
  // assistant's own connection notices.
  const char* kPlatforms[] = {"xcb", "offscreen"};
  for (const char* platform : kPlatforms) {
    SCOPED_TRACE(platform);
    std::string error;
    auto server = x11::testing::PrivateXServer::Start(1024, 768, &error);
    if (server == nullptr) GTEST_SKIP() << "no Xvfb to start: " << error;
    RunFolder folder(platform);
    VelmoraProcess velmora(server->display(), platform, folder);
    ASSERT_TRUE(velmora.started());
    ASSERT_TRUE(WaitUntilMonitoring(velmora, folder)) << ReadAll(folder.errors());

    server->Kill();
    int status = 0;
    ASSERT_TRUE(velmora.WaitForEnd(&status)) << "still running";
    const std::string errors = ReadAll(folder.errors());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << Describe(status) << "\n"
                                                               << errors;
    const std::string expected =
        "velmora: lost the connection to the X display \"" + server->display() + "\"; ending.";
    EXPECT_EQ(OwnLines(errors), std::vector<std::string>{expected}) << errors;
    EXPECT_EQ(errors.find("X11 connection broke"), std::string::npos)
        << "the toolkit's own words are not repeated";
    EXPECT_EQ(ReadAll(folder.settings()), kSettingsText);
  }
}

TEST(AssistantEnd, WithoutXtestTheProgramSaysOnceThatItCannotClickAndRunsOn) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> own_lines;
  } kCases[] = {
      {"with XTEST", {"+extension", "XTEST"}, {}},
      {"without XTEST",
       {"-extension", "XTEST"},
       {std::string("velmora: ") + kNoSyntheticInputMessage}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto server = x11::testing::PrivateXServer::Start(1024, 768, &error, c.arguments);
    if (server == nullptr) GTEST_SKIP() << "no Xvfb to start: " << error;
    RunFolder folder("xtest");
    VelmoraProcess velmora(server->display(), "xcb", folder);
    ASSERT_TRUE(velmora.started());
    // Up and monitoring: the start-up message, if any, is written by then.
    ASSERT_TRUE(WaitUntilMonitoring(velmora, folder)) << ReadAll(folder.errors());

    velmora.Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(velmora.WaitForEnd(&status)) << "still running";
    const std::string errors = ReadAll(folder.errors());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status) << "\n"
                                                               << errors;
    EXPECT_EQ(OwnLines(errors), c.own_lines) << errors;
  }
}

}  // namespace
}  // namespace velmora
