// Copies pixels of the root window (or of one window) into an Image, through a shared memory
// segment when the server allows it and through the connection otherwise.
//
// Ownership: owns two shared memory segments (kept between captures and grown
// when a larger one is needed: the last raw grab stays in one while the next
// goes to the other) and releases it when destroyed; borrows the
// connection, which must outlive it.
// Thread-safety: not thread-safe; used on the desktop's thread only.
// Failure behaviour: Grab() returns false and leaves `dest` unchanged where
// it could not copy; a refused segment switches to the plain path for good.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "imaging/image.h"
#include "platform/x11/xcb_connection.h"

namespace velmora::x11 {

class ScreenGrabber {
 public:
  // `use_shared_memory` false forces the plain path even where the server
  // offers MIT-SHM.
  ScreenGrabber(XcbConnection* connection, bool use_shared_memory);
  ~ScreenGrabber();
  ScreenGrabber(const ScreenGrabber&) = delete;
  ScreenGrabber& operator=(const ScreenGrabber&) = delete;

  // Whether the server's pixels are 32-bit blue-green-red words, the one
  // layout this grabber converts; when not, every Grab() fails.
  bool PixelFormatSupported() const { return format_supported_; }
  bool UsesSharedMemory() const { return use_shared_memory_; }

  // Copies the root window's block (x, y, width, height), which must lie on
  // the screen, into `dest` with its top-left corner at (dest_x, dest_y).
  bool Grab(int x, int y, int width, int height, Image* dest, int dest_x, int dest_y);
  // The same from a window's own contents: (x, y) is inside the window,
  // which must be viewable, and the block must lie within it.
  bool GrabFrom(xcb_drawable_t source, int x, int y, int width, int height, Image* dest, int dest_x,
                int dest_y);

  // The block (x, y, width, height) of `source` as the server's raw rows
  // (width * 4 bytes apart), through shared memory only; nullptr where that
  // failed. `*previous` receives the rows of the last GrabRaw when it was of
  // the same block of the same drawable, else nullptr; those rows stay valid
  // until the next grab of any kind.
  const uint8_t* GrabRaw(xcb_drawable_t source, int x, int y, int width, int height,
                         const uint8_t** previous);

  struct Block {
    xcb_drawable_t source = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Block&, const Block&) = default;
  };
  // A GrabRaw whose request went out and whose reply is still to come.
  struct PendingRaw {
    Block block;
    int segment = -1;
    unsigned int sequence = 0;
  };
  // GrabRaw in two halves, so that the request can go out with others: the
  // pending grab must be collected or dropped before any other grab.
  std::optional<PendingRaw> SendRaw(xcb_drawable_t source, int x, int y, int width, int height);
  const uint8_t* CollectRaw(const PendingRaw& pending, const uint8_t** previous);
  void DropRaw(const PendingRaw& pending);

 private:
  struct Segment {
    uint32_t id = 0;  // the server's name for the segment; 0 = none
    uint8_t* bytes = nullptr;
    size_t size = 0;
  };

  bool GrabShared(xcb_drawable_t source, int x, int y, int width, int height, Image* dest,
                  int dest_x, int dest_y);
  bool GrabPlain(xcb_drawable_t source, int x, int y, int width, int height, Image* dest,
                 int dest_x, int dest_y);
  // Fills segment `index` with the block; false where the server did not.
  bool FillSegment(int index, xcb_drawable_t source, int x, int y, int width, int height);
  // The two halves of FillSegment: the request (its sequence number, or none
  // where the segment could not be had), and the wait for its reply.
  std::optional<unsigned int> SendToSegment(int index, xcb_drawable_t source, int x, int y,
                                            int width, int height);
  bool SegmentFilled(unsigned int sequence, int width, int height);
  bool EnsureSegment(Segment& segment, size_t bytes);
  void ReleaseSegment(Segment& segment);
  bool ReadPixelFormat() const;
  // The segment the next grab may write: not the one with the last raw grab.
  int FreeSegment() const { return last_raw_ == 0 ? 1 : 0; }

  XcbConnection* connection_;
  bool use_shared_memory_;
  bool format_supported_;
  Segment segments_[2];
  // The segment holding the last GrabRaw and its block; -1 for none.
  int last_raw_ = -1;
  Block last_raw_block_;
};

}  // namespace velmora::x11
