#include "ui/start_sound.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace velmora {

void PlaySoundInBackground(const std::string& path, QObject* parent) {
  if (path.empty()) return;
  const QString file = QString::fromStdString(path);
  if (!QFileInfo(file).isFile()) return;
  auto* sound = new QSoundEffect(parent);
  // The effect loads the file on its own and starts once it has; play() asks
  // for that and returns at once.
  QObject::connect(sound, &QSoundEffect::statusChanged, sound, [sound] {
    if (sound->status() == QSoundEffect::Error) sound->deleteLater();
  });
  QObject::connect(sound, &QSoundEffect::playingChanged, sound, [sound] {
    if (!sound->isPlaying() && sound->status() == QSoundEffect::Ready) sound->deleteLater();
  });
  sound->setSource(QUrl::fromLocalFile(file));
  sound->play();
}

}  // namespace velmora
