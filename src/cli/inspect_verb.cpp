// velmora-cli inspect: reads a screenshot as the game window's snapshot and
// prints what the game screen reader finds on it.
//
// The screenshot is shown as the content of the one browser window of a
// simulated desktop, so that exactly the assistant's own window search, game
// area location and readers run on it.
#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/located_read.h"
#include "cli/picture_file.h"
#include "cli/read_result_json.h"
#include "cli/settings_load.h"
#include "cli/verbs.h"
#include "game/annotate.h"
#include "game/game_screen.h"
#include "game/object_lists_json.h"
#include "game/objects.h"
#include "game/recognition_state.h"
#include "platform/sim/sim_desktop.h"
#include "settings/settings.h"

namespace velmora::cli {
namespace {

// The window search ignores windows this small or smaller, so a smaller
// screenshot is shown in a window padded to just above it.
constexpr int kMinWindowWidth = 451;
constexpr int kMinWindowHeight = 401;

struct InspectOptions {
  std::string image;
  std::string settings;
  std::string annotate;
  bool json = false;
};

// False (with a message printed) on a usage error.
bool ParseOptions(const Args& args, InspectOptions* o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool has_value = i + 1 < args.size();
    if (a == "--json") {
      o->json = true;
    } else if (a == "--settings" && has_value) {
      o->settings = args[++i];
    } else if (a == "--annotate" && has_value) {
      o->annotate = args[++i];
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "velmora-cli inspect: unknown or incomplete option '%s'\n", a.c_str());
      return false;
    } else if (o->image.empty()) {
      o->image = a;
    } else {
      std::fprintf(stderr, "velmora-cli inspect: more than one picture given\n");
      return false;
    }
  }
  if (o->image.empty()) {
    std::fprintf(stderr, "velmora-cli inspect: no picture given\n");
    return false;
  }
  return true;
}

const char* KindName(int kind) {
  switch (kind) {
    case kScreenLostResult:
      return "result of a lost level";
    case kScreenWonResult:
      return "result of a won level";
    case kScreenGreenBar:
      return "screen with the green bar button";
    case kScreenGreenBox:
      return "screen with the green box button";
    case kScreenBoard:
      return "the play board";
    case kScreenPortalWithHome:
      return "portal page with the home icon";
    case kScreenPortalNoHome:
      return "portal page without the home icon";
    default:
      return "none";
  }
}

std::string TileText(const mainType& t) {
  char text[96];
  if (t.marker) {
    std::snprintf(text, sizeof text, "empty holder at (%d, %d)", t.x, t.y);
  } else {
    std::snprintf(text, sizeof text, "row %d column %d at (%d, %d)", t.row, t.column, t.x, t.y);
  }
  std::string s = text;
  if (t.count != 0) s += " count " + std::to_string(t.count);
  return s;
}

void PrintSummary(const std::string& image, const Image& picture, const GameScreen& screen,
                  const LocatedRead& r) {
  std::printf("picture: %s (%d x %d)\n", image.c_str(), picture.width(), picture.height());
  if (!r.located) {
    std::printf("game area: not located after %d reads\n", r.reads);
    return;
  }
  std::printf("game area: located after %d read%s\n", r.reads, r.reads == 1 ? "" : "s");
  std::printf("screen kind: %d (%s)\n", g_screenKind, KindName(g_screenKind));
  std::printf("origin: (%d, %d)\n", screen.originX, screen.originY);
  std::printf("state: %s\n", r.state.c_str());
  if (!r.stars.is_null()) std::printf("stars: %d\n", r.stars.get<int>());
  std::printf("level won: %s\n", g_levelWon ? "yes" : "no");
  std::printf("regions:\n");
  for (int i = 0; i < kRegionCount; ++i) {
    const Rect& rc = screen.regions[i];
    std::printf(
        "  %d: (%d, %d, %d, %d)%s\n", i, rc.left, rc.top, rc.right, rc.bottom,
        r.state.size() > static_cast<size_t>(i) && r.state[i] == 'X' ? "  button found" : "");
  }
  if (g_screenKind != kScreenBoard) return;
  std::printf("plank objects (%zu):\n", g_plankObjects.size());
  for (const Point& p : g_plankObjects) std::printf("  (%d, %d)\n", p.x, p.y);
  std::printf("knobs (%zu):\n", g_knobs.size());
  for (const Point& p : g_knobs) std::printf("  (%d, %d)\n", p.x, p.y);
  const auto print_tiles = [](const char* name, const TileList& tiles) {
    std::printf("%s (%zu):\n", name, tiles.size());
    for (const mainType& t : tiles) std::printf("  %s\n", TileText(t).c_str());
  };
  print_tiles("slot tiles", g_slotTiles);
  print_tiles("item tiles", g_itemTiles);
  print_tiles("base tiles", g_baseTiles);
  print_tiles("flavour tiles", g_flavourTiles);
  std::printf("dishes (%zu):\n", g_plates.size());
  for (const PlateRecord& p : g_plates) {
    if (p.kind == kAlertPlate) {
      std::printf("  alert dish at (%d, %d)\n", p.x, p.y);
    } else {
      std::printf("  dish at (%d, %d), mark class %d, %d progress pixels\n", p.x, p.y,
                  p.colourClass, p.markPixels);
    }
  }
}

}  // namespace

int RunInspectVerb(const Args& args) {
  InspectOptions options;
  if (!ParseOptions(args, &options)) {
    std::fprintf(stderr,
                 "usage: velmora-cli inspect IMAGE [--settings FILE] [--json] [--annotate OUT]\n");
    return 2;
  }
  std::string error;
  const Image picture = ReadPictureFile(options.image, &error);
  if (picture.empty()) {
    std::fprintf(stderr, "velmora-cli inspect: %s\n", error.c_str());
    return 2;
  }
  if (!options.settings.empty()) {
    // A named file that is not there would silently read as the defaults.
    if (!LoadNamedSettingsFile("inspect", options.settings, MissingFile::kRefused)) return 2;
  } else {
    LoadSettings();
  }

  SimDesktop desktop;
  const int width = std::max(picture.width(), kMinWindowWidth);
  const int height = std::max(picture.height(), kMinWindowHeight);
  desktop.SetScreenSize({std::max(width + 1, 1920), std::max(height + 1, 1080)});
  const WindowId window = desktop.AddWindow("Chromium", "velmora-cli inspect - " + options.image,
                                            {0, 0, width, height});
  desktop.SetContent(window, picture);
  desktop.Activate(window);

  ResetRecognitionState();
  GameScreen screen(desktop);
  const LocatedRead result = ReadUntilLocated(screen);

  if (!options.annotate.empty()) {
    const Image annotated = AnnotatedCopy(picture, screen, result.state);
    if (!WritePictureFile(annotated, options.annotate, &error)) {
      std::fprintf(stderr, "velmora-cli inspect: %s\n", error.c_str());
      return 2;
    }
  }

  if (options.json) {
    std::printf("%s\n",
                ReadResultJson(screen, result.located, result.state, result.stars).dump().c_str());
  } else {
    PrintSummary(options.image, picture, screen, result);
  }
  return result.located ? 0 : 1;
}

}  // namespace velmora::cli
