#include "view/diagnostic_bundle.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "game/annotate.h"
#include "game/game_screen.h"
#include "game/object_lists_json.h"
#include "game/objects.h"
#include "game/recognition_state.h"
#include "imaging/bitmap_ops.h"
#include "imaging/png_file.h"
#include "settings/file_io.h"
#include "settings/settings_path.h"
#include "util/portable/local_time.h"
#include "util/utf8_path.h"
#include "view/build_settings.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Json = ObjectJson;

std::string LocalTime(const char* format) {
  const std::time_t now = std::time(nullptr);
  const std::tm local = portable::LocalTime(now);
  char text[64];
  if (std::strftime(text, sizeof text, format, &local) == 0) return std::string();
  return text;
}

// A folder that did not exist before; empty when none can be made.
std::string MakeFreshFolder(const std::string& parent) {
  std::error_code error;
  // The path is UTF-8; on Windows a plain std::string path is read in the
  // system's code page, and a folder whose name has a letter outside it could
  // never hold a report.
  const fs::path parent_path = PathFromUtf8(parent);
  if (parent.empty() || !fs::is_directory(parent_path, error)) return std::string();
  const std::string base = "velmora-report-" + LocalTime("%Y%m%d-%H%M%S");
  for (int n = 1; n < 1000; ++n) {
    const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    const fs::path folder = parent_path / name;
    // create_directory answers false without an error when the name exists.
    if (fs::create_directory(folder, error)) return Utf8FromPath(folder);
    if (error) return std::string();
  }
  return std::string();
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return !out.fail();
}

// The settings file as the bundle takes it, and what the report says of it.
struct SettingsCopy {
  bool copy = false;
  std::string bytes;
  std::string note;  // after the path in the report, e.g. " (copied)"
};

SettingsCopy TakeSettingsFile(const std::string& path) {
  SettingsCopy taken;
  // Only a regular file is read (through a link, as the settings reader
  // does): reading a device or a pipe can block or act on the device.
  const FileRead read = ReadFileLimited(path, kSettingsFileSizeLimit);
  switch (read.state) {
    case FileRead::State::kMissing:
      taken.note = " (not present: the defaults are in use)";
      return taken;
    case FileRead::State::kNotRegular:
      taken.note = " (not copied: not a regular file)";
      return taken;
    case FileRead::State::kUnreadable:
      taken.note = " (not copied: it cannot be read)";
      return taken;
    case FileRead::State::kRead:
      break;
  }
  // A larger file is left out rather than cut: the reader takes only the
  // complete lines of its first MiB, and a cut copy under the file's own
  // name would pass for the whole file. The note tells the one fact that
  // matters, and the bundle stays small enough to attach.
  static_assert(kSettingsFileSizeLimit == 1024 * 1024, "the note names the limit");
  if (!read.complete) {
    taken.note = " (not copied: larger than 1 MiB)";
    return taken;
  }
  taken.copy = true;
  taken.bytes = read.bytes;
  taken.note = " (copied)";
  return taken;
}

std::string ReportText(const GameScreen* screen, const std::string& settings_file,
                       const std::string& settings_note) {
  const Point origin = screen != nullptr ? screen->GetOrigin() : Point{0, 0};
  char line[128];
  std::string text = "Velmora bug report\n";
  text += "Version: " + std::string(build::kVersion) + "\n";
  text += "Created: " + LocalTime("%Y-%m-%d %H:%M:%S") + "\n";
  text += "Last state: " + (g_readerState.empty() ? std::string("(none)") : g_readerState) + "\n";
  std::snprintf(line, sizeof line, "Screen kind: %d\n", g_screenKind);
  text += line;
  std::snprintf(line, sizeof line, "Origin: %d,%d\n", origin.x, origin.y);
  text += line;
  text += std::string("Game area located: ") + (g_areaFound ? "yes" : "no") + "\n";
  if (screen != nullptr && screen->hwnd != kNoWindow) {
    std::snprintf(line, sizeof line, "Game window: 0x%llx\n",
                  static_cast<unsigned long long>(screen->hwnd));
    text += line;
  } else {
    text += "Game window: none\n";
  }
  text += "Settings file: " + settings_file + settings_note + "\n";
  if (g_windowSnapshot.empty()) {
    text += "Snapshot: none\n";
  } else {
    std::snprintf(line, sizeof line, "Snapshot: %d x %d\n", g_windowSnapshot.width(),
                  g_windowSnapshot.height());
    text += line;
  }
  return text;
}

}  // namespace

Json LastReadJson(const GameScreen* screen) {
  Json regions = Json::array();
  if (screen != nullptr) {
    for (const Rect& rect : screen->regions) {
      regions.push_back(Json::array({rect.left, rect.top, rect.right, rect.bottom}));
    }
  } else {
    for (int i = 0; i < kRegionCount; ++i) regions.push_back(Json::array({0, 0, 0, 0}));
  }
  const Point origin = screen != nullptr ? screen->GetOrigin() : Point{0, 0};
  Json out{
      {"located", g_areaFound}, {"screenKind", g_screenKind}, {"origin", PointJson(origin)},
      {"state", g_readerState}, {"regions", regions},         {"stars", nullptr},
      {"levelWon", g_levelWon},
  };
  AddObjectListsJson(out);
  return out;
}

DiagnosticBundleResult WriteDiagnosticBundle(const std::string& parent_folder,
                                             const GameScreen* screen,
                                             const std::string& description) {
  DiagnosticBundleResult result;
  result.folder = MakeFreshFolder(parent_folder);
  if (result.folder.empty()) return result;
  const fs::path folder = PathFromUtf8(result.folder);
  const auto note = [&result](const std::string& name, bool ok) {
    (ok ? result.written : result.failed).push_back(name);
  };

  const std::string settings_file = SettingsFilePath();
  const SettingsCopy settings = TakeSettingsFile(settings_file);

  note(kBundleReportName,
       WriteText(folder / kBundleReportName, ReportText(screen, settings_file, settings.note)));
  if (settings.copy) {
    const std::string name = Utf8FromPath(PathFromUtf8(settings_file).filename());
    note(name, WriteText(folder / name, settings.bytes));
  }
  note(kBundleRecognitionName,
       WriteText(folder / kBundleRecognitionName, LastReadJson(screen).dump(2) + "\n"));
  if (!g_windowSnapshot.empty()) {
    note(kBundleSnapshotName,
         WritePngFile(g_windowSnapshot, Utf8FromPath(folder / kBundleSnapshotName)));
    const Image annotated = screen != nullptr
                                ? AnnotatedCopy(g_windowSnapshot, *screen, g_readerState)
                                : g_windowSnapshot;
    note(kBundleAnnotatedName,
         WritePngFile(annotated, Utf8FromPath(folder / kBundleAnnotatedName)));
  }
  if (!description.empty()) {
    note(kBundleDescriptionName, WriteText(folder / kBundleDescriptionName, description + "\n"));
  }
  return result;
}

}  // namespace velmora
