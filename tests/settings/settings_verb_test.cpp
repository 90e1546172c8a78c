#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "settings/temp_folder.h"

namespace velmora::cli {
int RunSettingsVerb(const std::vector<std::string>& args);
}

namespace velmora {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

struct VerbRun {
  int code;
  std::string out;
  std::string err;
};

VerbRun RunVerb(const std::vector<std::string>& args) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int code = cli::RunSettingsVerb(args);
  VerbRun run{code, ::testing::internal::GetCapturedStdout(),
              ::testing::internal::GetCapturedStderr()};
  g_settings = Settings();
  return run;
}

TEST(SettingsVerbTest, PrintsTheLoadedSettingsOfTheGivenFile) {
  TempFolder folder;
  const std::string file = folder.File("Tarnwick.ini");
  WriteBytes(file,
             "[SPEED]\nPlaySpeed:=11\n[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=2\n"
             "[SOUND]\nSoundFile:=bad \xFF name.wav\n");
  const VerbRun run = RunVerb({"--file", file});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["path"], file);
  EXPECT_EQ(json["PlaySpeed"], 5);
  EXPECT_EQ(json["AlwaysHint"], true);
  EXPECT_EQ(json["MinimizeToTray"], false);
  EXPECT_EQ(json["AlwaysOnTop"], true);
  EXPECT_EQ(json["AlwaysPlayAgain"], true);
  EXPECT_EQ(json["PlayTime"], 2);
  EXPECT_EQ(json["PlaySoundOnStart"], false);
  EXPECT_EQ(json["SoundFile"], "bad \xEF\xBF\xBD name.wav");  // shown as U+FFFD
  EXPECT_EQ(json["ReplayLevels"], 0);
  EXPECT_EQ(json.size(), 10u);
}

TEST(SettingsVerbTest, BadArgumentsExitTwoWithUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {"--file"}, {"--file", ""}, {"extra"}, {"--file", "a", "--file", "b"}, {"--fil", "a"}};
  for (const auto& args : cases) {
    const VerbRun run = RunVerb(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("usage: velmora-cli settings [--file FILE]"), std::string::npos);
  }
}

// A file the user named that cannot serve is refused, not read as defaults.
struct RefusedFileCase {
  const char* name;
  void (*make)(const std::string& path);
  const char* message;
};

const RefusedFileCase kRefusedFiles[] = {
    {"folder", [](const std::string& p) { ASSERT_TRUE(std::filesystem::create_directory(p)); },
     "not a regular file"},
#ifndef _WIN32  // symbolic links are POSIX's
    {"link_loop", [](const std::string& p) { ASSERT_EQ(::symlink(p.c_str(), p.c_str()), 0); },
     "cannot be read"},
#endif
};

class SettingsVerbRefusalTest : public ::testing::TestWithParam<RefusedFileCase> {};

TEST_P(SettingsVerbRefusalTest, ExitsTwoNamingTheFile) {
  TempFolder folder;
  const std::string path = folder.File("Tarnwick.ini");
  GetParam().make(path);
  const VerbRun run = RunVerb({"--file", path});
  EXPECT_EQ(run.code, 2);
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_NE(run.err.find("'" + path + "'"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(SettingsVerb, SettingsVerbRefusalTest, ::testing::ValuesIn(kRefusedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsVerbTest, AMissingFileShowsTheDefaultsTheAssistantWouldUse) {
  TempFolder folder;
  const VerbRun run = RunVerb({"--file", folder.File("none.ini")});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["PlaySpeed"], 5);
  EXPECT_EQ(json["SoundFile"], "Tarnwick.wav");
}

}  // namespace
}  // namespace velmora
