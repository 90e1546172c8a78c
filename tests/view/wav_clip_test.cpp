#include "view/wav_clip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velmora {
namespace {

std::string Le(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

std::string Chunk(const std::string& id, const std::string& body, uint32_t claimed = 0) {
  std::string out = id + Le(claimed != 0 ? claimed : static_cast<uint32_t>(body.size()), 4) + body;
  if (body.size() % 2 == 1) out.push_back('\0');
  return out;
}

std::string Fmt(int format, int channels, int rate, int bits, int block_align = -1) {
  if (block_align < 0) block_align = channels * bits / 8;
  return Le(format, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * block_align, 4) +
         Le(block_align, 2) + Le(bits, 2);
}

// The extensible header: the plain fields, then the extension with the real
// format in the sub-format's first two bytes.
std::string ExtensibleFmt(int sub_format, int channels, int rate, int bits) {
  return Fmt(0xFFFE, channels, rate, bits) + Le(22, 2) + Le(bits, 2) + Le(0, 4) +
         Le(sub_format, 2) + std::string(14, '\x01');
}

std::string Riff(const std::string& chunks) {
  return "RIFF" + Le(static_cast<uint32_t>(chunks.size() + 4), 4) + "WAVE" + chunks;
}

const std::string kFourSamples("\x01\x02\x03\x04\x05\x06\x07\x08", 8);

struct ParseCase {
  const char* name;
  std::string file;
  bool parses;
  WavClip::SampleKind kind = WavClip::SampleKind::kSigned16;
  int channels = 0;
  int rate = 0;
  std::string samples = {};
};

TEST(WavClipTest, HeadersAndDamage) {
  const std::vector<ParseCase> cases = {
      {"16-bit mono", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16)) + Chunk("data", kFourSamples)), true,
       WavClip::SampleKind::kSigned16, 1, 8000, kFourSamples},
      {"8-bit stereo", Riff(Chunk("fmt ", Fmt(1, 2, 22050, 8)) + Chunk("data", kFourSamples)), true,
       WavClip::SampleKind::kUnsigned8, 2, 22050, kFourSamples},
      {"32-bit integer", Riff(Chunk("fmt ", Fmt(1, 1, 44100, 32)) + Chunk("data", kFourSamples)),
       true, WavClip::SampleKind::kSigned32, 1, 44100, kFourSamples},
      {"float", Riff(Chunk("fmt ", Fmt(3, 2, 48000, 32)) + Chunk("data", kFourSamples)), true,
       WavClip::SampleKind::kFloat32, 2, 48000, kFourSamples},
      {"extensible float",
       Riff(Chunk("fmt ", ExtensibleFmt(3, 1, 48000, 32)) + Chunk("data", kFourSamples)), true,
       WavClip::SampleKind::kFloat32, 1, 48000, kFourSamples},
      {"odd chunk before the data is skipped with its padding",
       Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16)) + Chunk("LIST", "abc") +
            Chunk("data", kFourSamples)),
       true, WavClip::SampleKind::kSigned16, 1, 8000, kFourSamples},
      {"data longer than the file: what is there, whole frames only",
       Riff(Chunk("fmt ", Fmt(1, 2, 8000, 16)) + Chunk("data", kFourSamples.substr(0, 6), 1000)),
       true, WavClip::SampleKind::kSigned16, 2, 8000, kFourSamples.substr(0, 4)},
      {"not RIFF", "RIFX" + Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16))).substr(4), false},
      {"too short", "RIFF", false},
      {"no format before the data", Riff(Chunk("data", kFourSamples)), false},
      {"no data", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16))), false},
      {"empty data", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16)) + Chunk("data", "")), false},
      {"less than one frame",
       Riff(Chunk("fmt ", Fmt(1, 2, 8000, 32)) + Chunk("data", kFourSamples.substr(0, 6))), false},
      {"24-bit", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 24)) + Chunk("data", kFourSamples)), false},
      {"compressed", Riff(Chunk("fmt ", Fmt(2, 1, 8000, 4, 1)) + Chunk("data", kFourSamples)),
       false},
      {"no channels", Riff(Chunk("fmt ", Fmt(1, 0, 8000, 16)) + Chunk("data", kFourSamples)),
       false},
      {"rate 0", Riff(Chunk("fmt ", Fmt(1, 1, 0, 16)) + Chunk("data", kFourSamples)), false},
      {"frame size that does not match",
       Riff(Chunk("fmt ", Fmt(1, 2, 8000, 16, 3)) + Chunk("data", kFourSamples)), false},
      {"format chunk cut short", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16).substr(0, 12))), false},
      {"chunk claiming 4 GiB",
       Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16)) + Chunk("LIST", "ab", 0xFFFFFFFF) +
            Chunk("data", kFourSamples)),
       false},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<WavClip> clip = ParseWav(c.file);
    ASSERT_EQ(clip.has_value(), c.parses);
    if (!clip) continue;
    EXPECT_EQ(clip->kind, c.kind);
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->sample_rate, c.rate);
    EXPECT_EQ(clip->samples, c.samples);
  }
}

// Every prefix of a real file either parses to whole frames or is refused;
// none reads past its end (the sanitizer builds would say so).
TEST(WavClipTest, TheShippedSoundAndEveryPrefixOfIt) {
  std::ifstream in(VELMORA_SOURCE_DIR "/res/Tarnwick.wav", std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(file.size(), 44u);
  const std::optional<WavClip> whole = ParseWav(file);
  ASSERT_TRUE(whole.has_value());
  EXPECT_GE(whole->channels, 1);
  EXPECT_GT(whole->samples.size(), file.size() / 2);
  const size_t frame_bytes =
      static_cast<size_t>(whole->channels) * (whole->kind == WavClip::SampleKind::kUnsigned8  ? 1
                                              : whole->kind == WavClip::SampleKind::kSigned16 ? 2
                                                                                              : 4);
  for (size_t length = 0; length < 200 && length < file.size(); ++length) {
    SCOPED_TRACE(length);
    const std::optional<WavClip> part = ParseWav(std::string_view(file).substr(0, length));
    if (!part) continue;
    EXPECT_EQ(part->samples.size() % frame_bytes, 0u);
    EXPECT_EQ(whole->samples.compare(0, part->samples.size(), part->samples), 0);
  }
}

}  // namespace
}  // namespace velmora
