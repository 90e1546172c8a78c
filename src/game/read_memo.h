// A read of a window that has not changed by a pixel gives the last read's
// answer without searching again. The assistant watches a game for hours,
// mostly while nothing on the screen moves; such a read then costs a capture
// and a compare.
//
// A part of a read is a function of the snapshot's pixels, the reference
// pictures and the process-wide values it starts from. So when the pixels are
// the same, each reference picture it looked up is still the very same one,
// and every value (RecognitionValues) is what it was when that part last ran,
// the values it left then are put back instead of running it again. What a
// read does before its snapshot (the window search, the scan step, the
// first-seen tick, the zoom reset) always runs.
//
// Ownership: the memos are process-wide, as are the
// values they stand for. Thread-safety: user-interface thread only.
// Failure behaviour: anything that differs runs the part again; nothing here
// fails.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/objects.h"
#include "game/recognition_state.h"
#include "imaging/bitmap_ops.h"
#include "imaging/image.h"
#include "platform/desktop.h"
#include "platform/window_utils.h"
#include "util/geometry.h"

namespace velmora {

class GameScreen;

// Every process-wide value a read looks at or leaves behind, except the
// snapshot and the board preview (pictures of the window, compared by the
// memo through the snapshot's serial number instead).
struct RecognitionValues {
  int screenKind = 0;
  bool areaFound = false;
  Point markerPos{};
  Rect windowRect{};
  Rect prevWindowRect{};
  WindowId prevGameWindow = kNoWindow;
  uint32_t firstSeenTick = 0;
  int scanStep = 0;
  bool zoomResetPending = false;
  bool browserScaleUnmatched = false;
  bool homeIconSeen = false;
  Point homeIconPos{};
  WindowId resizedBrowser = kNoWindow;
  bool locatorCalledBefore = false;
  std::string blankState;
  std::string readerState;
  bool levelWon = false;
  std::array<Image, kRegionCount> buttonPictures;
  Rect boardPreviewRect{};
  PointList plankObjects;
  TileList slotTiles;
  PointList knobs;
  PlateList plates;
  PlateList alertPlates;
  TileList itemTiles;
  TileList baseTiles;
  TileList flavourTiles;
  Point dropPoint{};
  int colorTolerance = 0;
  int replayLevels = 0;
  bool autoPlayActive = false;
  // The screen's own: its game window, origin and regions.
  WindowId window = kNoWindow;
  int originX = 0;
  int originY = 0;
  std::array<Rect, kRegionCount> regions{};

  friend bool operator==(const RecognitionValues&, const RecognitionValues&) = default;
};

RecognitionValues CollectRecognitionValues(const GameScreen& screen);
// Sets every value of `values`; the settings and the play flags, which a read
// only looks at, are left alone.
void ApplyRecognitionValues(const RecognitionValues& values, GameScreen& screen);

// Reads of this process use the memos; off, every read searches as if the
// window had changed (the benchmarks of the searches, and the test that holds
// the two to each other). On at start.
void SetReadMemoEnabled(bool enabled);
bool ReadMemoEnabled();

// Counts the snapshots whose pixels differed from the one before; moves on
// also when the snapshot is replaced by anything other than TakeSnapshot.
uint64_t SnapshotSerial();
// Parts of reads recalled instead of run, since the process started.
uint64_t ReadMemoRecalls();
void InvalidateReadMemos();

// Captures the window into g_windowSnapshot, with the `covering` windows that
// lie on it masked. A picture equal to the snapshot pixel for pixel leaves the
// snapshot's serial as it is; the desktop tells (Desktop::CaptureScreenAgain),
// and where it keeps the last capture's raw pixels it converts only the rows
// that changed. Code that puts another picture into the snapshot calls
// InvalidateReadMemos, which also stops the next capture from taking the
// snapshot for the last one. `window_rect`, where given, is
// the window's rectangle as the caller read it with nothing sent to the
// desktop since; otherwise it is asked here. Returns the rectangle the
// capture was taken of; none when the window had none (it closed).
std::optional<Rect> TakeSnapshot(Desktop& desktop, WindowId window,
                                 const std::vector<WindowAndRect>& covering,
                                 std::optional<Rect> window_rect = std::nullopt);

// The last run of one part of a read: where it started and what it left.
class ReadMemo {
 public:
  // True, with the values put back and `*result` set, when `start` and the
  // snapshot are those of the last recorded run and its pictures still the
  // same.
  bool Recall(const RecognitionValues& start, GameScreen& screen, int* result) const;
  // Keeps this run: the values it started from and those it left, with the
  // pictures it looked up.
  void Record(RecognitionValues start, GameScreen& screen, int result, PictureUses uses);

 private:
  bool valid_ = false;
  uint64_t serial_ = 0;
  RecognitionValues start_;
  RecognitionValues end_;
  int result_ = 0;
  PictureUses uses_;
  // The board preview as the run left it: a read that is recalled must find
  // the same preview there.
  uint64_t previewVersion_ = 0;
  // The snapshot the run read: the serial tells its pixels, these that no
  // one put another picture in its place.
  const uint8_t* snapshotBits_ = nullptr;
  Size snapshotSize_{};
};

// Runs `part` (returning an int) through `memo`: recalled when possible, else
// run and recorded.
template <typename Part>
int RunThroughMemo(ReadMemo& memo, GameScreen& screen, Part part) {
  if (!ReadMemoEnabled()) return part();
  RecognitionValues start = CollectRecognitionValues(screen);
  int result = 0;
  if (memo.Recall(start, screen, &result)) return result;
  PictureUses uses;
  SetPictureUseLog(&uses);
  result = part();
  SetPictureUseLog(nullptr);
  memo.Record(std::move(start), screen, result, std::move(uses));
  return result;
}

}  // namespace velmora
