// The start-up sound: played in the background so that start-up goes on at
// once.
//
// Ownership: the sound object belongs to the given parent.
// Thread-safety: user-interface thread only.
// Failure behaviour: a file that is missing, unreadable or not a sound, or a
// machine without an audio device, plays nothing; nothing is reported.
#pragma once

#include <QObject>
#include <string>

namespace velmora {

// Starts playing the WAV file at `path` (an empty path plays nothing) and
// returns at once.
void PlaySoundInBackground(const std::string& path, QObject* parent);

}  // namespace velmora
