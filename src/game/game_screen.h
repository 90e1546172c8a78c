// The program's eye on the game: finds the game window and the game area in it,
// tells which screen is up, and reads the buttons of dialog screens into the
// state string and the objects of the play board into the detected-object
// lists (game/objects.h). The process-wide results are in
// game/recognition_state.h.
//
// Ownership: GameScreen keeps the desktop by reference (the desktop must
// outlive it) and owns the seven reference pictures the board readers keep.
// Thread-safety: user-interface thread only.
// Failure behaviour: nothing throws or logs; a read that cannot find the game
// answers with false, ten '.' characters or unchanged lists.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/read_memo.h"
#include "game/recognition_state.h"
#include "imaging/image.h"
#include "platform/desktop.h"
#include "util/geometry.h"

namespace velmora {

class GameScreen {
 public:
  explicit GameScreen(Desktop& desktop);
  virtual ~GameScreen();
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;

  // --- Game window and game area --------------------------------------------
  // Chooses the game window into `hwnd`; false (and hwnd null) when there is
  // none.
  bool FindGameWindow();
  // The first step of every read: chooses the window, prepares the browser,
  // takes the snapshot and looks for a corner picture of the game. True when
  // the game area was located in this read.
  bool LocateGameArea();
  // The assistant's own windows: a capture never reads them as the game
  // (they are painted black in the snapshot where they lie over it).
  void SetOwnWindows(std::vector<WindowId> windows) { ownWindows_ = std::move(windows); }
  // Counts the locations begun, so that a caller can tell whether one ran.
  uint64_t Locations() const { return locations_; }
  // The rectangle of the followed window or of one of the assistant's own
  // windows as the latest location read it, with the rest of its questions,
  // just before its capture (the followed window's is the one captured);
  // none when that location stopped before its capture or did not read it.
  std::optional<Rect> RectAtLastCapture(WindowId window) const;
  // Fills `regions` and g_dropPoint from the current origin.
  void BuildRegionTable();

  bool IsGameAreaKnown() const;
  bool HasGameWindow() const;
  bool IsGameInFront() const;
  // The game in front, or one of the assistant's own windows: on desktops
  // where the focus follows the mouse, putting the cursor back over the
  // assistant after a click hands it the focus, which is no other program
  // taking the front from the game.
  bool IsGameOrOwnWindowInFront() const;
  // The window that holds the focus when it is neither the game's nor the
  // assistant's; kNoWindow otherwise. For the clicks after the first of a
  // move list: on a desktop whose focus follows the mouse the cursor put back
  // after each click takes the focus along, and twm leaves it with no window
  // (the pointer root) for some milliseconds on the way, which is no program
  // taking the front either.
  WindowId AnotherWindowInFront() const;
  Point GetOrigin() const;

  // --- Screen reader ------------------------------------------------------------
  // The per-tick read: ten characters, 'X' where the button of that region is
  // present in this read.
  std::string ReadScreen();
  // Stars of a level result (0..3 on a real screen).
  int CountStars();
  void CaptureButtonPictures(const std::string& state);
  void CaptureBoardPreview(int l, int t, int r, int b);

  char FindContinueButton();
  char FindResumeButton();
  char CheckNextButton();
  char CheckReplayButton();
  char CheckGreenBarButton();
  char CheckGreenBoxButton();

  // --- Object readers, in the order ReadScreen runs them -----------------------
  void ReadPlankObjects();
  void ReadSlotTiles();
  void ReadKnobs();
  void ReadPlates();
  void ReadAlertPlates();
  void ReadItemTiles();
  void ReadBaseTiles();
  void ReadFlavourTiles();
  // Class 0..5 of the colour mark below the dish at (x, y).
  int PlateColourClass(int x, int y);
  // Pixels of the progress colour in that mark.
  int PlateMarkPixels(int x, int y);

  // The chosen game window; kNoWindow when none.
  WindowId hwnd = kNoWindow;
  // Game-area origin in window coordinates; (0, 0) while not located.
  int originX = 0;
  int originY = 0;
  // Inclusive window-relative rectangles; index i belongs to position i of
  // the state string.
  std::array<Rect, kRegionCount> regions{};

 private:
  // One of the assistant's own windows (SetOwnWindows).
  bool IsOwnWindow(WindowId window) const;

  void ResetZoomIfDue();
  // True when it asked the desktop to resize the window.
  bool FitPageArea();
  bool SearchCorner(const Rect& area);
  // The parts of a read after its snapshot, which an unchanged window does
  // not run again (game/read_memo.h).
  bool LocateInSnapshot(const Rect& search, int w);
  void ReadLocatedScreen();

  Desktop& desktop_;
  std::vector<WindowId> ownWindows_;
  uint64_t locations_ = 0;
  // What RectAtLastCapture gives: the windows read by the latest location.
  std::vector<WindowAndRect> rectsAtLastCapture_;
  // The reference pictures the board readers keep for the whole run. The two
  // tile sheets and the two tile strips are kept as their tiles, cut once at
  // start-up: the readers test every tile at every board read.
  std::vector<Image> smallTiles_;         // sheet rows top to bottom, each left to right
  std::vector<Image> largeTiles_;         // the same order
  std::vector<Image> baseTileImages_;     // the five base tiles in strip order
  std::vector<Image> flavourTileImages_;  // the six flavour tiles in strip order
  Image alertDish_;
  Image plainDish_;
  Image knob_;
  ReadMemo locateMemo_;
  ReadMemo readMemo_;
  // The held-button check of the last location. A read asks it once: the
  // read itself presses no button, so a second ask a moment later would
  // answer the same.
  bool buttonHeldAtLocation_ = false;
};

}  // namespace velmora
