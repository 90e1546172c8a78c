// The order in which the options dialog reads and fills its controls, over
// controls that only keep what they are given, as a window's would.
#include "view/options_dialog_flow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/engine_state.h"
#include "settings/config.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "support/fresh_folder.h"

namespace velmora {
namespace {

class FakeControls : public OptionsControls {
 public:
  void ReadTicksAndSoundFile(OptionsForm& form) override {
    form.always_on_top = ticks.always_on_top;
    form.always_hint = ticks.always_hint;
    form.minimize_to_tray = ticks.minimize_to_tray;
    form.always_play_again = ticks.always_play_again;
    form.sound_on_start = ticks.sound_on_start;
    form.sound_file = ticks.sound_file;
  }
  void ShowTicksAndSoundFile(const OptionsForm& form) override { ticks = form; }
  int PlayTimeIndex() const override { return play_time; }
  void SelectPlayTime(int index) override {
    play_time = index >= 0 && index < static_cast<int>(kPlayTimeItems.size()) ? index : -1;
  }
  int ReplayIndex() const override { return replay_typed ? -1 : replay; }
  void SelectReplay(int index) override {
    replay = index >= 0 && index < static_cast<int>(kReplayItems.size()) ? index : -1;
    replay_typed = false;
  }
  int SpeedPosition() const override { return speed; }
  void SetSpeedPosition(int value) override { speed = value; }
  void ShowSpeedLabel(const std::string& text) override { speed_label = text; }
  void EnableSoundControls(bool enabled) override { sound_controls_enabled = enabled; }
  void EnablePlayTimeList(bool enabled) override { play_time_enabled = enabled; }

  // Only the tick boxes and the sound file are used of it.
  OptionsForm ticks;
  int play_time = -1;
  int replay = -1;
  bool replay_typed = false;
  int speed = 0;
  std::string speed_label;
  bool sound_controls_enabled = true;
  bool play_time_enabled = true;
};

TEST(OptionsDialogFlowTest, OpensWithTheSettingsInUseAndRepairsTheirSpeed) {
  struct Case {
    const char* name;
    int play_speed;
    bool play_again;
    bool sound_on_start;
    int shown_speed;
  };
  const Case cases[] = {
      {"a speed in range", 8, true, false, 8},
      {"a speed above the slowest", kSlowestPlaySpeed + 1, false, true, kFastestPlaySpeed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_settings = Settings{};
    g_settings.PlaySpeed = c.play_speed;
    g_settings.AlwaysPlayAgain = c.play_again;
    g_settings.PlaySoundOnStart = c.sound_on_start;
    g_settings.PlayTime = 2;
    g_settings.ReplayLevels = 1;
    FakeControls controls;
    OptionsDialogFlow flow(controls);
    flow.Open();
    EXPECT_EQ(g_settings.PlaySpeed, c.shown_speed) << "the settings in use take the repair";
    EXPECT_EQ(controls.speed, c.shown_speed);
    EXPECT_EQ(controls.speed_label, SpeedLabelText(c.shown_speed));
    EXPECT_EQ(controls.ticks.always_play_again, c.play_again);
    EXPECT_EQ(controls.play_time_enabled, c.play_again);
    EXPECT_EQ(controls.play_time, 2) << "the stored time shows, if greyed";
    EXPECT_EQ(controls.replay, 1);
    EXPECT_EQ(controls.sound_controls_enabled, c.sound_on_start);
  }
}

TEST(OptionsDialogFlowTest, DependentControlsFollowTheClickedOnes) {
  g_settings = Settings{};
  g_settings.AlwaysPlayAgain = true;
  g_settings.PlayTime = 3;
  FakeControls controls;
  OptionsDialogFlow flow(controls);
  flow.Open();
  ASSERT_TRUE(controls.play_time_enabled);

  controls.ticks.always_play_again = false;
  flow.OnPlayAgainClicked();
  EXPECT_EQ(controls.play_time, kPlayTimeNeverStop);
  EXPECT_FALSE(controls.play_time_enabled);

  controls.play_time = 1;
  flow.OnPlayTimeSelected();
  EXPECT_TRUE(controls.ticks.always_play_again) << "choosing a limit implies playing on";

  controls.ticks.sound_on_start = !controls.sound_controls_enabled;
  flow.OnSoundOnStartClicked();
  EXPECT_EQ(controls.sound_controls_enabled, controls.ticks.sound_on_start);

  controls.speed = 9;
  flow.OnSpeedMoved();
  EXPECT_EQ(controls.speed_label, SpeedLabelText(9));
}

TEST(OptionsDialogFlowTest, AChosenSoundFileKeepsTheBoxesAsTheUserLeftThem) {
  g_settings = Settings{};
  FakeControls controls;
  OptionsDialogFlow flow(controls);
  flow.Open();
  controls.ticks.always_hint = !controls.ticks.always_hint;
  const bool hint = controls.ticks.always_hint;
  flow.OnSoundFileChosen("chosen.wav");
  EXPECT_EQ(controls.ticks.sound_file, "chosen.wav");
  EXPECT_EQ(controls.ticks.always_hint, hint);

  controls.ticks.sound_file.clear();
  EXPECT_EQ(flow.SoundToPlay(), "") << "an empty field plays nothing";
}

TEST(OptionsDialogFlowTest, DefaultShowsTheProgramsDefaultsAndWritesNothing) {
  g_settings = Settings{};
  g_settings.PlaySpeed = 9;
  g_settings.AlwaysHint = !Settings{}.AlwaysHint;
  g_settings.SoundFile = "other.wav";
  g_settingsChanged = false;
  FakeControls controls;
  OptionsDialogFlow flow(controls);
  flow.Open();
  controls.replay_typed = true;
  flow.OnDefault();
  const OptionsForm defaults = OptionsForm::From(Settings{});
  EXPECT_EQ(controls.speed, defaults.speed);
  EXPECT_EQ(controls.ticks.always_hint, defaults.always_hint);
  EXPECT_EQ(controls.ticks.sound_file, defaults.sound_file);
  EXPECT_EQ(controls.ReplayIndex(), defaults.replay) << "typed text counts no more";
  EXPECT_FALSE(g_settingsChanged);
}

TEST(OptionsDialogFlowTest, OkWritesWhatTheControlsShow) {
  const std::string folder = testing::MakeFreshFolder("velmora-options-flow");
  ASSERT_FALSE(folder.empty());
  const std::string file = folder + "/Tarnwick.ini";
  SetSettingsFilePathForProcess(file);
  g_settings = Settings{};
  g_settingsChanged = false;
  FakeControls controls;
  OptionsDialogFlow flow(controls);
  flow.Open();
  controls.ticks.always_on_top = true;
  controls.ticks.sound_file = "typed.wav";
  controls.play_time = 4;
  controls.replay_typed = true;
  controls.speed = 7;
  std::string failure;
  EXPECT_TRUE(flow.OnOk(&failure)) << failure;
  const Settings expected = flow.form().ToSettings();
  EXPECT_TRUE(expected.AlwaysOnTop);
  EXPECT_EQ(expected.SoundFile, "typed.wav");
  EXPECT_EQ(expected.PlayTime, 4);
  EXPECT_EQ(expected.ReplayLevels, -1) << "typed text is no item of the list";
  EXPECT_EQ(expected.PlaySpeed, 7);
  EXPECT_EQ(ReadSettings(CConfig(file)), expected);
  EXPECT_TRUE(g_settingsChanged);
  SetSettingsFilePathForProcess("");
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::u8path(folder), ignored);
}

}  // namespace
}  // namespace velmora
