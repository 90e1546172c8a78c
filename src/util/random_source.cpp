#include "util/random_source.h"

#include <ctime>

namespace velmora {

SeededRandom::SeededRandom() : state_(static_cast<uint32_t>(std::time(nullptr))) {}

int SeededRandom::Next() {
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int>((state_ >> 16) & 0x7FFF);
}

int ScriptedRandom::Next() {
  if (!values_.empty()) {
    last_ = values_.front();
    values_.pop_front();
  }
  return last_;
}

}  // namespace velmora
