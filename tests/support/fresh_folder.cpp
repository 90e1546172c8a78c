#include "support/fresh_folder.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "util/utf8_path.h"

namespace velmora::testing {

std::string MakeFreshFolder(const std::string& prefix) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return std::string();
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate =
        base / PathFromUtf8(prefix + "-" + std::to_string(random() % 1'000'000'000));
    // create_directory says false for a folder that was there already: only
    // a folder made by this call is ours.
    if (std::filesystem::create_directory(candidate, ec)) return Utf8FromPath(candidate);
    if (ec && ec != std::errc::file_exists) return std::string();
  }
  return std::string();
}

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value)
    : name_(name), old_(GetEnv(name)) {
  SetEnv(name, value);
}

ScopedEnv::~ScopedEnv() {
  SetEnv(name_, old_);
}

}  // namespace velmora::testing
