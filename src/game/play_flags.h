// The play cycle's flags. Written only by the play cycle on the user-interface
// thread; read by the locator, the engine and the move execution.
#pragma once

namespace velmora {

// Automatic play, or a Play Hint run, is on.
extern bool g_autoPlayActive;
// The current run was started by Play Hint and stops after its first move.
extern bool g_singleHintMode;

}  // namespace velmora
