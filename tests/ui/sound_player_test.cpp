#include "ui/sound_player.h"

#include <gtest/gtest.h>

#include <QAudioSink>
#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <fstream>

#include "settings/temp_folder.h"

namespace velmora {
namespace {

// Sounds that cannot be played are ignored: nothing throws, nothing waits,
// no audio output is left behind, and the program goes on.
TEST(SoundPlayerTest, UnplayableFilesAreIgnored) {
  testing::TempFolder folder;
  const std::string garbage = folder.File("garbage.wav");
  std::ofstream(garbage) << "not a sound at all";
  const std::string truncated = folder.File("truncated.wav");
  std::ofstream(truncated) << "RIFF\x24\0\0\0WAVEfmt ";
  const std::string paths[] = {"", folder.File("missing.wav"), garbage, truncated, folder.path()};
  QObject owner;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    PlaySoundInBackground(path, &owner);
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.findChildren<QAudioSink*>().isEmpty());
  }
}

// The shipped sound: played where there is an audio output, ignored where
// there is none (the test machines); either way the call returns at once.
TEST(SoundPlayerTest, TheShippedSoundReturnsAtOnce) {
  QObject owner;
  PlaySoundInBackground(std::string(VELMORA_SOURCE_DIR) + "/res/Tarnwick.wav", &owner);
  QTest::qWait(50);
  // A new sound, or none, ends the one before.
  PlaySoundInBackground("", &owner);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(owner.findChildren<QAudioSink*>().isEmpty());
}

}  // namespace
}  // namespace velmora
