// The samples of a WAV file, as an audio output takes them.
//
// Ownership: a clip owns a copy of its sample bytes.
// Thread-safety: ParseWav keeps no state; call it from any thread.
// Failure behaviour: anything that is not a RIFF WAVE file with plain integer
// samples of 8, 16 or 32 bits or 32-bit float samples, one to eight channels
// and a rate from 1 Hz to 384 kHz, gives no clip; nothing throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct WavClip {
  enum class SampleKind { kUnsigned8, kSigned16, kSigned32, kFloat32 };

  SampleKind kind = SampleKind::kSigned16;
  int channels = 0;
  int sample_rate = 0;
  // Whole frames only: a cut last frame is left out.
  std::string samples;
};

// The clip of a whole WAV file's bytes. Chunks other than "fmt " and "data"
// are skipped; a "data" chunk that claims more bytes than the file holds is
// taken as far as the file goes (recorders that were stopped leave such
// files behind).
std::optional<WavClip> ParseWav(std::string_view file);

}  // namespace velmora
