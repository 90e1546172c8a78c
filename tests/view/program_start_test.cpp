// What a window says at start about the desktop it was given, and where its
// settings come from.
#include "view/program_start.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/sim/sim_desktop.h"
#include "settings/settings_path.h"
#include "support/fault_injection_desktop.h"
#include "support/fresh_folder.h"

namespace velmora {
namespace {

// What ReportDesktopAtStart wrote, and its answer.
struct Said {
  bool goes_on;
  std::string text;
};

Said Report(Desktop* desktop, const std::string& error) {
  const std::string folder = testing::MakeFreshFolder("velmora-program-start");
  EXPECT_FALSE(folder.empty());
  const std::string path = folder + "/stderr.txt";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  EXPECT_NE(out, nullptr);
  if (out == nullptr) return {false, ""};
  const bool goes_on = ReportDesktopAtStart(desktop, error, out);
  std::fclose(out);
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return {goes_on, text};
}

TEST(ProgramStartTest, SaysOnceWhyThereIsNoDesktopOrNoSyntheticInput) {
  SimDesktop sim;
  testing::FaultInjectionDesktop refusing(&sim);
  refusing.SetInputRefused(true);
  struct Case {
    const char* name;
    Desktop* desktop;
    bool goes_on;
    std::string text;
  };
  const Case cases[] = {
      {"no desktop: the reason, and the program ends", nullptr, false,
       "velmora: cannot open display\n"},
      {"a desktop that takes input: nothing to say", &sim, true, ""},
      {"a desktop without synthetic input: said, and the window opens", &refusing, true,
       std::string("velmora: ") + kNoSyntheticInputMessage + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Said said = Report(c.desktop, "cannot open display");
    EXPECT_EQ(said.goes_on, c.goes_on);
    EXPECT_EQ(said.text, c.text);
  }
}

TEST(ProgramStartTest, TheSettingsVariableNamesTheFileWhenSet) {
  SetSettingsFilePathForProcess("");
  const std::string usual = SettingsFilePath();
  // Only named, never read or written here.
  const std::string named = "velmora-test-folder/named.ini";
  struct Case {
    const char* name;
    const char* value;
    std::string expected;
  };
  const Case cases[] = {
      {"unset", nullptr, usual},
      {"empty", "", usual},
      {"a file", named.c_str(), named},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSettingsFilePathForProcess("");
    ApplySettingsVariable(c.value);
    EXPECT_EQ(SettingsFilePath(), c.expected);
  }
  SetSettingsFilePathForProcess("");
}

}  // namespace
}  // namespace velmora
