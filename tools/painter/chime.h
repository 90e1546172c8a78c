// The start-up sound: a short two-note chime, synthesised so that the
// repository holds no recorded audio.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::painter {

// About half a second of 16-bit mono samples at `sample_rate`.
std::vector<int16_t> SynthesiseChime(int sample_rate);

// A canonical 44-byte-header PCM WAV file; false when it cannot be written.
bool WriteWavFile(const std::vector<int16_t>& samples, int sample_rate, const std::string& path);

}  // namespace velmora::painter
