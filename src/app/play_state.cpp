#include "app/play_state.h"

#include "game/play_flags.h"

namespace velmora {

uint32_t g_singleHintStartTick = 0;
bool g_inGame = true;
int32_t g_gamesPlayed = 0;
int32_t g_gamesWon = 0;
Point g_holdAnchor{0, 0};
uint32_t g_holdStartTick = 0;
bool g_holdStartTickSet = false;
bool g_frontWaitArmed = false;

void ResetPlayCycleState() {
  g_autoPlayActive = false;
  g_singleHintMode = false;
  g_singleHintStartTick = 0;
  g_inGame = true;
  g_gamesPlayed = 0;
  g_gamesWon = 0;
  g_holdAnchor = Point{0, 0};
  g_holdStartTick = 0;
  g_holdStartTickSet = false;
  g_frontWaitArmed = false;
}

}  // namespace velmora
