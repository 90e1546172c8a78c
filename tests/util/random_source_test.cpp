#include "util/random_source.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(RandomSourceTest, InRangeIsStartPlusValueModuloWidth) {
  ScriptedRandom r;
  r.Push(0);
  r.Push(5);
  r.Push(32767);
  EXPECT_EQ(r.InRange(10, 6), 10);
  EXPECT_EQ(r.InRange(10, 6), 15);
  EXPECT_EQ(r.InRange(10, 6), 10 + 32767 % 6);
  EXPECT_EQ(r.Next(), 32767);  // repeats the last value once exhausted
}

TEST(RandomSourceTest, SeededValuesStayInRangeAndRepeatForASeed) {
  SeededRandom a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    const int v = a.Next();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, RandomSource::kMax);
    ASSERT_EQ(v, b.Next());
  }
}

}  // namespace
}  // namespace velmora
