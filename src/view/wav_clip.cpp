#include "view/wav_clip.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
// WAVE_FORMAT_EXTENSIBLE: the real format is the first two bytes of the
// sub-format GUID that follows the extension's own fields.
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t Le32(std::string_view bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

uint16_t Le16(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                               static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::optional<WavClip::SampleKind> KindOf(uint16_t format, uint16_t bits) {
  if (format == kFormatPcm) {
    if (bits == 8) return WavClip::SampleKind::kUnsigned8;
    if (bits == 16) return WavClip::SampleKind::kSigned16;
    if (bits == 32) return WavClip::SampleKind::kSigned32;
  }
  if (format == kFormatFloat && bits == 32) return WavClip::SampleKind::kFloat32;
  return std::nullopt;
}

}  // namespace

std::optional<WavClip> ParseWav(std::string_view file) {
  if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE") {
    return std::nullopt;
  }
  std::optional<WavClip> clip;
  size_t frame_bytes = 0;
  size_t at = 12;
  while (file.size() - at >= 8) {
    const std::string_view id = file.substr(at, 4);
    const size_t size = Le32(file, at + 4);
    const size_t body = at + 8;
    const size_t available = file.size() - body;
    if (id == "fmt ") {
      if (size < 16 || size > available) return std::nullopt;
      uint16_t format = Le16(file, body);
      const uint16_t channels = Le16(file, body + 2);
      const uint32_t rate = Le32(file, body + 4);
      const uint16_t block_align = Le16(file, body + 12);
      const uint16_t bits = Le16(file, body + 14);
      if (format == kFormatExtensible) {
        if (size < 40) return std::nullopt;
        format = Le16(file, body + 24);
      }
      const std::optional<WavClip::SampleKind> kind = KindOf(format, bits);
      if (!kind || channels < 1 || channels > 8 || rate < 1 || rate > 384000 ||
          block_align != channels * (bits / 8)) {
        return std::nullopt;
      }
      clip.emplace();
      clip->kind = *kind;
      clip->channels = channels;
      clip->sample_rate = static_cast<int>(rate);
      frame_bytes = block_align;
    } else if (id == "data") {
      // The format comes first in every well-formed file.
      if (!clip) return std::nullopt;
      const size_t taken = std::min(size, available);
      clip->samples.assign(file.substr(body, taken - taken % frame_bytes));
      if (clip->samples.empty()) return std::nullopt;
      return clip;
    }
    if (size > available) return std::nullopt;
    // Chunks are padded to an even length.
    at = body + size + (size & 1);
    if (at > file.size()) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace velmora
