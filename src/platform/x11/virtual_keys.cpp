#include "platform/x11/virtual_keys.h"

namespace velmora::x11 {
namespace {

struct KeyPair {
  KeyCode key;
  KeySymbol symbol;
};

// Named keys; digits, letters and function keys follow a formula below.
constexpr KeyPair kNamedKeys[] = {
    {0x08, 0xFF08},  // Backspace -> BackSpace
    {0x09, 0xFF09},  // Tab
    {0x0D, 0xFF0D},  // Return
    {0x10, 0xFFE1},  // Shift -> Shift_L
    {0x11, 0xFFE3},  // Control -> Control_L
    {0x12, 0xFFE9},  // Menu -> Alt_L
    {0x1B, 0xFF1B},  // Escape
    {0x20, 0x0020},  // space
    {0x21, 0xFF55},  // Prior (page up)
    {0x22, 0xFF56},  // Next (page down)
    {0x23, 0xFF57},  // End
    {0x24, 0xFF50},  // Home
    {0x25, 0xFF51},  // Left
    {0x26, 0xFF52},  // Up
    {0x27, 0xFF53},  // Right
    {0x28, 0xFF54},  // Down
    {0x2E, 0xFFFF},  // Delete
    {0xBB, 0x003D},  // the "=+" key -> equal
    {0xBD, 0x002D},  // the "-_" key -> minus
};

}  // namespace

KeySymbol KeySymbolFor(KeyCode key) {
  if (key >= 0x30 && key <= 0x39) return key;                    // '0'..'9'
  if (key >= 0x41 && key <= 0x5A) return key + 0x20;             // 'a'..'z'
  if (key >= 0x70 && key <= 0x7B) return 0xFFBE + (key - 0x70);  // F1..F12
  for (const KeyPair& pair : kNamedKeys) {
    if (pair.key == key) return pair.symbol;
  }
  return 0;
}

}  // namespace velmora::x11
