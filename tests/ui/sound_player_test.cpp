#include "ui/sound_player.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <fstream>

#include "settings/temp_folder.h"

namespace velmora {
namespace {

// Sounds that cannot be played are ignored: nothing throws, nothing waits,
// and the program goes on (there is no audio device on the test machines).
TEST(SoundPlayerTest, UnplayableFilesAreIgnored) {
  testing::TempFolder folder;
  const std::string garbage = folder.File("garbage.wav");
  std::ofstream(garbage) << "not a sound at all";
  const std::string paths[] = {"", folder.File("missing.wav"), garbage, folder.path(),
                               std::string(VELMORA_SOURCE_DIR) + "/res/Tarnwick.wav"};
  QObject owner;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    PlaySoundInBackground(path, &owner);
  }
  QTest::qWait(50);
  QCoreApplication::processEvents();
  SUCCEED();
}

}  // namespace
}  // namespace velmora
