// The broken-down local time of a moment, safe to call from any thread (the
// C library's localtime shares one buffer).
#pragma once

#include <ctime>

namespace velmora::portable {

std::tm LocalTime(std::time_t seconds);

}  // namespace velmora::portable
