// Bookkeeping of the locator that no other part of the program reads.
// Thread-safety: user-interface thread only.
#pragma once

namespace velmora::internal {

// The locator has run once: the first run takes the tick count as the time
// the game window was first seen.
extern bool g_locatorCalledBefore;

}  // namespace velmora::internal
