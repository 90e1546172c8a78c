// The program's random numbers: values 0 to 32767, a value in a range of width
// w drawn as start + r % w with no further spreading. Only the user-interface
// thread draws numbers. Tests inject a scripted source to fix the draws.
#pragma once

#include <cstdint>
#include <deque>

namespace velmora {

class RandomSource {
 public:
  static constexpr int kMax = 32767;

  virtual ~RandomSource() = default;
  // Next value in [0, kMax].
  virtual int Next() = 0;

  // start + Next() % width; width must be positive.
  int InRange(int start, int width) { return start + Next() % width; }
};

// A linear congruential generator with the classic C runtime constants,
// seeded from the current time in seconds unless a seed is given.
class SeededRandom final : public RandomSource {
 public:
  SeededRandom();
  explicit SeededRandom(uint32_t seed) : state_(seed) {}
  int Next() override;

 private:
  uint32_t state_;
};

// Returns the queued values in order, then repeats the last one (0 if none).
class ScriptedRandom final : public RandomSource {
 public:
  void Push(int value) { values_.push_back(value); }
  int Next() override;

 private:
  std::deque<int> values_;
  int last_ = 0;
};

}  // namespace velmora
