#include "bridge/fake_browser_link.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace velmora::bridge {
namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::unique_ptr<FakeBrowserLink> FakeBrowserLink::Start(const std::vector<std::string>& command,
                                                        int ready_timeout_ms, std::string* error) {
  if (command.empty()) {
    *error = "no fake browser command";
    return nullptr;
  }
  // A browser that ended must fail the next command, not end this process.
  signal(SIGPIPE, SIG_IGN);
  int in[2];
  int out[2];
  if (pipe2(in, O_CLOEXEC) != 0) {
    *error = std::string("pipe: ") + std::strerror(errno);
    return nullptr;
  }
  if (pipe2(out, O_CLOEXEC) != 0) {
    *error = std::string("pipe: ") + std::strerror(errno);
    close(in[0]);
    close(in[1]);
    return nullptr;
  }
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) {
    *error = std::string("fork: ") + std::strerror(errno);
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    return nullptr;
  }
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);

  std::unique_ptr<FakeBrowserLink> link(new FakeBrowserLink());
  link->pid_ = pid;
  link->to_browser_ = in[1];
  link->from_browser_ = out[0];
  std::string line;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ready_timeout_ms);
  while (link->ReadLine(MillisecondsLeft(end), &line)) {
    if (line.starts_with("ready ")) {
      link->ready_line_ = line;
      return link;
    }
  }
  *error = "the fake browser did not say it was ready (" + command[0] + ")";
  // Nothing to close gracefully: a browser that never became ready may hang.
  kill(pid, SIGKILL);
  return nullptr;
}

FakeBrowserLink::~FakeBrowserLink() {
  if (to_browser_ >= 0) {
    // The end of its input closes the browser's window too; "close" first
    // lets it end at once.
    WriteAll(to_browser_, "close\n");
    close(to_browser_);
  }
  if (pid_ > 0) {
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 50 && !ended; ++i) {
      ended = waitpid(pid_, &status, WNOHANG) == pid_;
      if (!ended) usleep(100 * 1000);
    }
    if (!ended) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
  if (from_browser_ >= 0) close(from_browser_);
}

bool FakeBrowserLink::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

bool FakeBrowserLink::ReadLine(int timeout_ms, std::string* line) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (true) {
    const size_t newline = pending_.find('\n');
    if (newline != std::string::npos) {
      *line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      // A Windows program may end its lines with CR LF.
      if (!line->empty() && line->back() == '\r') line->pop_back();
      return true;
    }
    pollfd p{from_browser_, POLLIN, 0};
    const int ready = poll(&p, 1, MillisecondsLeft(end));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(from_browser_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

bool FakeBrowserLink::Command(const std::string& line, int timeout_ms, std::string* answer) {
  answer->clear();
  if (!WriteAll(to_browser_, line + "\n")) {
    *answer = "error the fake browser is gone";
    return false;
  }
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string reply;
  while (ReadLine(MillisecondsLeft(end), &reply)) {
    if (reply.starts_with("ok ") || reply == "ok") {
      *answer = reply;
      return true;
    }
    if (reply.starts_with("error")) {
      *answer = reply;
      return false;
    }
  }
  *answer = "error no answer to: " + line;
  return false;
}

}  // namespace velmora::bridge
