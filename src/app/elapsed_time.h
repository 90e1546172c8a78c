#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// "HH:MM:SS" of the seconds elapsed; whole days are dropped, so the text
// starts again at 00:00:00 after 24 hours. Negative spans read as zero.
std::string FormatElapsed(int64_t seconds);

}  // namespace velmora
