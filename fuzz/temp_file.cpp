#include "temp_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "check.h"

namespace velmora::fuzz {
namespace {

std::string& ScratchPath() {
  static std::string path = [] {
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
                          "/velmora-fuzz-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    VELMORA_FUZZ_CHECK(fd >= 0);
    close(fd);
    std::atexit([] { std::remove(ScratchPath().c_str()); });
    return std::string(name.data());
  }();
  return path;
}

}  // namespace

const std::string& WriteScratchFile(const uint8_t* data, size_t size) {
  const std::string& path = ScratchPath();
  FILE* file = std::fopen(path.c_str(), "wb");
  VELMORA_FUZZ_CHECK(file != nullptr);
  if (size > 0) VELMORA_FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
  VELMORA_FUZZ_CHECK(std::fclose(file) == 0);
  return path;
}

}  // namespace velmora::fuzz
