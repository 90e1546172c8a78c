// velmora-bridge: brings a real Chromium on one X display to the fake browser
// running under Wine on another, for end-to-end runs of the Windows program,
// which can capture and click only Wine windows.
//
//   velmora-bridge --from :91 [--class Chromium] [--page-inset L,T,R,B]
//                  [--interval MS] [--wait SECONDS] -- wine64 fake_browser.exe
//
// It follows the front-most window of the class on display --from, whose
// page area is the window less the insets (none for a kiosk window). About
// every --interval ms it captures the page and, when it changed, hands it to
// the fake browser as a BMP file; the fake browser's title follows the
// window's, and its page area is resized to the real page's size. Every
// click and key the fake browser logs is replayed at the same page point
// through XTEST.
//
// Standard input: lines for the fake browser (its commands, e.g. "where"),
// relayed, their answers printed. Its end stops the bridge, as do SIGTERM
// and SIGINT; the fake browser is closed and every button and key the bridge
// pressed is let go.
//
// Standard output, one line each: "ready <window> <page>" once the first
// frame is shown; the answers to relayed commands; "event <line> <outcome>"
// for each replayed event; "frames N captures M" every few seconds (pictures
// handed over, pictures taken). Errors go to
// standard error; exit status 1 when the bridge cannot go on (the followed
// window went away for good, the fake browser ended or stopped answering), 2
// on bad usage.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "bridge/browser_event.h"
#include "bridge/event_replay.h"
#include "bridge/fake_browser_link.h"
#include "imaging/bmp_file.h"
#include "platform/x11/x11_desktop.h"

