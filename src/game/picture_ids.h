// The program's reference pictures: every id with its exact size. The cut
// tool sizes its cuts from this table, and tests compose screens with it.
// Thread-safety: constant data.
#pragma once

#include <array>
#include <optional>

#include "util/geometry.h"

namespace velmora {

struct PictureInfo {
  int id;
  int width;
  int height;
  const char* shows;
};

// Pictures the readers search for or cut templates from, and the skin, in
// order of id.
inline constexpr std::array<PictureInfo, 59> kPictureTable = {{
    {138, 94, 29, "button COLLAPSE, normal"},
    {139, 94, 29, "button COLLAPSE, hover"},
    {140, 94, 29, "button COLLAPSE, pressed"},
    {141, 94, 29, "button EXPAND, normal"},
    {142, 94, 29, "button EXPAND, hover"},
    {143, 94, 29, "button EXPAND, pressed"},
    {144, 94, 29, "button PLAY HINT, normal"},
    {145, 94, 29, "button PLAY HINT, hover"},
    {146, 94, 29, "button PLAY HINT, pressed"},
    {147, 94, 29, "button SHOW HINT, normal"},
    {148, 94, 29, "button SHOW HINT, hover"},
    {149, 94, 29, "button SHOW HINT, pressed"},
    {150, 94, 29, "button AUTOPLAY, normal"},
    {151, 94, 29, "button AUTOPLAY, hover"},
    {152, 94, 29, "button AUTOPLAY, pressed"},
    {153, 94, 29, "button STOP, normal"},
    {154, 94, 29, "button STOP, hover"},
    {155, 94, 29, "button STOP, pressed"},
    {156, 227, 328, "skin of the main window"},
    {157, 19, 19, "corner: wooden frame (play board)"},
    {158, 23, 23, "red gem on white"},
    {159, 94, 29, "button STOP, greyed"},
    {160, 94, 29, "button COLLAPSE, greyed"},
    {161, 94, 29, "button EXPAND, greyed"},
    {162, 94, 29, "button PLAY HINT, greyed"},
    {163, 94, 29, "button SHOW HINT, greyed"},
    {164, 94, 29, "button AUTOPLAY, greyed"},
    {165, 20, 20, "red square frame on white"},
    {166, 6, 25, "yellow stripe"},
    {169, 6, 25, "orange stripe"},
    {177, 19, 19, "corner: a face (green box screen)"},
    {178, 50, 43, "green box button"},
    {179, 50, 43, "green box button, second look"},
    {180, 19, 19, "corner: purple triangle on wood (green bar screen)"},
    {181, 124, 10, "green bar button"},
    {182, 124, 10, "green bar button, second look"},
    {183, 19, 19, "corner: red with gold edge (won level)"},
    {184, 126, 11, "next-level button"},
    {185, 126, 11, "next-level button, second look"},
    {186, 19, 19, "corner: blue with gold edge (lost level)"},
    {187, 129, 12, "replay button"},
    {188, 129, 12, "replay button, second look"},
    {189, 96, 80, "small tile sheet, 5 x 6 tiles of 16 x 16"},
    {190, 174, 145, "large tile sheet, 5 x 6 tiles of 29 x 29"},
    {191, 29, 29, "empty holder"},
    {192, 29, 29, "alert dish"},
    {193, 125, 25, "five base tiles"},
    {194, 126, 21, "six flavour tiles"},
    {195, 29, 29, "plain dish"},
    {196, 17, 17, "knob"},
    {197, 499, 46, "the empty plank"},
    {198, 15, 15, "star"},
    {986, 85, 8, "lettering CONTINUE"},
    {987, 85, 8, "lettering CONTINUE, second look"},
    {988, 23, 23, "home icon of the portal"},
    {989, 82, 9, "lettering BACK TO GAME"},
    {990, 83, 9, "lettering BACK TO GAME, second look"},
    {991, 78, 9, "lettering CONTINUE GAME"},
    {992, 83, 8, "lettering CONTINUE GAME, second look"},
}};

// Ids the readers use by name.
namespace picture_id {
inline constexpr int kCornerBoard = 157;
inline constexpr int kCornerGreenBox = 177;
inline constexpr int kGreenBox = 178;
inline constexpr int kGreenBoxAlt = 179;
inline constexpr int kCornerGreenBar = 180;
inline constexpr int kGreenBar = 181;
inline constexpr int kGreenBarAlt = 182;
inline constexpr int kCornerWon = 183;
inline constexpr int kNextButton = 184;
inline constexpr int kNextButtonAlt = 185;
inline constexpr int kCornerLost = 186;
inline constexpr int kReplayButton = 187;
inline constexpr int kReplayButtonAlt = 188;
inline constexpr int kSmallTileSheet = 189;
inline constexpr int kLargeTileSheet = 190;
inline constexpr int kEmptyHolder = 191;
inline constexpr int kAlertDish = 192;
inline constexpr int kBaseTiles = 193;
inline constexpr int kFlavourTiles = 194;
inline constexpr int kPlainDish = 195;
inline constexpr int kKnob = 196;
inline constexpr int kEmptyPlank = 197;
inline constexpr int kStar = 198;
inline constexpr int kContinueAlt = 986;
inline constexpr int kContinue = 987;
inline constexpr int kHomeIcon = 988;
inline constexpr int kBackToGame = 989;
inline constexpr int kBackToGameAlt = 990;
inline constexpr int kContinueGame = 991;
inline constexpr int kContinueGameAlt = 992;
}  // namespace picture_id

// The entry of `id`, or nothing for an id the program does not use.
constexpr std::optional<PictureInfo> FindPictureInfo(int id) {
  for (const PictureInfo& picture : kPictureTable) {
    if (picture.id == id) return picture;
  }
  return std::nullopt;
}

}  // namespace velmora
