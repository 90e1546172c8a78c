// velmora-cli probe: what the assistant sees on the live desktop, for a user
// whose window says "Game Not Found". Lists the top-level windows front to
// back with the window search's verdict on each, then locates the game area
// in the chosen window and reads the screen there as the assistant would.
//
// The look goes through the assistant's own window search and reader, on a
// desktop that refuses every input, so what it reports is what the assistant
// would find, and it never clicks, presses keys or resizes a window.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "cli/located_read.h"
#include "cli/look_only_desktop.h"
#include "cli/picture_file.h"
#include "cli/read_result_json.h"
#include "cli/verbs.h"
#include "game/annotate.h"
#include "game/game_screen.h"
#include "game/recognition_state.h"
#include "game/wayland_notice.h"
#include "game/window_search.h"
#include "imaging/bitmap_ops.h"
#include "platform/create_desktop.h"
#include "settings/settings.h"

namespace velmora::cli {
namespace {

using Json = ObjectJson;

constexpr const char* kUsage = "usage: velmora-cli probe [--json] [--save DIR]\n";

struct ProbeOptions {
  bool json = false;
  std::string save_dir;
};

bool ParseOptions(const Args& args, ProbeOptions* o, bool* help) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      *help = true;
    } else if (args[i] == "--json") {
      o->json = true;
    } else if (args[i] == "--save" && i + 1 < args.size() && !args[i + 1].empty()) {
      o->save_dir = args[++i];
    } else {
      std::fprintf(stderr, "velmora-cli probe: unknown or incomplete argument '%s'\n",
                   args[i].c_str());
      return false;
    }
  }
  return true;
}

struct ListedWindow {
  WindowId id = kNoWindow;
  std::string class_name;
  std::string title;
  Rect rect{};
  WindowVerdict verdict = WindowVerdict::kHidden;
};

std::vector<ListedWindow> ListWindows(Desktop& desktop) {
  std::vector<ListedWindow> listed;
  for (const WindowJudgement& judged : JudgeTopLevelWindows(desktop)) {
    ListedWindow w;
    w.id = judged.window;
    w.verdict = judged.verdict;
    w.class_name = desktop.ClassName(judged.window);
    w.title = desktop.Title(judged.window);
    if (!desktop.GetWindowRect(judged.window, &w.rect)) w.rect = Rect{};
    listed.push_back(std::move(w));
  }
  return listed;
}

// Writes the snapshot of the last read and its annotated copy into `dir`.
bool SaveCapture(const std::string& dir, const GameScreen& screen, const std::string& state,
                 Json* saved, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    *error = "cannot make the folder '" + dir + "': " + ec.message();
    return false;
  }
  const std::string capture = dir + "/capture.png";
  const std::string annotated = dir + "/annotated.png";
  if (!WritePictureFile(g_windowSnapshot, capture, error) ||
      !WritePictureFile(AnnotatedCopy(g_windowSnapshot, screen, state), annotated, error)) {
    return false;
  }
  *saved = Json{{"capture", capture}, {"annotated", annotated}};
  return true;
}

Json WindowsJson(const std::vector<ListedWindow>& windows) {
  Json out = Json::array();
  for (const ListedWindow& w : windows) {
    out.push_back(Json{
        {"id", w.id},
        {"class", w.class_name},
        {"title", w.title},
        {"rect", Json::array({w.rect.left, w.rect.top, w.rect.right, w.rect.bottom})},
        {"verdict", WindowVerdictName(w.verdict)},
    });
  }
  return out;
}

