#include "platform/x11/virtual_keys.h"

#include <gtest/gtest.h>

#include "platform/x11/window_query.h"

namespace velmora::x11 {
namespace {

struct KeyCase {
  KeyCode key;
  KeySymbol symbol;
};

constexpr KeyCase kKeyCases[] = {
    {kKeyControl, 0xFFE3},                // Control_L
    {kKeyDigit0, 0x30},                   // '0' on the main row, not the keypad
    {0x39, 0x39},          {0x41, 0x61},  // 'A' names the key; the symbol is the unshifted 'a'
    {0x5A, 0x7A},          {0x0D, 0xFF0D}, {0xBB, 0x3D},  // the "=+" key
    {0x70, 0xFFBE},        {0x7B, 0xFFC9}, {0x00, 0},    {0x3A, 0}, {0xFFFF, 0},
};

TEST(KeySymbolForTest, MapsTheKeysTheProgramSends) {
  for (const KeyCase& c : kKeyCases) {
    EXPECT_EQ(KeySymbolFor(c.key), c.symbol) << "key 0x" << std::hex << c.key;
  }
}

TEST(Latin1ToUtf8Test, EncodesTheUpperHalf) {
  EXPECT_EQ(Latin1ToUtf8("abc"), "abc");
  EXPECT_EQ(Latin1ToUtf8("caf\xE9"), "caf\xC3\xA9");
  EXPECT_EQ(Latin1ToUtf8("\xFF"), "\xC3\xBF");
}

}  // namespace
}  // namespace velmora::x11
