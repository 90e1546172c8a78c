// Sounds played in the background: the start-up sound and the options
// dialog's test button. One plays at a time; a new one stops the one before.
//
// Ownership: the audio output belongs to the given owner (and goes with it);
// it deletes itself when the sound has played.
// Thread-safety: user-interface thread only.
// Failure behaviour: a file that is missing, unreadable, larger than 16 MiB or
// not a WAV file of a kind ParseWav takes, and a machine without an audio
// output, play nothing; nothing is reported and nothing waits.
#pragma once

#include <QObject>
#include <string>

namespace velmora {

// Starts playing the WAV file at `path` (an empty path plays nothing, and
// stops the sound before) and returns at once.
void PlaySoundInBackground(const std::string& path, QObject* owner);

}  // namespace velmora
