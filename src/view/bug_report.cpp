#include "view/bug_report.h"

#include "view/build_settings.h"
#include "view/diagnostic_bundle.h"

namespace velmora {

std::string BugReportIntro() {
  return std::string(
             "Velmora sends nothing by itself. Describe what went wrong, save a report folder, "
             "and attach its files to your message to ") +
         build::kSupportEmail + " (" + build::kSupportUrl + ").";
}

BugReportSaved SaveBugReport(const std::string& parent_folder, const GameScreen* screen,
                             const std::string& description) {
  const DiagnosticBundleResult bundle = WriteDiagnosticBundle(parent_folder, screen, description);
  BugReportSaved saved;
  if (bundle.folder.empty()) {
    saved.message = "The report could not be saved in " + parent_folder + ".";
    return saved;
  }
  saved.folder = bundle.folder;
  if (bundle.ok()) {
    saved.message = "Report saved in " + bundle.folder + ".";
    return saved;
  }
  std::string failed;
  for (const std::string& name : bundle.failed) {
    if (!failed.empty()) failed += ", ";
    failed += name;
  }
  saved.message = "Report saved in " + bundle.folder + ", without " + failed + ".";
  return saved;
}

}  // namespace velmora
