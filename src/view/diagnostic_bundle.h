// The diagnostic bundle of a bug report: what the assistant last saw, written
// into a new folder for the user to attach to a report by hand. Nothing is
// sent anywhere.
//
// Ownership: the written files are the user's; nothing is kept.
// Thread-safety: reads the recognition state and the settings, so
// user-interface thread only.
// Failure behaviour: never throws; a file that cannot be written is left out
// and named in the result, and the rest is still written.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace velmora {

class GameScreen;

// The names of the files of a bundle.
inline constexpr const char* kBundleReportName = "report.txt";
inline constexpr const char* kBundleRecognitionName = "recognition.json";
inline constexpr const char* kBundleSnapshotName = "snapshot.png";
inline constexpr const char* kBundleAnnotatedName = "snapshot-annotated.png";
inline constexpr const char* kBundleDescriptionName = "description.txt";

struct DiagnosticBundleResult {
  // The folder made for this bundle; empty when none could be made.
  std::string folder;
  std::vector<std::string> written;  // file names, in the order written
  std::vector<std::string> failed;   // file names that could not be written
  bool ok() const { return !folder.empty() && failed.empty(); }
};

// The last read as JSON, with the keys of `velmora-cli inspect --json`:
// located, screenKind, origin, state (the reader's last answer), regions,
// stars (null: counting them would read the screen again), levelWon and the
// eight detected-object lists. `screen` may be null: origin (0, 0) and
// regions all zero.
nlohmann::ordered_json LastReadJson(const GameScreen* screen);

// Makes a new folder "velmora-report-YYYYMMDD-HHMMSS" (with "-2", "-3"...
// when that name is taken) inside `parent_folder`, so nothing of the user's
// is ever overwritten, and writes into it:
// - report.txt: program version, time, the reader's last state string, the
//   screen kind, the game-area origin, the game window, the settings file;
// - a copy of the settings file under its own name, when it is a regular
//   file of at most kSettingsFileSizeLimit (1 MiB) bytes; otherwise
//   report.txt says why it is not there;
// - recognition.json: LastReadJson;
// - snapshot.png and snapshot-annotated.png: the last window snapshot and a
//   copy with what was recognised drawn on it, when there is a snapshot;
// - description.txt: `description`, when it is not empty.
DiagnosticBundleResult WriteDiagnosticBundle(const std::string& parent_folder,
                                             const GameScreen* screen,
                                             const std::string& description);

}  // namespace velmora
