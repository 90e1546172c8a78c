// The process-wide state of the game-area locator and of the screen reader.
// The values keep the result of the last read between reads; the play cycle,
// the hint display, the move execution and the bug report read them.
//
// Ownership: the pictures are owned here and replaced by the reader.
// Thread-safety: user-interface thread only; nothing here is locked.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "imaging/image.h"
#include "platform/desktop.h"
#include "util/geometry.h"

namespace velmora {

// --- Locator ------------------------------------------------------------------

// The kinds of screen g_screenKind names. The numbers are the ones the bug
// report, the activity log and `inspect --json` show. There is no kind 6.
enum ScreenKind : int {
  kScreenNone = 0,            // nothing located yet
  kScreenLostResult = 1,      // result of a lost level
  kScreenWonResult = 2,       // result of a won level
  kScreenGreenBar = 3,        // screen with the green bar button
  kScreenGreenBox = 4,        // screen with the green box button
  kScreenBoard = 5,           // the play board
  kScreenPortalWithHome = 7,  // portal page of a fitted window, home icon seen
  kScreenPortalNoHome = 8,    // the same without the home icon
};

// Kind of the screen found by the last successful location (a ScreenKind).
// kScreenNone until the first location; kept when one fails.
extern int g_screenKind;
// The last location succeeded.
extern bool g_areaFound;
// Centre of the corner picture found last.
extern Point g_markerPos;
// The game window's screen rectangle at this read and at the previous one.
extern Rect g_windowRect;
extern Rect g_prevWindowRect;
// Game window of the previous read.
extern WindowId g_prevGameWindow;
// Tick count when the current game window was first seen.
extern uint32_t g_firstSeenTick;
// Which part of the window the corner search covers: 1..4 the quarters,
// 5 a strip down the middle, 6 a strip across it, 7 the box around the last
// corner. 0 before the first search.
extern int g_scanStep;
// The page zoom of the current window still has to be reset.
extern bool g_zoomResetPending;
// The game window's browser draws at a scale that no zoom level undoes: the
// game cannot be matched until the browser runs at scale 1.
extern bool g_browserScaleUnmatched;
// The portal's home icon was found in this read, and where it was last found.
extern bool g_homeIconSeen;
extern Point g_homeIconPos;
// The game window once its page area has been fitted to 848 x 600.
extern WindowId g_resizedBrowser;

// --- Screen reader ---------------------------------------------------------------

inline constexpr int kRegionCount = 10;

// Ten '.' characters once made (empty at start).
extern std::string g_blankState;
// The reader's last answer, kept between reads (empty before the first
// located read).
extern std::string g_readerState;
// The last located read showed the result of a won level.
extern bool g_levelWon;
// Picture of the button of region i, captured once while it is present; the
// empty picture while none has been captured.
extern std::array<Image, kRegionCount> g_buttonPictures;
// Area of the play board, refreshed on every board read; its picture is
// BoardPreview() (game/board_preview.h).
extern Rect g_boardPreviewRect;

// Puts every value above, the detected-object lists, the window snapshot and
// the colour tolerance back to their start values. For tests and tools that
// run several independent reads in one process.
void ResetRecognitionState();

}  // namespace velmora