// Window texts may hold any bytes; invalid UTF-8 is shown as U+FFFD.
std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void PrintText(const std::vector<ListedWindow>& windows, WindowId game_window,
               const GameScreen& screen, const LocatedRead& r, const Json& read, const Json& saved,
               bool wayland_notice) {
  std::printf("windows, front to back (%zu):\n", windows.size());
  for (const ListedWindow& w : windows) {
    std::printf("  0x%08llx  %s  class %s  title %s  (%d, %d, %d, %d)\n",
                static_cast<unsigned long long>(w.id), WindowVerdictName(w.verdict),
                Dump(Json(w.class_name)).c_str(), Dump(Json(w.title)).c_str(), w.rect.left,
                w.rect.top, w.rect.right, w.rect.bottom);
  }
  if (wayland_notice) std::printf("wayland: %s\n", kWaylandBrowserNotice);
  if (game_window == kNoWindow) {
    std::printf("game window: none\n");
  } else {
    std::printf("game window: 0x%08llx\n", static_cast<unsigned long long>(game_window));
  }
  if (!r.located) {
    std::printf("game area: not located after %d read%s\n", r.reads, r.reads == 1 ? "" : "s");
  } else {
    std::printf("game area: located after %d read%s\n", r.reads, r.reads == 1 ? "" : "s");
    std::printf("screen kind: %d\n", g_screenKind);
    std::printf("origin: (%d, %d)\n", screen.originX, screen.originY);
    std::printf("state: %s\n", r.state.c_str());
    if (!r.stars.is_null()) std::printf("stars: %d\n", r.stars.get<int>());
    for (const char* key : {"plankObjects", "knobs", "slotTiles", "itemTiles", "baseTiles",
                            "flavourTiles", "plates", "alertPlates"}) {
      std::printf("%s: %s\n", key, Dump(read[key]).c_str());
    }
  }
  if (!saved.is_null()) {
    std::printf("saved: %s, %s\n", saved["capture"].get<std::string>().c_str(),
                saved["annotated"].get<std::string>().c_str());
  }
}

}  // namespace

int RunProbeVerb(const Args& args) {
  ProbeOptions options;
  bool help = false;
  if (!ParseOptions(args, &options, &help)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::string error;
  std::unique_ptr<Desktop> real = CreateDesktop(&error);
  if (!real) {
    std::fprintf(stderr, "velmora-cli probe: %s\n", error.c_str());
    return 2;
  }
  LookOnlyDesktop desktop(real.get());
  // The reader's choice between the replay and next-level buttons follows
  // the user's settings, as in the assistant.
  LoadSettings();

  const std::vector<ListedWindow> windows = ListWindows(desktop);
  const bool wayland_notice = WaylandNoticeDue(IsWaylandSessionNow(), desktop);
  ResetRecognitionState();
  GameScreen screen(desktop);
  const LocatedRead outcome = ReadUntilLocated(screen);
  if (desktop.ConnectionLost()) {
    std::fprintf(stderr, "velmora-cli probe: the connection to the X display was lost\n");
    return 2;
  }

  Json saved;
  if (!options.save_dir.empty()) {
    if (g_windowSnapshot.empty()) {
      std::fprintf(stderr, "velmora-cli probe: no game window, so nothing was captured to save\n");
    } else if (!SaveCapture(options.save_dir, screen, outcome.state, &saved, &error)) {
      std::fprintf(stderr, "velmora-cli probe: %s\n", error.c_str());
      return 2;
    }
  }

  const Json read = ReadResultJson(screen, outcome.located, outcome.state, outcome.stars);
  if (options.json) {
    Json out{{"windows", WindowsJson(windows)},
             {"gameWindow", screen.hwnd == kNoWindow ? Json() : Json(screen.hwnd)},
             {"reads", outcome.reads},
             {"waylandNotice", wayland_notice ? Json(kWaylandBrowserNotice) : Json()}};
    out.update(read);
    if (!saved.is_null()) out["saved"] = saved;
    std::printf("%s\n", Dump(out).c_str());
  } else {
    PrintText(windows, screen.hwnd, screen, outcome, read, saved, wayland_notice);
  }
  std::fflush(stdout);
  return outcome.located ? 0 : 1;
}

}  // namespace velmora::cli
