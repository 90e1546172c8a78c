// Sounds played in the background: the start-up sound and the options
// dialog's test button. One plays at a time; a new one stops the one before.
//
// Ownership: the audio output's playing sound belongs to the given owner (and
// goes with it); it ends itself when the sound has played. The result of
// DefaultAudioOutput() belongs to the process and must never be deleted.
// Thread-safety: user-interface thread only.
// Failure behaviour: a file that is missing, unreadable, larger than 16 MiB or
// not a WAV file of a kind ParseWav takes, and a machine without an audio
// output, play nothing; the result says which, nothing is shown and nothing
// waits.
#pragma once

#include <QObject>
#include <string>

#include "view/wav_clip.h"

namespace velmora {

// Where the samples go: the machine's audio output, or a stand-in in tests.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts playing `clip` for `owner` and returns at once: false when there is
  // no audio device, or it does not take the clip's format, or it fails to
  // start.
  virtual bool Start(const WavClip& clip, QObject* owner) = 0;
  // Ends the sound that plays, if one does.
  virtual void Stop() = 0;
};

// The default audio output of the machine, through the toolkit.
AudioOutput& DefaultAudioOutput();

enum class SoundOutcome {
  kNothing,        // an empty path or no owner: only the sound before stops
  kUnreadable,     // missing, not a regular file, unreadable or too large
  kNotASound,      // not a WAV file of a kind ParseWav takes
  kNoAudioOutput,  // a sound, but the audio output did not take it
  kPlaying,
};

// Starts playing the WAV file at `path` (an empty path plays nothing, and
// stops the sound before) and returns at once.
SoundOutcome PlaySoundInBackground(const std::string& path, QObject* owner,
                                   AudioOutput& output = DefaultAudioOutput());

}  // namespace velmora
