#include "platform/x11/drawing_scale.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

namespace velmora::x11 {
namespace {

constexpr std::string_view kForceScaleSwitch = "--force-device-scale-factor=";
constexpr std::string_view kGdkScale = "GDK_SCALE=";
constexpr int kBaseDpi = 96;
// Scales beyond this are not a screen's; a value out of range is ignored as
// the browser ignores it.
constexpr double kLargestScale = 16.0;

// The value after `prefix` of the last NUL-terminated entry that starts with
// it (a later switch overrides an earlier one); empty when there is none.
std::string_view LastValue(std::string_view entries, std::string_view prefix) {
  std::string_view value;
  while (!entries.empty()) {
    const size_t end = entries.find('\0');
    const std::string_view entry = entries.substr(0, end);
    if (entry.substr(0, prefix.size()) == prefix) value = entry.substr(prefix.size());
    if (end == std::string_view::npos) break;
    entries.remove_prefix(end + 1);
  }
  return value;
}

// A positive number written out in full, or 0.
double ParsePositive(std::string_view text) {
  if (text.empty()) return 0;
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !(value > 0) || value > kLargestScale) return 0;
  return value;
}

bool ReadWhole(const std::string& path, std::string* out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  out->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

double DrawingScaleFrom(const DrawingScaleSources& sources) {
  const double forced = ParsePositive(LastValue(sources.command_line, kForceScaleSwitch));
  if (forced > 0) return forced;
  // GDK_SCALE takes whole numbers only.
  double gdk_scale = ParsePositive(LastValue(sources.environment, kGdkScale));
  if (gdk_scale != std::floor(gdk_scale) || gdk_scale < 1) gdk_scale = 1;
  // The browser keeps its text scale in 64ths: 110 dpi draws at 73/64.
  const double dpi_scale =
      sources.xft_dpi > 0 ? std::round(64.0 * sources.xft_dpi / kBaseDpi) / 64.0 : 1.0;
  return gdk_scale * dpi_scale;
}

bool ReadProcessSources(pid_t pid, DrawingScaleSources* sources) {
  if (pid <= 0) return false;
  const std::string folder = "/proc/" + std::to_string(pid) + "/";
  const bool arguments = ReadWhole(folder + "cmdline", &sources->command_line);
  const bool environment = ReadWhole(folder + "environ", &sources->environment);
  return arguments || environment;
}

}  // namespace velmora::x11
