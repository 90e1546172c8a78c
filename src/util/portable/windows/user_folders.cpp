#include "util/portable/user_folders.h"

#include "util/portable/environment.h"
#include "util/utf8_path.h"

namespace velmora::portable {
namespace {

// %APPDATA%\Velmora: the roaming per-user folder. A relative value would
// depend on the current folder and is ignored, as XDG's are on Linux.
std::string AppDataFolder() {
  const std::filesystem::path app_data =
      PathFromUtf8(EnvironmentVariable("APPDATA").value_or(std::string()));
  if (app_data.empty() || !app_data.is_absolute()) return std::string();
  return Utf8FromPath(app_data / L"Velmora");
}

}  // namespace

std::string UserConfigFolder() {
  return AppDataFolder();
}

std::string UserDataFolder() {
  return AppDataFolder();
}

}  // namespace velmora::portable
