#include "settings/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "settings/config.h"
#include "settings/settings_path.h"
#include "settings/temp_folder.h"

namespace velmora {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

const char kDefaultFile[] =
    "[SPEED]\n"
    "PlaySpeed:=5\n"
    "[GENERAL]\n"
    "AlwaysHint:=1\n"
    "MinimizeToTray:=0\n"
    "AlwaysOnTop:=1\n"
    "[AUTO-PLAY]\n"
    "AlwaysPlayAgain:=1\n"
    "PlayTime:=6\n"
    "[SOUND]\n"
    "PlaySoundOnStart2:=0\n"
    "SoundFile:=Tarnwick.wav\n"
    "[GAME]\n"
    "replaylevels=0\n";

Settings ReadFrom(const std::string& path) {
  return ReadSettings(CConfig(path));
}

TEST(SettingsTest, NoFileGivesTheDefaults) {
  TempFolder folder;
  const Settings s = ReadFrom(folder.File("Tarnwick.ini"));
  EXPECT_EQ(s.PlaySpeed, 5);
  EXPECT_TRUE(s.AlwaysHint);
  EXPECT_FALSE(s.MinimizeToTray);
  EXPECT_TRUE(s.AlwaysOnTop);
  EXPECT_TRUE(s.AlwaysPlayAgain);
  EXPECT_EQ(s.PlayTime, 6);
  EXPECT_FALSE(s.PlaySoundOnStart);
  EXPECT_EQ(s.SoundFile, "Tarnwick.wav");
  EXPECT_EQ(s.ReplayLevels, 0);
  EXPECT_EQ(s, Settings());
  EXPECT_TRUE(folder.Entries().empty());  // reading never creates the file
}

TEST(SettingsTest, LoadRulesAndOddValues) {
  struct Case {
    const char* name;
    std::string file;
    Settings expected;
  };
  auto with = [](auto change) {
    Settings s;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"speed below range", "[SPEED]\nPlaySpeed:=4\n", Settings()},
      {"speed above range", "[SPEED]\nPlaySpeed:=11\n", Settings()},
      {"slowest speed kept", "[SPEED]\nPlaySpeed:=10\n",
       with([](Settings& s) { s.PlaySpeed = 10; })},
      {"negative speed", "[SPEED]\nPlaySpeed:=-7\n", Settings()},
      {"play-time limit forces play again", "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=3\n",
       with([](Settings& s) { s.PlayTime = 3; })},
      {"no limit keeps play again off", "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=6\n",
       with([](Settings& s) { s.AlwaysPlayAgain = false; })},
      {"out-of-range play time kept", "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=9\n",
       with([](Settings& s) {
         s.AlwaysPlayAgain = false;
         s.PlayTime = 9;
       })},
      {"negative play time is a limit", "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=-1\n",
       with([](Settings& s) { s.PlayTime = -1; })},
      {"any non-zero flag is true", "[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=7\n",
       with([](Settings& s) {
         s.AlwaysHint = false;
         s.MinimizeToTray = true;
       })},
      {"hint 7 is true", "[GENERAL]\nAlwaysHint:=7\n", Settings()},
      {"key without its colon is ignored", "[SPEED]\nPlaySpeed=7\n[GENERAL]\nAlwaysOnTop=0\n",
       Settings()},
      {"odd letter case", "[speed]\nPLAYSPEED:=8\n[Game]\nReplayLevels=2\n", with([](Settings& s) {
         s.PlaySpeed = 8;
         s.ReplayLevels = 2;
       })},
      {"replay mode out of range kept", "[GAME]\nreplaylevels=5\n",
       with([](Settings& s) { s.ReplayLevels = 5; })},
      {"old sound key is not the current one", "[SOUND]\nPlaySoundOnStart:=1\n", Settings()},
      {"sound settings", "[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:= sounds\\ding.wav \n",
       with([](Settings& s) {
         s.PlaySoundOnStart = true;
         s.SoundFile = "sounds\\ding.wav";
       })},
      {"empty sound file stays empty", "[SOUND]\nSoundFile:=\n",
       with([](Settings& s) { s.SoundFile = ""; })},
      {"non-number speed reads 0, then 5", "[SPEED]\nPlaySpeed:=fast\n", Settings()},
      {"speed with trailing text", "[SPEED]\nPlaySpeed:=7 (slowish)\n",
       with([](Settings& s) { s.PlaySpeed = 7; })},
  };
  TempFolder folder;
  const std::string file = folder.File("Tarnwick.ini");
  for (const Case& c : cases) {
    WriteBytes(file, c.file);
    const Settings s = ReadFrom(file);
    EXPECT_EQ(s, c.expected) << c.name;
  }
}

