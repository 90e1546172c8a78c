#include "ui/sound_player.h"

#include <gtest/gtest.h>

#include <QAudioSink>
#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <fstream>
#include <vector>

#include "settings/temp_folder.h"

namespace velmora {
namespace {

// An audio output that takes every clip (a machine with a sound card) or
// none (a machine without), and remembers what it was given.
class RecordingOutput final : public AudioOutput {
 public:
  explicit RecordingOutput(bool has_device) : hasDevice_(has_device) {}
  bool Start(const WavClip& clip, QObject*) override {
    started.push_back(clip);
    return hasDevice_;
  }
  void Stop() override { ++stops; }

  std::vector<WavClip> started;
  int stops = 0;

 private:
  bool hasDevice_;
};

const std::string kShippedSound = std::string(VELMORA_SOURCE_DIR) + "/res/Tarnwick.wav";

struct FileCase {
  const char* name;
  std::string path;
  SoundOutcome outcome;
};

// Files that cannot be played never reach the audio output, on a machine
// with a sound card as on one without: the outcome names the file's fault.
TEST(SoundPlayerTest, UnplayableFilesNeverReachTheAudioOutput) {
  testing::TempFolder folder;
  const std::string garbage = folder.File("garbage.wav");
  std::ofstream(garbage) << "not a sound at all";
  const std::string truncated = folder.File("truncated.wav");
  std::ofstream(truncated) << "RIFF\x24\0\0\0WAVEfmt ";
  const FileCase cases[] = {
      {"empty path", "", SoundOutcome::kNothing},
      {"missing", folder.File("missing.wav"), SoundOutcome::kUnreadable},
      {"a folder", folder.path(), SoundOutcome::kUnreadable},
      {"garbage", garbage, SoundOutcome::kNotASound},
      {"truncated header", truncated, SoundOutcome::kNotASound},
  };
  QObject owner;
  for (const bool has_device : {true, false}) {
    for (const FileCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << (has_device ? ", device" : ", no device"));
      RecordingOutput output(has_device);
      EXPECT_EQ(PlaySoundInBackground(c.path, &owner, output), c.outcome);
      EXPECT_TRUE(output.started.empty());
      EXPECT_EQ(output.stops, 1) << "the sound before stops all the same";
    }
  }
}

TEST(SoundPlayerTest, APlayableSoundGoesToTheAudioOutputWhenThereIsOne) {
  QObject owner;
  RecordingOutput with_device(true);
  EXPECT_EQ(PlaySoundInBackground(kShippedSound, &owner, with_device), SoundOutcome::kPlaying);
  ASSERT_EQ(with_device.started.size(), 1u);
  EXPECT_GT(with_device.started[0].sample_rate, 0);
  EXPECT_GT(with_device.started[0].channels, 0);
  EXPECT_FALSE(with_device.started[0].samples.empty());

  RecordingOutput without_device(false);
  EXPECT_EQ(PlaySoundInBackground(kShippedSound, &owner, without_device),
            SoundOutcome::kNoAudioOutput)
      << "a sound that could not be played is not reported as playing";
  EXPECT_EQ(without_device.started.size(), 1u);
}

// The machine's own output: the shipped sound plays where there is an audio
// device and is refused where there is none; either way the call returns at
// once and a new sound, or none, ends the one before.
TEST(SoundPlayerTest, TheMachinesOutputPlaysOrRefusesAndLeavesNothingBehind) {
  QObject owner;
  const SoundOutcome outcome = PlaySoundInBackground(kShippedSound, &owner);
  EXPECT_TRUE(outcome == SoundOutcome::kPlaying || outcome == SoundOutcome::kNoAudioOutput);
  QTest::qWait(50);
  EXPECT_EQ(PlaySoundInBackground("", &owner), SoundOutcome::kNothing);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(owner.findChildren<QAudioSink*>().isEmpty());
}

}  // namespace
}  // namespace velmora
