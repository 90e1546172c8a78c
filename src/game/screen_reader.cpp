// The per-tick read of the game screen: the buttons of dialog screens, the
// stars of a level result, and the pictures the hint display shows.
#include <array>
#include <initializer_list>
#include <utility>

#include "game/board_preview.h"
#include "game/game_screen.h"
#include "game/objects.h"
#include "game/picture_ids.h"
#include "game/read_memo.h"
#include "game/repeated_search.h"
#include "imaging/bitmap_ops.h"
#include "imaging/matching.h"
#include "platform/window_utils.h"
#include "settings/settings.h"

namespace velmora {
namespace {

constexpr int kStateLength = kRegionCount;

// Region indexes of the state string.
constexpr int kContinueRegion = 1;
constexpr int kNextRegion = 2;
constexpr int kReplayRegion = 3;
constexpr int kGreenBarRegion = 4;
constexpr int kGreenBoxRegion = 5;
constexpr int kResumeRegion = 6;
constexpr int kResultRegion = 7;

// "replaylevels" values.
constexpr int kReplayAfterLosses = 0;
constexpr int kReplayUntilThreeStars = 1;
constexpr int kReplayAlways = 2;

char Mark(bool found) {
  return found ? 'X' : '.';
}

// Searches the pictures one after the other in the region; the first found
// wins.
bool FindAnyInRegion(std::initializer_list<int> pictures, const Rect& region, int tolerance,
                     int percent, Point* found, int* which) {
  const ScopedColorTolerance scoped(tolerance);
  for (int id : pictures) {
    if (FindResourceBitmapInAreaLoose(id, found, region.left, region.top, region.right,
                                      region.bottom, percent)) {
      if (which != nullptr) *which = id;
      return true;
    }
  }
  return false;
}

}  // namespace

char GameScreen::FindContinueButton() {
  Point p{};
  if (!FindAnyInRegion({picture_id::kContinue, picture_id::kContinueAlt}, regions[kContinueRegion],
                       55, 20, &p, nullptr)) {
    return '.';
  }
  g_buttonPictures[kContinueRegion] = Image();
  regions[kContinueRegion] = {p.x - 70, p.y - 15, p.x + 70, p.y + 15};
  return 'X';
}

char GameScreen::FindResumeButton() {
  Point p{};
  int which = 0;
  if (!FindAnyInRegion({picture_id::kContinueGame, picture_id::kContinueGameAlt,
                        picture_id::kBackToGame, picture_id::kBackToGameAlt},
                       regions[kResumeRegion], 55, 20, &p, &which)) {
    return '.';
  }
  g_buttonPictures[kResumeRegion] = Image();
  const bool continue_game =
      which == picture_id::kContinueGame || which == picture_id::kContinueGameAlt;
  regions[kResumeRegion] = continue_game ? Rect{p.x - 90, p.y - 15, p.x + 50, p.y + 15}
                                         : Rect{p.x - 70, p.y - 15, p.x + 70, p.y + 15};
  return 'X';
}

char GameScreen::CheckNextButton() {
  Point p{};
  return Mark(FindAnyInRegion({picture_id::kNextButton, picture_id::kNextButtonAlt},
                              regions[kNextRegion], 35, 10, &p, nullptr));
}

char GameScreen::CheckReplayButton() {
  Point p{};
  return Mark(FindAnyInRegion({picture_id::kReplayButton, picture_id::kReplayButtonAlt},
                              regions[kReplayRegion], 35, 10, &p, nullptr));
}

char GameScreen::CheckGreenBarButton() {
  Point p{};
  return Mark(FindAnyInRegion({picture_id::kGreenBar, picture_id::kGreenBarAlt},
                              regions[kGreenBarRegion], 35, 10, &p, nullptr));
}

char GameScreen::CheckGreenBoxButton() {
  Point p{};
  return Mark(FindAnyInRegion({picture_id::kGreenBox, picture_id::kGreenBoxAlt},
                              regions[kGreenBoxRegion], 35, 10, &p, nullptr));
}

int GameScreen::CountStars() {
  const ScopedColorTolerance tolerance(35);
  Image area;
  CaptureArea(originX - 48, originY + 85, originX - 4, originY + 217, &area);
  const Image star = LoadResourceBitmap(picture_id::kStar);
  int stars = 0;
  FindEachOccurrence(std::move(area), star, 10, 5, [&](Point) { ++stars; });
  return stars;
}

void GameScreen::CaptureButtonPictures(const std::string& state) {
  for (int i = 0; i < kRegionCount && i < static_cast<int>(state.size()); ++i) {
    if (state[i] != 'X' || !g_buttonPictures[i].empty()) continue;
    const Rect& r = regions[i];
    CaptureArea(r.left, r.top, r.right, r.bottom, &g_buttonPictures[i]);
  }
}

void GameScreen::CaptureBoardPreview(int l, int t, int r, int b) {
  g_boardPreviewRect = {l, t, r, b};
  SetBoardPreviewArea(l, t, r, b);
}

std::string GameScreen::ReadScreen() {
  // A read is one look at the window: a picture folder made while it runs
  // counts from the next read.
  const PictureLookupScope lookups;
  // The state string is indexed by region everywhere; it must never be short.
  if (g_blankState.size() != kStateLength) g_blankState.assign(kStateLength, '.');

  if (!LocateGameArea()) return g_blankState;
  if (g_readerState.size() != kStateLength) g_readerState = g_blankState;
  // Nothing is read while the user is clicking (as the location just saw).
  if (buttonHeldAtLocation_) return g_readerState;

  RunThroughMemo(readMemo_, *this, [this] {
    ReadLocatedScreen();
    return 0;
  });
  return g_readerState;
}

void GameScreen::ReadLocatedScreen() {
  g_readerState = g_blankState;
  std::string& state = g_readerState;

  if (g_screenKind == kScreenBoard) {
    ReadPlankObjects();
    ReadSlotTiles();
    ReadKnobs();
    ReadPlates();
    ReadAlertPlates();
    ReadItemTiles();
    ReadBaseTiles();
    ReadFlavourTiles();
    CaptureBoardPreview(originX - 184, originY + 8, originX + 605, originY + 548);
  } else {
    ClearObjectLists();
  }

  const int replay = g_settings.ReplayLevels;
  switch (g_screenKind) {
    case kScreenPortalNoHome:
      state[kContinueRegion] = FindContinueButton();
      state[kResumeRegion] = FindResumeButton();
      break;
    case kScreenLostResult: {
      g_buttonPictures[kResultRegion] = Image();
      if (replay == kReplayAfterLosses || replay == kReplayAlways ||
          (replay == kReplayUntilThreeStars && CountStars() != 3)) {
        regions[kResultRegion] = regions[kReplayRegion];
        state[kResultRegion] = CheckReplayButton();
      }
      if (state[kResultRegion] != 'X') {
        regions[kResultRegion] = regions[kNextRegion];
        state[kResultRegion] = CheckNextButton();
      }
      if (state[kResultRegion] != 'X') {
        regions[kResultRegion] = regions[kReplayRegion];
        state[kResultRegion] = CheckReplayButton();
      }
      break;
    }
    case kScreenWonResult: {
      g_levelWon = true;
      g_buttonPictures[kResultRegion] = Image();
      if (replay == kReplayAlways || (replay == kReplayUntilThreeStars && CountStars() != 3)) {
        regions[kResultRegion] = regions[kReplayRegion];
        state[kResultRegion] = CheckReplayButton();
      }
      if (state[kResultRegion] != 'X') {
        regions[kResultRegion] = regions[kNextRegion];
        state[kResultRegion] = CheckNextButton();
      }
      break;
    }
    case kScreenGreenBar:
      state[kGreenBarRegion] = CheckGreenBarButton();
      break;
    case kScreenGreenBox:
      state[kGreenBoxRegion] = CheckGreenBoxButton();
      break;
    default:
      break;
  }
  if (g_screenKind != kScreenWonResult) g_levelWon = false;

  CaptureButtonPictures(state);
}

}  // namespace velmora