TEST(SettingsTest, LoadSettingsFillsTheProcessWideRecord) {
  TempFolder folder;
  const std::string file = folder.File("Tarnwick.ini");
  WriteBytes(file, "[SPEED]\nPlaySpeed:=9\n");
  g_settings = Settings();
  LoadSettings(file);
  EXPECT_EQ(g_settings.PlaySpeed, 9);

  SetSettingsFilePathForProcess(file);
  WriteBytes(file, "[SPEED]\nPlaySpeed:=6\n");
  LoadSettings();
  EXPECT_EQ(g_settings.PlaySpeed, 6);
  EXPECT_EQ(SettingsFilePath(), file);
  SetSettingsFilePathForProcess("");
  g_settings = Settings();
}

TEST(SettingsTest, NewFileWithDefaultsHoldsExactlyTheFourteenLines) {
  TempFolder folder;
  const std::string file = folder.File("Tarnwick.ini");
  ASSERT_TRUE(SaveSettings(Settings(), file));
  EXPECT_EQ(ReadBytes(file), kDefaultFile);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Tarnwick.ini"});
  // Saving again changes nothing.
  ASSERT_TRUE(SaveSettings(Settings(), file));
  EXPECT_EQ(ReadBytes(file), kDefaultFile);
}

TEST(SettingsTest, SaveThenLoadGivesTheSameSettings) {
  TempFolder folder;
  const std::string file = folder.File("Tarnwick.ini");
  Settings s;
  s.PlaySpeed = 8;
  s.AlwaysHint = false;
  s.MinimizeToTray = true;
  s.AlwaysOnTop = false;
  s.AlwaysPlayAgain = false;
  s.PlayTime = 6;
  s.PlaySoundOnStart = true;
  s.SoundFile = "/home/user/My Sounds/ding é.wav";
  s.ReplayLevels = 2;
  ASSERT_TRUE(SaveSettings(s, file));
  EXPECT_EQ(ReadFrom(file), s);
}

TEST(SettingsTest, SaveKeepsEveryOtherLineOfAnEditedFile) {
  const std::string before =
      "; my notes\r\n"
      "[Window]\r\n"
      "Left=10\r\n"
      "\r\n"
      "[speed]\r\n"
      "playspeed:=9\r\n"
      "Turbo=yes\r\n"
      "[General]\r\n"
      "AlwaysHint:=0\r\n"
      "; keep me\r\n"
      "[SOUND]\r\n"
      "SoundFile:=old.wav\r\n"
      "Volume=3";
  const std::string after =
      "; my notes\r\n"
      "[Window]\r\n"
      "Left=10\r\n"
      "\r\n"
      "[speed]\r\n"
      "playspeed:=6\r\n"
      "Turbo=yes\r\n"
      "[General]\r\n"
      "AlwaysHint:=1\r\n"
      "MinimizeToTray:=0\r\n"
      "AlwaysOnTop:=1\r\n"
      "; keep me\r\n"
      "[SOUND]\r\n"
      "SoundFile:=Tarnwick.wav\r\n"
      "Volume=3\r\n"
      "PlaySoundOnStart2:=0\r\n"
      "[AUTO-PLAY]\r\n"
      "AlwaysPlayAgain:=1\r\n"
      "PlayTime:=6\r\n"
      "[GAME]\r\n"
      "replaylevels=0\r\n";
  TempFolder folder;
  const std::string file = folder.File("Tarnwick.ini");
  WriteBytes(file, before);
  Settings s;
  s.PlaySpeed = 6;
  ASSERT_TRUE(SaveSettings(s, file));
  EXPECT_EQ(ReadBytes(file), after);
}

TEST(SettingsTest, UnwritableFileFailsQuietlyAndKeepsTheOldValues) {
  TempFolder folder;
  const std::string regular = folder.File("plain");
  WriteBytes(regular, "x");
  const std::string file = regular + "/Tarnwick.ini";
  Settings s;
  s.PlaySpeed = 9;
  EXPECT_FALSE(SaveSettings(s, file));
  LoadSettings(file);
  EXPECT_EQ(g_settings, Settings());
  g_settings = Settings();
}

