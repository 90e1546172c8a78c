// The fuzz targets run over their committed seeds and over every input that
// once broke them (fuzz_regressions/<target>/), as ordinary tests: a broken
// invariant aborts the test binary, a sanitizer build catches the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "targets.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct Target {
  const char* name;
  void (*run)(const uint8_t*, size_t);
};

const Target kTargets[] = {
    {"bmp", fuzz::RunBmpInput},
    {"profile", fuzz::RunProfileInput},
    {"read_screen", fuzz::RunReadScreenInput},
    {"decide", fuzz::RunDecideInput},
};

std::vector<fs::path> InputsOf(const std::string& target) {
  std::vector<fs::path> inputs;
  const fs::path root(VELMORA_SOURCE_DIR);
  const fs::path folders[] = {root / "fuzz" / "corpus" / target,
                              root / "tests" / "reliability" / "fuzz_regressions" / target};
  for (const fs::path& folder : folders) {
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().filename() != ".keep") {
        inputs.push_back(entry.path());
      }
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

TEST(FuzzInputs, EveryTargetSurvivesItsSeedsAndPastFindings) {
  for (const Target& target : kTargets) {
    const std::vector<fs::path> inputs = InputsOf(target.name);
    EXPECT_FALSE(inputs.empty()) << target.name << " has committed seeds";
    for (const fs::path& path : inputs) {
      SCOPED_TRACE(path.string());
      std::ifstream file(path, std::ios::binary);
      const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
      target.run(bytes.data(), bytes.size());
    }
  }
}

}  // namespace
}  // namespace velmora
