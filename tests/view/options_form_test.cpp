#include "view/options_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine_state.h"
#include "settings/settings_path.h"
#include "support/fresh_folder.h"

namespace velmora {
namespace {

TEST(OptionsFormTest, StartsFromTheSettings) {
  struct Case {
    const char* name;
    int play_speed, play_time, replay;
    int speed, shown_play_time, shown_replay;
  };
  const Case cases[] = {
      {"values in range show as they are", 7, 2, 1, 7, 2, 1},
      {"never stop and replay always", 10, 6, 2, 10, 6, 2},
      {"a speed above the slowest shows as the fastest", 11, 6, 0, 5, 6, 0},
      {"a speed below one shows as the fastest", 0, 6, 0, 5, 6, 0},
      {"a list value out of range selects nothing", 5, 7, 3, 5, -1, -1},
      {"a negative list value selects nothing", 5, -1, -2, 5, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    settings.PlaySpeed = c.play_speed;
    settings.PlayTime = c.play_time;
    settings.ReplayLevels = c.replay;
    settings.AlwaysHint = false;
    settings.PlaySoundOnStart = true;
    settings.SoundFile = "bell.wav";
    const OptionsForm form = OptionsForm::From(settings);
    EXPECT_EQ(form.speed, c.speed);
    EXPECT_EQ(form.play_time, c.shown_play_time);
    EXPECT_EQ(form.replay, c.shown_replay);
    EXPECT_FALSE(form.always_hint);
    EXPECT_TRUE(form.SoundControlsEnabled());
    EXPECT_EQ(form.sound_file, "bell.wav");
  }
}

TEST(OptionsFormTest, PlayAgainAndPlayTimeFollowEachOther) {
  struct Case {
    const char* name;
    bool play_again_before;
    int play_time_before;
    bool untick_or_tick;  // the new state of "Always play again"
    bool play_again_after;
    int play_time_after;
  };
  const Case cases[] = {
      {"unticking selects Never Stop", true, 2, false, false, kPlayTimeNeverStop},
      {"ticking keeps the play time", false, kPlayTimeNeverStop, true, true, kPlayTimeNeverStop},
      {"ticking a ticked box changes nothing", true, 3, true, true, 3},
      {"unticking an unticked box keeps the time", false, 1, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsForm form;
    form.always_play_again = c.play_again_before;
    form.play_time = c.play_time_before;
    form.SetAlwaysPlayAgain(c.untick_or_tick);
    EXPECT_EQ(form.always_play_again, c.play_again_after);
    EXPECT_EQ(form.PlayTimeEnabled(), c.play_again_after);
    EXPECT_EQ(form.play_time, c.play_time_after);
  }
  OptionsForm form;
  form.always_play_again = false;
  form.SelectPlayTime(4);
  EXPECT_TRUE(form.always_play_again) << "choosing a limit implies playing on";
  EXPECT_EQ(form.play_time, 4);
}

TEST(OptionsFormTest, DefaultGivesTheProgramsDefaults) {
  OptionsForm form;
  form.always_hint = false;
  form.minimize_to_tray = true;
  form.sound_on_start = true;
  form.sound_file = "other.wav";
  form.play_time = 1;
  form.replay = 2;
  form.speed = 9;
  form.Reset();
  EXPECT_EQ(form.ToSettings(), Settings{});
  EXPECT_FALSE(form.SoundControlsEnabled());
}

TEST(OptionsFormTest, SpeedLabelAndSaveFailureTexts) {
  EXPECT_EQ(SpeedLabelText(5), "Play Speed        5  ");
  EXPECT_EQ(SpeedLabelText(10), "Play Speed        10  ");
  EXPECT_EQ(SaveFailureMessage("/x/Tarnwick.ini", "no room"),
            "The options could not be saved: the settings file\n/x/Tarnwick.ini\ncould not be "
            "written (no room).\n\nThe settings in use stay as they were.");
}

class OptionsFormSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::MakeFreshFolder("velmora-options-form");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    SetSettingsFilePathForProcess("");
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::u8path(folder_), ignored);
  }
  std::string folder_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(std::filesystem::u8path(path));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(OptionsFormSaveTest, OkWritesEveryControlsValueAndRaisesTheChange) {
  OptionsForm form;
  form.always_on_top = false;
  form.always_hint = true;
  form.minimize_to_tray = true;
  form.always_play_again = false;
  form.sound_on_start = true;
  form.sound_file = "typed.wav";
  form.play_time = 3;
  form.replay = -1;
  form.speed = 8;
  Settings expected;
  expected.AlwaysOnTop = false;
  expected.AlwaysHint = true;
  expected.MinimizeToTray = true;
  expected.AlwaysPlayAgain = false;
  expected.PlaySoundOnStart = true;
  expected.SoundFile = "typed.wav";
  expected.PlayTime = 3;
  expected.ReplayLevels = -1;
  expected.PlaySpeed = 8;
  EXPECT_EQ(form.ToSettings(), expected);

  const std::string file = folder_ + "/Tarnwick.ini";
  const std::string reference = folder_ + "/reference.ini";
  ASSERT_TRUE(SaveSettings(expected, reference));
  SetSettingsFilePathForProcess(file);
  std::string failure = "untouched";
  ASSERT_TRUE(form.Save(&failure));
  EXPECT_EQ(failure, "untouched");
  EXPECT_TRUE(g_settingsChanged);
  const std::string written = ReadAll(file);
  EXPECT_EQ(written, ReadAll(reference)) << "the same keys in the same order";
  EXPECT_NE(written.find("typed.wav"), std::string::npos) << written;
  EXPECT_LT(written.find("SPEED"), written.find("GAME")) << written;
}

TEST_F(OptionsFormSaveTest, AFileThatCannotBeWrittenIsNamedAndChangesNothing) {
  // A folder where the file should be: nothing can be written there.
  const std::string file = folder_ + "/Tarnwick.ini";
  std::filesystem::create_directory(std::filesystem::u8path(file));
  SetSettingsFilePathForProcess(file);
  std::string failure;
  EXPECT_FALSE(OptionsForm::From(Settings{}).Save(&failure));
  EXPECT_FALSE(g_settingsChanged);
  EXPECT_NE(failure.find(file), std::string::npos) << failure;
  EXPECT_EQ(failure.rfind("The options could not be saved", 0), 0u) << failure;
}

}  // namespace
}  // namespace velmora
