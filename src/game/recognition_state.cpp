#include "game/recognition_state.h"

#include "game/board_preview.h"
#include "game/locator_internal.h"
#include "game/objects.h"
#include "game/read_memo.h"
#include "imaging/bitmap_ops.h"
#include "imaging/matching.h"

namespace velmora {

int g_screenKind = 0;
bool g_areaFound = false;
Point g_markerPos{0, 0};
Rect g_windowRect{};
Rect g_prevWindowRect{};
WindowId g_prevGameWindow = kNoWindow;
uint32_t g_firstSeenTick = 0;
int g_scanStep = 0;
bool g_zoomResetPending = false;
bool g_browserScaleUnmatched = false;
bool g_homeIconSeen = false;
Point g_homeIconPos{0, 0};
WindowId g_resizedBrowser = kNoWindow;

std::string g_blankState;
std::string g_readerState;
bool g_levelWon = false;
std::array<Image, kRegionCount> g_buttonPictures;
Rect g_boardPreviewRect{};

namespace internal {
bool g_locatorCalledBefore = false;
}  // namespace internal

void ResetRecognitionState() {
  g_screenKind = 0;
  g_areaFound = false;
  g_markerPos = Point{0, 0};
  g_windowRect = Rect{};
  g_prevWindowRect = Rect{};
  g_prevGameWindow = kNoWindow;
  g_firstSeenTick = 0;
  g_scanStep = 0;
  g_zoomResetPending = false;
  g_browserScaleUnmatched = false;
  g_homeIconSeen = false;
  g_homeIconPos = Point{0, 0};
  g_resizedBrowser = kNoWindow;
  g_blankState.clear();
  g_readerState.clear();
  g_levelWon = false;
  for (Image& picture : g_buttonPictures) picture = Image();
  g_boardPreviewRect = Rect{};
  SetBoardPreview(Image());
  internal::g_locatorCalledBefore = false;
  ClearObjectLists();
  g_dropPoint = Point{0, 0};
  g_windowSnapshot = Image();
  InvalidateReadMemos();
  g_colorTolerance = 0;
}

}  // namespace velmora
