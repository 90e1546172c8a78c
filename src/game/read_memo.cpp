#include "game/read_memo.h"

#include <utility>

#include "game/board_preview.h"
#include "game/game_screen.h"
#include "game/locator_internal.h"
#include "game/play_flags.h"
#include "imaging/matching.h"
#include "platform/window_utils.h"
#include "settings/settings.h"

namespace velmora {
namespace {

bool g_memoEnabled = true;
uint64_t g_snapshotSerial = 1;
uint64_t g_recalls = 0;
// The snapshot as the last capture left it: the desktop may then compare the
// next capture with that capture's raw pixels and convert only what changed.
const uint8_t* g_capturedBits = nullptr;
uint64_t g_capturedSerial = 0;
// What the uncached read captures into before it takes the place of the
// snapshot.
Image g_spareSnapshot;

}  // namespace

RecognitionValues CollectRecognitionValues(const GameScreen& screen) {
  RecognitionValues v;
  v.screenKind = g_screenKind;
  v.areaFound = g_areaFound;
  v.markerPos = g_markerPos;
  v.windowRect = g_windowRect;
  v.prevWindowRect = g_prevWindowRect;
  v.prevGameWindow = g_prevGameWindow;
  v.firstSeenTick = g_firstSeenTick;
  v.scanStep = g_scanStep;
  v.zoomResetPending = g_zoomResetPending;
  v.browserScaleUnmatched = g_browserScaleUnmatched;
  v.homeIconSeen = g_homeIconSeen;
  v.homeIconPos = g_homeIconPos;
  v.resizedBrowser = g_resizedBrowser;
  v.locatorCalledBefore = internal::g_locatorCalledBefore;
  v.blankState = g_blankState;
  v.readerState = g_readerState;
  v.levelWon = g_levelWon;
  v.buttonPictures = g_buttonPictures;
  v.boardPreviewRect = g_boardPreviewRect;
  v.plankObjects = g_plankObjects;
  v.slotTiles = g_slotTiles;
  v.knobs = g_knobs;
  v.plates = g_plates;
  v.alertPlates = g_alertPlates;
  v.itemTiles = g_itemTiles;
  v.baseTiles = g_baseTiles;
  v.flavourTiles = g_flavourTiles;
  v.dropPoint = g_dropPoint;
  v.colorTolerance = g_colorTolerance;
  v.replayLevels = g_settings.ReplayLevels;
  v.autoPlayActive = g_autoPlayActive;
  v.window = screen.hwnd;
  v.originX = screen.originX;
  v.originY = screen.originY;
  v.regions = screen.regions;
  return v;
}

void ApplyRecognitionValues(const RecognitionValues& v, GameScreen& screen) {
  g_screenKind = v.screenKind;
  g_areaFound = v.areaFound;
  g_markerPos = v.markerPos;
  g_windowRect = v.windowRect;
  g_prevWindowRect = v.prevWindowRect;
  g_prevGameWindow = v.prevGameWindow;
  g_firstSeenTick = v.firstSeenTick;
  g_scanStep = v.scanStep;
  g_zoomResetPending = v.zoomResetPending;
  g_browserScaleUnmatched = v.browserScaleUnmatched;
  g_homeIconSeen = v.homeIconSeen;
  g_homeIconPos = v.homeIconPos;
  g_resizedBrowser = v.resizedBrowser;
  internal::g_locatorCalledBefore = v.locatorCalledBefore;
  g_blankState = v.blankState;
  g_readerState = v.readerState;
  g_levelWon = v.levelWon;
  g_buttonPictures = v.buttonPictures;
  g_boardPreviewRect = v.boardPreviewRect;
  g_plankObjects = v.plankObjects;
  g_slotTiles = v.slotTiles;
  g_knobs = v.knobs;
  g_plates = v.plates;
  g_alertPlates = v.alertPlates;
  g_itemTiles = v.itemTiles;
  g_baseTiles = v.baseTiles;
  g_flavourTiles = v.flavourTiles;
  g_dropPoint = v.dropPoint;
  g_colorTolerance = v.colorTolerance;
  screen.hwnd = v.window;
  screen.originX = v.originX;
  screen.originY = v.originY;
  screen.regions = v.regions;
}

void SetReadMemoEnabled(bool enabled) {
  g_memoEnabled = enabled;
  InvalidateReadMemos();
}

bool ReadMemoEnabled() {
  return g_memoEnabled;
}

uint64_t SnapshotSerial() {
  return g_snapshotSerial;
}

uint64_t ReadMemoRecalls() {
  return g_recalls;
}

void InvalidateReadMemos() {
  ++g_snapshotSerial;
}

std::optional<Rect> TakeSnapshot(Desktop& desktop, WindowId window,
                                 const std::vector<WindowAndRect>& covering,
                                 std::optional<Rect> window_rect) {
  Rect captured;
  if (window_rect) {
    captured = *window_rect;
  } else if (!desktop.GetWindowRect(window, &captured)) {
    // A window that closed has no rectangle; capturing whatever rectangle a
    // failed query leaves behind would hand the readers an unrelated picture.
    DetachBoardPreview(g_windowSnapshot);
    const bool had_picture = !g_windowSnapshot.empty();
    g_windowSnapshot = Image();
    g_capturedBits = nullptr;
    if (had_picture || !g_memoEnabled) ++g_snapshotSerial;
    return std::nullopt;
  }
  // The mask goes by the very rectangle the capture is taken of.
  const Size picture{captured.right - captured.left + 1, captured.bottom - captured.top + 1};
  const std::vector<Rect> black = CoveredRects(desktop, window, captured, picture, covering);
  if (!g_memoEnabled) {
    // Every read is a new picture to the readers: nothing asks whether it
    // changed, so it is not compared. Captured into the spare picture, as
    // the board preview of the last read lies in the snapshot and is mostly
    // named again by this read before anything paints it; the spare holds
    // the preview of the read before last, which is copied out only when no
    // read named another since.
    DetachBoardPreview(g_spareSnapshot);
    if (desktop.CaptureScreen(captured, &g_spareSnapshot)) {
      PaintBlack(black, &g_spareSnapshot);
    } else {
      g_spareSnapshot = Image();
    }
    std::swap(g_spareSnapshot, g_windowSnapshot);
    BoardPreviewPicturesSwapped(g_spareSnapshot, g_windowSnapshot);
    ++g_snapshotSerial;
    g_capturedBits = nullptr;
    return captured;
  }
  // The capture writes into the snapshot's own pixels, so a board preview
  // lying in them is copied out first (once: it is then a picture of its own).
  DetachBoardPreview(g_windowSnapshot);
  const bool had_picture = !g_windowSnapshot.empty();
  const bool is_last = g_capturedBits != nullptr && g_windowSnapshot.bits() == g_capturedBits &&
                       g_capturedSerial == g_snapshotSerial;
  const Desktop::Recapture outcome =
      desktop.CaptureScreenAgain(captured, black, is_last, &g_windowSnapshot);
  bool changed = outcome == Desktop::Recapture::kChanged;
  if (outcome == Desktop::Recapture::kFailed) {
    g_windowSnapshot = Image();
    changed = had_picture;
  }
  if (changed) ++g_snapshotSerial;
  g_capturedBits = outcome == Desktop::Recapture::kFailed ? nullptr : g_windowSnapshot.bits();
  g_capturedSerial = g_snapshotSerial;
  return captured;
}

bool ReadMemo::Recall(const RecognitionValues& start, GameScreen& screen, int* result) const {
  if (!valid_ || serial_ != g_snapshotSerial) return false;
  // The window search of a fitted browser asks the desktop whether the window
  // still exists; that answer is not in the values.
  if (start.resizedBrowser != kNoWindow) return false;
  if (BoardPreviewVersion() != previewVersion_) return false;
  if (g_windowSnapshot.bits() != snapshotBits_ || g_windowSnapshot.width() != snapshotSize_.width ||
      g_windowSnapshot.height() != snapshotSize_.height) {
    return false;
  }
  if (!(start == start_)) return false;
  if (!PicturesStillTheSame(uses_)) return false;
  ApplyRecognitionValues(end_, screen);
  *result = result_;
  ++g_recalls;
  return true;
}

void ReadMemo::Record(RecognitionValues start, GameScreen& screen, int result, PictureUses uses) {
  valid_ = true;
  serial_ = g_snapshotSerial;
  start_ = std::move(start);
  end_ = CollectRecognitionValues(screen);
  result_ = result;
  uses_ = std::move(uses);
  previewVersion_ = BoardPreviewVersion();
  snapshotBits_ = g_windowSnapshot.bits();
  snapshotSize_ = {g_windowSnapshot.width(), g_windowSnapshot.height()};
}

}  // namespace velmora
