#include "view/program_start.h"

#include "platform/desktop.h"
#include "settings/settings_path.h"

namespace velmora {

std::string DisplayLostMessage(const std::string& display) {
  return "velmora: lost the connection to the X display \"" + display + "\"; ending.";
}

bool ReportDesktopAtStart(Desktop* desktop, const std::string& error, std::FILE* out) {
  if (desktop == nullptr) {
    std::fprintf(out, "velmora: %s\n", error.c_str());
    return false;
  }
  // The window still shows hints; the user learns once why nothing clicks.
  if (!desktop->InputAvailable()) std::fprintf(out, "velmora: %s\n", kNoSyntheticInputMessage);
  return true;
}

void ApplySettingsVariable(const char* value) {
  if (value != nullptr && *value != '\0') SetSettingsFilePathForProcess(value);
}

}  // namespace velmora