namespace velmora::bridge {
namespace {

using Clock = std::chrono::steady_clock;

// Bounds that only stop a hung Wine program; they never measure speed.
constexpr int kReadyTimeoutMs = 60000;
constexpr int kCommandTimeoutMs = 20000;
// How often the fake browser's page size is held to the real page's: a
// window manager or a program under test may resize it meanwhile.
constexpr auto kSizeCheckPeriod = std::chrono::seconds(1);
constexpr auto kReportPeriod = std::chrono::seconds(5);
// How long the real browser's window may be missing before the bridge ends,
// taking the fake browser with it as the real one went: long enough for a
// window that is being replaced.
constexpr auto kMissingWindowGrace = std::chrono::seconds(3);

volatile sig_atomic_t g_stop = 0;

void OnStopSignal(int) {
  g_stop = 1;
}

struct Options {
  std::string display;
  std::string window_class = "Chromium";
  Rect inset{};
  int interval_ms = 33;
  int wait_seconds = 60;
  std::vector<std::string> browser_command;
};

bool ParseOptions(int argc, char** argv, Options* o) {
  int i = 1;
  for (; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (name == "--from") {
      o->display = value;
    } else if (name == "--class") {
      o->window_class = value;
    } else if (name == "--page-inset") {
      if (std::sscanf(value, "%d,%d,%d,%d", &o->inset.left, &o->inset.top, &o->inset.right,
                      &o->inset.bottom) != 4) {
        return false;
      }
    } else if (name == "--interval") {
      o->interval_ms = std::atoi(value);
    } else if (name == "--wait") {
      o->wait_seconds = std::atoi(value);
    } else {
      return false;
    }
  }
  for (; i < argc; ++i) o->browser_command.push_back(argv[i]);
  return !o->display.empty() && !o->browser_command.empty() && o->interval_ms > 0 &&
         o->interval_ms <= 10000 && o->wait_seconds >= 0 && o->inset.left >= 0 &&
         o->inset.top >= 0 && o->inset.right >= 0 && o->inset.bottom >= 0;
}

void Say(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Under Wine the Linux file system is drive Z:.
std::string WinePath(const std::filesystem::path& path) {
  return "Z:" + path.string();
}

// The real browser's window and its page area on display --from.
class RealBrowser {
 public:
  RealBrowser(Desktop& desktop, const Options& options) : desktop_(desktop), options_(options) {}

  // The followed window's page on the screen (right and bottom exclusive);
  // finds the front-most window of the class again when the last one is
  // gone. False while there is none.
  bool Page(Rect* page) {
    if (window_ == kNoWindow || !desktop_.IsWindow(window_)) window_ = Find();
    Rect outer;
    if (window_ == kNoWindow || !desktop_.GetWindowRect(window_, &outer)) return false;
    *page = Rect{outer.left + options_.inset.left, outer.top + options_.inset.top,
                 outer.right - options_.inset.right, outer.bottom - options_.inset.bottom};
    return page->Width() > 0 && page->Height() > 0;
  }

  std::string Title() { return window_ == kNoWindow ? std::string() : desktop_.Title(window_); }

 private:
  WindowId Find() {
    for (WindowId w : desktop_.TopLevelWindows()) {
      if (desktop_.IsVisible(w) && !desktop_.IsMinimized(w) &&
          desktop_.ClassName(w) == options_.window_class) {
        return w;
      }
    }
    return kNoWindow;
  }

  Desktop& desktop_;
  const Options& options_;
  WindowId window_ = kNoWindow;
};

// The fake browser's outer and page sizes, from its answer to "where".
bool ReadWhere(const std::string& answer, Size* outer, Size* page) {
  Rect o;
  Rect p;
  char window[32];
  char child[32];
  if (std::sscanf(answer.c_str(), "ok where %31s %31s %d,%d,%d,%d %d,%d,%d,%d", window, child,
                  &o.left, &o.top, &o.right, &o.bottom, &p.left, &p.top, &p.right,
                  &p.bottom) != 10) {
    return false;
  }
  *outer = Size{o.Width(), o.Height()};
  *page = Size{p.Width(), p.Height()};
  return true;
}

class Bridge {
 public:
  Bridge(Desktop& desktop, const Options& options, std::filesystem::path folder)
      : desktop_(desktop),
        options_(options),
        real_(desktop, options),
        replayer_(desktop),
        folder_(std::move(folder)),
        frame_path_(folder_ / "frame.bmp"),
        log_path_(folder_ / "events.txt") {}

  int Run() {
    const Clock::time_point wait_end = Clock::now() + std::chrono::seconds(options_.wait_seconds);
    while (!real_.Page(&page_)) {
      if (g_stop || Clock::now() >= wait_end) {
        std::fprintf(stderr, "velmora-bridge: no window of class %s on %s\n",
                     options_.window_class.c_str(), options_.display.c_str());
        return 1;
      }
      desktop_.Sleep(200);
    }
    if (!CaptureChanged()) {
      std::fprintf(stderr, "velmora-bridge: cannot capture the page on %s\n",
                   options_.display.c_str());
      return 1;
    }
    if (!WriteFrame()) return 1;

    std::vector<std::string> command = options_.browser_command;
    for (const std::string& word :
         {std::string("--picture"), WinePath(frame_path_), std::string("--log"),
          WinePath(log_path_), std::string("--page"),
          std::to_string(page_.Width()) + "x" + std::to_string(page_.Height())}) {
      command.push_back(word);
    }
    std::string error;
    link_ = FakeBrowserLink::Start(command, kReadyTimeoutMs, &error);
    if (link_ == nullptr) {
      std::fprintf(stderr, "velmora-bridge: %s\n", error.c_str());
      return 1;
    }
    if (!FollowTitle() || !FollowPageSize()) return 1;
    Say(link_->ready_line());

    Clock::time_point next_size_check = Clock::now() + kSizeCheckPeriod;
    Clock::time_point next_report = Clock::now() + kReportPeriod;
    bool input_open = true;
    Clock::time_point last_seen = Clock::now();
    while (!g_stop) {
      const Clock::time_point cycle_end =
          Clock::now() + std::chrono::milliseconds(options_.interval_ms);
      if (!link_->Running()) {
        std::fprintf(stderr, "velmora-bridge: the fake browser ended\n");
        return 1;
      }
      ReplayNewEvents();
      if (!real_.Page(&page_)) {
        if (Clock::now() - last_seen >= kMissingWindowGrace) {
          std::fprintf(stderr, "velmora-bridge: the %s window on %s went away\n",
                       options_.window_class.c_str(), options_.display.c_str());
          replayer_.ReleaseAll();
          return 1;
        }
      } else {
        last_seen = Clock::now();
        if (CaptureChanged() && !(WriteFrame() && Relay("frame " + WinePath(frame_path_)))) {
          return 1;
        }
        if (!FollowTitle()) return 1;
        if (Clock::now() >= next_size_check) {
          if (!FollowPageSize()) return 1;
          next_size_check = Clock::now() + kSizeCheckPeriod;
        }
      }
      if (Clock::now() >= next_report) {
        Say("frames " + std::to_string(frames_) + " captures " + std::to_string(captures_));
        next_report = Clock::now() + kReportPeriod;
      }
      // Waits out the rest of the cycle on the commands to relay.
      while (input_open && !g_stop) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(cycle_end - Clock::now());
        if (left.count() <= 0) break;
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        if (!RelayCommands()) input_open = false;
      }
      if (!input_open) break;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(cycle_end - Clock::now());
      if (left.count() > 0) desktop_.Sleep(static_cast<int>(left.count()));
    }
    ReplayNewEvents();
    replayer_.ReleaseAll();
    return 0;
  }

 private:
  // Captures the page; whether it differs from the frame shown last.
  bool CaptureChanged() {
    Image now;
    if (!desktop_.CaptureScreen(Rect{page_.left, page_.top, page_.right - 1, page_.bottom - 1},
                                &now)) {
      return false;
    }
    ++captures_;
    if (now == frame_) return false;
    frame_ = std::move(now);
    return true;
  }

  // Written beside and renamed over, so the fake browser never reads half a
  // frame.
  bool WriteFrame() {
    const std::filesystem::path fresh = folder_ / "frame.bmp.new";
    std::error_code ec;
    if (!WriteBmpFile(frame_, fresh.string())) {
      std::fprintf(stderr, "velmora-bridge: cannot write %s\n", fresh.c_str());
      return false;
    }
    std::filesystem::rename(fresh, frame_path_, ec);
    if (ec) {
      std::fprintf(stderr, "velmora-bridge: cannot rename %s: %s\n", fresh.c_str(),
                   ec.message().c_str());
      return false;
    }
    ++frames_;
    return true;
  }

  bool Relay(const std::string& command, std::string* answer = nullptr) {
    std::string reply;
    if (link_->Command(command, kCommandTimeoutMs, &reply)) {
      if (answer != nullptr) *answer = reply;
      return true;
    }
    std::fprintf(stderr, "velmora-bridge: %s: %s\n", command.c_str(), reply.c_str());
    return false;
  }

  bool FollowTitle() {
    const std::string title = real_.Title();
    if (title == shown_title_) return true;
    // A line break would end the command early.
    if (title.find_first_of("\r\n") != std::string::npos) return true;
    if (!Relay("title " + title)) return false;
    shown_title_ = title;
    return true;
  }

  // Resizes the fake browser so that its page area has the real page's size.
  bool FollowPageSize() {
    std::string answer;
    Size outer;
    Size page;
    if (!Relay("where", &answer) || !ReadWhere(answer, &outer, &page)) return false;
    const Size wanted{page_.Width(), page_.Height()};
    if (page == wanted) return true;
    return Relay("resize " + std::to_string(outer.width + wanted.width - page.width) + " " +
                 std::to_string(outer.height + wanted.height - page.height));
  }

  void ReplayNewEvents() {
    std::ifstream log(log_path_, std::ios::binary);
    if (!log) return;
    log.seekg(static_cast<std::streamoff>(log_read_));
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
      std::string line = text.substr(start, end - start);
      start = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::optional<BrowserEvent> event = ParseBrowserEvent(line);
      if (!event) {
        Say("event " + line + " unknown");
        continue;
      }
      Say("event " + line + " " + ToString(replayer_.Replay(*event, page_)));
    }
    // An unfinished last line is read again next time.
    log_read_ += start;
  }

