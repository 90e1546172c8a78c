#include "check.h"
#include "imaging/bmp_file.h"
#include "targets.h"

namespace velmora::fuzz {

void RunBmpInput(const uint8_t* data, size_t size) {
  const Image image = DecodeBmp(data, size);
  if (image.empty()) {
    VELMORA_FUZZ_CHECK(image.width() == 0 && image.height() == 0 && image.size_bytes() == 0);
    return;
  }
  VELMORA_FUZZ_CHECK(image.width() > 0 && image.width() <= Image::kMaxSide);
  VELMORA_FUZZ_CHECK(image.height() > 0 && image.height() <= Image::kMaxSide);
  VELMORA_FUZZ_CHECK(int64_t{image.width()} * image.height() <= Image::kMaxPixels);
  VELMORA_FUZZ_CHECK(image.stride() == Image::StrideFor(image.width()));
  VELMORA_FUZZ_CHECK(image.size_bytes() == static_cast<size_t>(image.stride()) * image.height());

  const std::vector<uint8_t> encoded = EncodeBmp(image);
  VELMORA_FUZZ_CHECK(!encoded.empty());
  VELMORA_FUZZ_CHECK(DecodeBmp(encoded.data(), encoded.size()) == image);
}

}  // namespace velmora::fuzz
