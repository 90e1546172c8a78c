#include "game/play_flags.h"

namespace velmora {

bool g_autoPlayActive = false;
bool g_singleHintMode = false;

}  // namespace velmora
