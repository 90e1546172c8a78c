// Draws numbers and strings from fuzz input bytes, front to back. Once the
// bytes run out every draw gives its lowest value, so any input, however
// short, describes a complete case.
// Thread-safety: none. Borrows the bytes, which must outlive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora::fuzz {

class ByteSource {
 public:
  ByteSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ >= size_; }

  // A value in [low, high] from as few bytes as the range needs.
  int64_t Int(int64_t low, int64_t high) {
    const uint64_t range = static_cast<uint64_t>(high - low);
    uint64_t value = 0;
    for (uint64_t seen = 0; seen < range && pos_ < size_; seen = (seen << 8) | 0xFF) {
      value = (value << 8) | data_[pos_++];
    }
    return low + static_cast<int64_t>(range == UINT64_MAX ? value : value % (range + 1));
  }

  // Bytes up to a backslash-terminated length of at most `max_length`: a
  // backslash followed by another backslash stands for one, a single
  // backslash ends the string (the convention libFuzzer's own data provider
  // uses, so that mutations can grow and shrink strings).
  std::string String(size_t max_length) {
    std::string out;
    while (pos_ < size_ && out.size() < max_length) {
      const char c = static_cast<char>(data_[pos_++]);
      if (c == '\\' && pos_ < size_) {
        if (data_[pos_] != '\\') break;
        ++pos_;
      }
      out += c;
    }
    return out;
  }

  std::string Rest() {
    std::string out(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_);
    pos_ = size_;
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace velmora::fuzz
