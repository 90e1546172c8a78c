#include "ui/companion.h"

#include <QUrl>
#include <filesystem>
#include <system_error>

#include "ui/bug_report_dialog.h"
#include "ui/build_settings.h"
#include "ui/page_opener.h"
#include "util/program_folder.h"

namespace velmora {

std::vector<std::string> ShippedFileCandidates(const std::string& relative,
                                               const std::string& program_folder) {
  std::vector<std::string> candidates;
  if (!program_folder.empty()) {
    candidates.push_back(program_folder + "/" + relative);
    candidates.push_back(program_folder + "/../share/velmora/" + relative);
  }
  const std::string source = build::kSourceDir;
  if (!source.empty()) candidates.push_back(source + "/" + relative);
  return candidates;
}

std::string FindShippedFile(const std::string& relative) {
  for (const std::string& candidate : ShippedFileCandidates(relative, ProgramFolder())) {
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) {
      const std::filesystem::path tidy = std::filesystem::weakly_canonical(candidate, error);
      return error ? candidate : tidy.string();
    }
  }
  return std::string();
}

std::string ManualPath() {
  return FindShippedFile("docs/manual.md");
}

std::string GamePageAddress() {
  const std::string configured = build::kGamePageUrl;
  if (!configured.empty()) return configured;
  const std::string practice = FindShippedFile("practice/index.html");
  if (practice.empty()) return std::string();
  return QUrl::fromLocalFile(QString::fromStdString(practice)).toString().toStdString();
}

void HelpFile() {
  OpenLocalFile(ManualPath());
}

void Forum() {
  OpenAddress(build::kWebsiteUrl);
}

void RequestAFeature() {
  OpenAddress(build::kFeatureRequestUrl);
}

void OpenGamePage() {
  OpenAddress(GamePageAddress());
}

void BugReport(const GameScreen* screen, QWidget* parent) {
  CBugReportDlg dialog(screen, parent);
  dialog.exec();
}

}  // namespace velmora
