// Pictures as the readers use them: the one snapshot of the game window per
// read, crops of it, the program's reference pictures, BMP files and the few
// marks the readers paint. All rectangles here are inclusive on all four
// sides: (l, t, r, b) covers (r - l + 1) x (b - t + 1) pixels.
//
// Failure behaviour: nothing throws or logs. A picture that cannot be made is
// the empty Image, which every search treats as "not found".
// Thread-safety: user-interface thread only (g_windowSnapshot is unlocked).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora {

// The last picture of the whole game window: pixel (x, y) is window
// coordinate (x, y). Replaced at every read; empty at start.
extern Image g_windowSnapshot;

// The reference picture of that id (1 to 65535): a file `<id>.bmp` in the
// override folder when there is one, else the picture built into the program.
// An unknown id or a damaged file gives the empty picture. The file name is
// made from the id only, and the folder is never listed. Pictures are decoded
// once and kept; each call looks the override file up (one stat; within a
// PictureLookupScope, below, only in folders that are there), and a file
// that is new, removed or changed (other identity, size or times) counts from
// that call on. A file changed in the last two seconds is read at every call,
// as a change within one tick of the file clock leaves its times as they were.
// Thread-safety: may be called from any thread.
Image LoadResourceBitmap(int id);
// The same picture, shared rather than copied, for callers that only look at
// it. Never null. The picture stays as it is while it is held, even when the
// file changes.
std::shared_ptr<const Image> SharedResourceBitmap(int id);

// While one lives on a thread, lookups there take an override folder that
// was missing at the scope's first lookup in it as missing until the scope
// ends: a read of the game looks up the same few pictures again and again,
// and most users have no such folder, so the read asks about each folder once
// instead of about each file at every lookup. Files in a folder that is there
// are still looked up at every call. Scopes may nest; the outermost counts.
class PictureLookupScope {
 public:
  PictureLookupScope();
  ~PictureLookupScope();
  PictureLookupScope(const PictureLookupScope&) = delete;
  PictureLookupScope& operator=(const PictureLookupScope&) = delete;
};

// The reference pictures handed out on this thread while a log is set, each
// id once with the picture it gave, so that a caller can tell later whether
// the same lookups would still give the same pictures. nullptr stops it.
using PictureUses = std::vector<std::pair<int, std::shared_ptr<const Image>>>;
void SetPictureUseLog(PictureUses* log);
// Whether each id still gives the very picture it gave (one lookup each); a
// file read again, even with the same pixels, counts as a change.
bool PicturesStillTheSame(const PictureUses& uses);

// The folder whose `<id>.bmp` files replace built-in pictures. Empty (the
// default) means `pictures` beside the executable, then the user's
// <data folder>/velmora/pictures (see PictureFolders in util/data_dirs.h):
// the first folder that has the file gives the picture.
void SetPictureOverrideFolder(const std::string& folder);
// The same with several folders, looked at in their order; none: the default.
void SetPictureOverrideFolders(const std::vector<std::string>& folders);
// The first folder in use, with the default resolved; empty when no folder
// can be told.
std::string PictureOverrideFolder();
// Every folder in use, in the order they are looked at.
std::vector<std::string> PictureOverrideFolders();

Size GetBitmapSize(const Image& bitmap);

// The source's pixels from (l, t) to (r, b) as a picture of their own.
// Pixels outside the source read as black. An empty source, or a rectangle
// with r < l or b < t (or beyond Image's size limits), gives the empty picture
// and false; else true. `out` may be the source itself; a picture of the
// crop's size in `out` is overwritten in place (the same bytes as a new one,
// without a new allocation).
bool CropBitmap(const Image& source, int l, int t, int r, int b, Image* out);

// CropBitmap of g_windowSnapshot: every capture of a read after the snapshot
// comes from the same moment. False (and the empty picture) before the first
// snapshot.
bool CaptureArea(int l, int t, int r, int b, Image* out);

// Writes an uncompressed 24-bit bottom-up BMP; false when the picture is empty
// or the file cannot be written.
bool SaveBitmapAsBmp(const Image& bitmap, const std::string& file_name);

// The closed outline (l, t) -> (r, t) -> (r, b) -> (l, b) in the pen colour,
// clipped to the picture: columns l and r of rows t to b, rows t and b of
// columns l to r. Swapped corners draw the same outline.
void DrawFrame(Image& bitmap, int l, int t, int r, int b, ColorRef pen);
// The same outline with the pixels strictly inside filled with `brush`.
void DrawFilledFrame(Image& bitmap, int l, int t, int r, int b, ColorRef pen, ColorRef brush);

// Paints the rectangle white inside a green (0x00FF00) one-pixel border, so
// that the next search in the same picture finds the next occurrence.
void BlankBitmapArea(Image& bitmap, int l, int t, int r, int b);

}  // namespace velmora
