#include "view/companion_pages.h"

#include "util/data_dirs.h"
#include "view/build_settings.h"

namespace velmora {

std::string ManualPath() {
  return FindShippedFile(kManualFile);
}

CompanionPage InstructionsPage() {
  return CompanionPage{true, ManualPath()};
}

CompanionPage WebsitePage() {
  return CompanionPage{false, build::kWebsiteUrl};
}

CompanionPage FeatureRequestPage() {
  return CompanionPage{false, build::kFeatureRequestUrl};
}

CompanionPage GamePage() {
  const std::string configured = build::kGamePageUrl;
  if (!configured.empty()) return CompanionPage{false, configured};
  return CompanionPage{true, FindShippedFile(kPracticeGameFile)};
}

}  // namespace velmora
