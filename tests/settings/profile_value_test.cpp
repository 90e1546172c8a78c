#include "settings/profile_value.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(ParseProfileIntTest, ReadsLikeTheWindowsProfileIntegerRead) {
  struct Case {
    std::string text;
    int expected;
  };
  const Case cases[] = {
      {"5", 5},
      {" 12", 12},
      {"\t 12", 12},
      {"+3", 3},
      {"-4", -4},
      {"7abc", 7},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"+-3", 0},
      {"- 3", 0},
      {"12 34", 12},
      {"007", 7},
      {"0x1F", 31},
      {"0o17", 15},
      {"0b101", 5},
      {"0x", 0},
      {"0X1F", 0},  // only the lower-case prefixes mark a base
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"4294967297", 1},  // wraps at 32 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseProfileInt(c.text), c.expected) << '"' << c.text << '"';
  }
  // A digit run far past 32 bits must wrap, not overflow (the sanitizer build
  // catches the latter).
  EXPECT_EQ(ParseProfileInt(std::string(100000, '0') + "42"), 42);
  (void)ParseProfileInt(std::string(100000, '9'));
}

TEST(CleanProfileValueTest, TrimsBlanksAndOnePairOfQuotes) {
  struct Case {
    std::string raw;
    std::string expected;
  };
  const Case cases[] = {
      {"Tarnwick.wav", "Tarnwick.wav"},
      {"  spaced out  ", "spaced out"},
      {"\"quoted\"", "quoted"},
      {"'single'", "single"},
      {" \"a b\" ", "a b"},
      {"\"mismatched'", "\"mismatched'"},
      {"\"", "\""},
      {"\"\"", ""},
      {"\"\"x\"\"", "\"x\""},
      {"a\\b", "a\\b"},
      {std::string("cut\0here", 8), "cut"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanProfileValue(c.raw), c.expected) << c.raw;
}

TEST(CleanProfileValueTest, CutsVeryLongValues) {
  EXPECT_EQ(CleanProfileValue(std::string(kProfileValueLimit + 10, 'a')).size(),
            kProfileValueLimit);
}

}  // namespace
}  // namespace velmora
