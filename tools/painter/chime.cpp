#include "painter/chime.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace velmora::painter {
namespace {

void PutLe(std::vector<char>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<int16_t> SynthesiseChime(int sample_rate) {
  // Two bell-like notes, E6 then B6, each a sine with a quieter octave and a
  // fast attack and exponential decay; the second starts 120 ms after the first.
  struct Note {
    double start;
    double frequency;
  };
  constexpr Note kNotes[] = {{0.0, 1318.51}, {0.12, 1975.53}};
  const int count = sample_rate / 2;
  std::vector<int16_t> samples(count);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sample_rate;
    double value = 0;
    for (const Note& note : kNotes) {
      const double local = t - note.start;
      if (local < 0) continue;
      const double attack = std::min(1.0, local / 0.004);
      const double envelope = attack * std::exp(-local * 9.0);
      const double phase = 2 * std::numbers::pi * note.frequency * local;
      value += envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
    // Fade the last 20 ms so the sound ends without a click.
    const double tail = std::min(1.0, (count - i) / (0.02 * sample_rate));
    samples[i] = static_cast<int16_t>(std::lround(value * tail * 0.35 * 32767 / 1.3));
  }
  return samples;
}

bool WriteWavFile(const std::vector<int16_t>& samples, int sample_rate, const std::string& path) {
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<char> out;
  PutTag(out, "RIFF");
  PutLe(out, 36 + data_bytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, sample_rate, 4);
  PutLe(out, sample_rate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  PutTag(out, "data");
  PutLe(out, data_bytes, 4);
  for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace velmora::painter