TEST(SettingsTest, SoundFileWithALineBreakIsNotWrittenButTheRestIs) {
  TempFolder folder;
  const std::string file = folder.File("Tarnwick.ini");
  Settings s;
  s.PlaySpeed = 7;
  s.SoundFile = "evil\n[GAME]\nreplaylevels=2";
  EXPECT_FALSE(SaveSettings(s, file));
  const Settings loaded = ReadFrom(file);
  EXPECT_EQ(loaded.PlaySpeed, 7);
  EXPECT_EQ(loaded.SoundFile, "Tarnwick.wav");
  EXPECT_EQ(loaded.ReplayLevels, 0);
}

// What LoadSettings found, for each kind of thing at the path. Whatever it
// was, anything but a readable file loads the defaults.
struct FoundCase {
  const char* name;
  void (*make)(const std::string& path);
  SettingsFileState expected;
};

const FoundCase kFoundCases[] = {
    {"regular_file", [](const std::string& p) { WriteBytes(p, "[SPEED]\nPlaySpeed:=9\n"); },
     SettingsFileState::kRead},
    {"nothing", [](const std::string&) {}, SettingsFileState::kMissing},
    {"folder", [](const std::string& p) { ASSERT_TRUE(std::filesystem::create_directory(p)); },
     SettingsFileState::kNotRegular},
#ifndef _WIN32  // pipes and symbolic links in the file system are POSIX's
    {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     SettingsFileState::kNotRegular},
    // A link to itself cannot be opened, whoever asks: even root.
    {"link_loop", [](const std::string& p) { ASSERT_EQ(::symlink(p.c_str(), p.c_str()), 0); },
     SettingsFileState::kUnreadable},
#endif
};

class LoadSettingsFoundTest : public ::testing::TestWithParam<FoundCase> {
 protected:
  void TearDown() override { g_settings = Settings(); }
};

TEST_P(LoadSettingsFoundTest, SaysWhatItFound) {
  TempFolder folder;
  const std::string path = folder.File("Tarnwick.ini");
  GetParam().make(path);
  g_settings.PlaySpeed = 7;
  EXPECT_EQ(LoadSettings(path), GetParam().expected);
  EXPECT_EQ(g_settings.PlaySpeed, GetParam().expected == SettingsFileState::kRead ? 9 : 5);
}

INSTANTIATE_TEST_SUITE_P(Settings, LoadSettingsFoundTest, ::testing::ValuesIn(kFoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A save that fails says why, in words a person can act on, and names the
// cause the system gave.
struct SaveFailureCase {
  const char* name;
  std::string (*make)(const TempFolder& folder);  // the settings file's path
  const char* reason;
};

const SaveFailureCase kSaveFailures[] = {
    {"folder_is_a_file",
     [](const TempFolder& f) {
       WriteBytes(f.File("plain"), "x");
       return f.File("plain") + "/Tarnwick.ini";
     },
#ifdef _WIN32  // the system's words differ between Windows and Wine
     "plain: "},
#else
     "/plain: Not a directory"},
#endif
    {"file_is_a_folder",
     [](const TempFolder& f) {
       std::filesystem::create_directory(f.File("Tarnwick.ini"));
       return f.File("Tarnwick.ini");
     },
     "it is not a regular file"},
    {"file_too_long",
     [](const TempFolder& f) {
       WriteBytes(f.File("Tarnwick.ini"), std::string(2 * 1024 * 1024, '\n'));
       return f.File("Tarnwick.ini");
     },
     "too long"},
};

class SaveFailureTest : public ::testing::TestWithParam<SaveFailureCase> {};

TEST_P(SaveFailureTest, SaysWhyTheFileWasNotWritten) {
  TempFolder folder;
  const std::string path = GetParam().make(folder);
  CConfig config(path);
  std::string why;
  EXPECT_FALSE(SaveSettings(Settings(), config, &why));
  EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Settings, SaveFailureTest, ::testing::ValuesIn(kSaveFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsTest, ASaveThatWorksLeavesTheReasonAlone) {
  TempFolder folder;
  CConfig config(folder.File("Tarnwick.ini"));
  std::string why = "untouched";
  EXPECT_TRUE(SaveSettings(Settings(), config, &why));
  EXPECT_EQ(why, "untouched");
  EXPECT_EQ(ReadBytes(folder.File("Tarnwick.ini")), kDefaultFile);
}

}  // namespace
}  // namespace velmora
