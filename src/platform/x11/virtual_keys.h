// The X key symbol for each virtual key code the program sends.
//
// Thread-safety: pure function.
// Failure behaviour: a key code without a symbol gives 0 (no symbol).
#pragma once

#include <cstdint>

#include "platform/desktop.h"

namespace velmora::x11 {

using KeySymbol = uint32_t;

// Letters give their lower-case symbol: a key press names the key, and the
// shift state decides the letter's case.
KeySymbol KeySymbolFor(KeyCode key);

}  // namespace velmora::x11
