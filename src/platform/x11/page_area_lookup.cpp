#include "platform/x11/page_area_lookup.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace velmora::x11 {
namespace {

// A real answer is one short line; anything longer is not one.
constexpr size_t kMaxAnswerBytes = 128;
// The helper's exit status when the browser has not caught up with a resize.
constexpr int kHelperNotSettled = 3;
// While the browser lags behind a new size, it is asked again at this pace,
// and this many times at most; a browser that has not caught up after them
// counts as one whose page is not known.
constexpr auto kUnsettledRetryPause = std::chrono::milliseconds(250);
constexpr int kMaxUnsettledAnswers = 8;

void CloseQuietly(int fd) {
  if (fd >= 0) close(fd);
}

// Reads the child's output until it closes it or the time is up; false when
// the time ran out.
bool ReadUntilClosed(int fd, int timeout_ms, std::string* out) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd waiting{fd, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char buffer[256];
    const ssize_t got = read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    if (out->size() < kMaxAnswerBytes) out->append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace

std::optional<Rect> ParsePageAreaAnswer(const std::string& answer) {
  std::istringstream in(answer);
  long long left = 0;
  long long top = 0;
  long long width = 0;
  long long height = 0;
  if (!(in >> left >> top >> width >> height)) return std::nullopt;
  std::string rest;
  if (in >> rest) return std::nullopt;
  // X coordinates are 16-bit; an answer outside them is not a page on this
  // screen.
  const auto fits = [](long long value) { return value >= INT16_MIN && value <= INT16_MAX; };
  if (!fits(left) || !fits(top) || width <= 0 || height <= 0 || width > INT16_MAX ||
      height > INT16_MAX) {
    return std::nullopt;
  }
  return Rect{static_cast<int32_t>(left), static_cast<int32_t>(top),
              static_cast<int32_t>(left + width), static_cast<int32_t>(top + height)};
}

PageAreaAnswer AskPageAreaHelper(const std::string& helper, pid_t pid, const Rect& client,
                                 int timeout_ms) {
  if (helper.empty() || pid <= 0) return {};
  int pipe_fds[2] = {-1, -1};
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return {};

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  // Its own process group, so that whatever it starts ends with it; quiet,
  // since what libatspi says on its way down means nothing to the user.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  std::vector<std::string> args = {helper,
                                   std::to_string(pid),
                                   std::to_string(client.left),
                                   std::to_string(client.top),
                                   std::to_string(client.Width()),
                                   std::to_string(client.Height())};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t child = -1;
  const int spawned =
      posix_spawn(&child, helper.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  CloseQuietly(pipe_fds[1]);
  if (spawned != 0) {
    CloseQuietly(pipe_fds[0]);
    return {};
  }

  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string answer;
  const bool in_time = ReadUntilClosed(pipe_fds[0], timeout_ms, &answer);
  CloseQuietly(pipe_fds[0]);
  // Its output closed: it is on its way out, and gets what is left of the
  // time to get there; a helper that went on running is killed.
  int status = 0;
  pid_t waited = 0;
  while (in_time && (waited = waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (waited < 0 && errno == ECHILD) return {};  // reaped elsewhere
  if (waited != child) {
    kill(-child, SIGKILL);
    do {
      waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    return {};
  }
  if (!WIFEXITED(status)) return {};
  if (WEXITSTATUS(status) == kHelperNotSettled) return {std::nullopt, true};
  if (WEXITSTATUS(status) != 0) return {};
  return {ParsePageAreaAnswer(answer), false};
}

PageAreaCache::PageAreaCache(std::string helper, int timeout_ms)
    : helper_(std::move(helper)), timeout_ms_(timeout_ms) {}

std::optional<Rect> PageAreaCache::PageArea(uint32_t window, pid_t pid, const Rect& client) {
  if (helper_.empty()) return std::nullopt;
  const Size size{client.Width(), client.Height()};
  auto it = entries_.find(window);
  const bool known = it != entries_.end() && it->second.size == size && it->second.pid == pid;
  const auto now = std::chrono::steady_clock::now();
  if (!known ||
      (it->second.unsettled_answers > 0 && it->second.unsettled_answers < kMaxUnsettledAnswers &&
       now - it->second.asked >= kUnsettledRetryPause)) {
    Entry entry;
    entry.pid = pid;
    entry.size = size;
    entry.asked = now;
    if (known) entry.unsettled_answers = it->second.unsettled_answers;
    ++helper_runs_;
    const PageAreaAnswer answer = AskPageAreaHelper(helper_, pid, client, timeout_ms_);
    if (answer.unsettled) ++entry.unsettled_answers;
    if (answer.page) {
      entry.page = Rect{answer.page->left - client.left, answer.page->top - client.top,
                        answer.page->right - client.left, answer.page->bottom - client.top};
      entry.unsettled_answers = 0;
    }
    it = entries_.insert_or_assign(window, entry).first;
  }
  if (!it->second.page) return std::nullopt;
  const Rect& page = *it->second.page;
  return Rect{client.left + page.left, client.top + page.top, client.left + page.right,
              client.top + page.bottom};
}

void PageAreaCache::Forget(uint32_t window) {
  entries_.erase(window);
}

}  // namespace velmora::x11