  // Relays the whole lines waiting on standard input; false at its end.
  bool RelayCommands() {
    char buffer[4096];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) return false;
    input_.append(buffer, static_cast<size_t>(n));
    for (size_t end = input_.find('\n'); end != std::string::npos; end = input_.find('\n')) {
      const std::string line = input_.substr(0, end);
      input_.erase(0, end + 1);
      if (line.empty()) continue;
      std::string answer;
      link_->Command(line, kCommandTimeoutMs, &answer);
      Say(answer);
    }
    return true;
  }

  Desktop& desktop_;
  const Options& options_;
  RealBrowser real_;
  EventReplayer replayer_;
  std::unique_ptr<FakeBrowserLink> link_;
  std::filesystem::path folder_;
  std::filesystem::path frame_path_;
  std::filesystem::path log_path_;
  Rect page_{};
  Image frame_;
  std::string shown_title_;
  size_t log_read_ = 0;
  std::string input_;
  long frames_ = 0;    // pictures handed to the fake browser
  long captures_ = 0;  // pictures taken of the page
};

// A fresh folder for the frames and the event log, in memory where there is
// one, removed again by the destructor.
class FrameFolder {
 public:
  FrameFolder() {
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/velmora-bridge.XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~FrameFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace
}  // namespace velmora::bridge

int main(int argc, char** argv) {
  using namespace velmora::bridge;
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: velmora-bridge --from DISPLAY [--class NAME] [--page-inset L,T,R,B] "
                 "[--interval MS] [--wait SECONDS] -- FAKE-BROWSER-COMMAND...\n");
    return 2;
  }
  struct sigaction stop {};
  stop.sa_handler = OnStopSignal;
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGINT, &stop, nullptr);

  std::string error;
  std::unique_ptr<velmora::x11::X11Desktop> desktop =
      velmora::x11::X11Desktop::Connect(options.display, &error);
  if (desktop == nullptr) {
    std::fprintf(stderr, "velmora-bridge: %s\n", error.c_str());
    return 1;
  }
  if (!desktop->InputAvailable()) {
    std::fprintf(stderr, "velmora-bridge: %s has no XTEST: clicks cannot be replayed\n",
                 options.display.c_str());
    return 1;
  }
  FrameFolder folder;
  if (folder.path().empty()) {
    std::fprintf(stderr, "velmora-bridge: cannot make a folder for the frames\n");
    return 1;
  }
  Bridge bridge(*desktop, options, folder.path());
  return bridge.Run();
}
