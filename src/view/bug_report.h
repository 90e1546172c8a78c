// The "Send Bug Report" dialog's texts and what its save does, free of any
// toolkit: the bundle (view/diagnostic_bundle.h) written into a new folder
// inside the one the user chose, and the line that tells how it went.
//
// Thread-safety: user-interface thread only (the bundle reads the
// recognition state).
// Failure behaviour: as WriteDiagnosticBundle; the message names the folder
// that could not be made or the files that could not be written.
#pragma once

#include <string>

namespace velmora {

class GameScreen;

inline constexpr const char* kBugReportTitle = "Send Bug Report";
inline constexpr const char* kBugReportQuestion = "What happened?";
inline constexpr const char* kBugReportContents =
    "The report folder holds the settings file, the program version, what the assistant last "
    "read from the game, and the last picture of the game window with what it recognised drawn "
    "on a copy.";
inline constexpr const char* kBugReportSaveButton = "Save report...";
inline constexpr const char* kBugReportFolderCaption = "Choose a folder for the report";

// The dialog's first paragraph, with the support address and page.
std::string BugReportIntro();

struct BugReportSaved {
  // The bundle's folder; empty when none could be made.
  std::string folder;
  // "Report saved in <folder>.", "Report saved in <folder>, without <files>."
  // or "The report could not be saved in <parent>."
  std::string message;
};

// Writes the bundle with `description` into a new folder inside
// `parent_folder`.
BugReportSaved SaveBugReport(const std::string& parent_folder, const GameScreen* screen,
                             const std::string& description);

}  // namespace velmora
