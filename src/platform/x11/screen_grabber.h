// Copies pixels of the root window (or of one window) into an Image, through a shared memory
// segment when the server allows it and through the connection otherwise.
//
// Ownership: owns the shared memory segment (kept between captures and grown
// when a larger one is needed) and releases it when destroyed; borrows the
// connection, which must outlive it.
// Thread-safety: not thread-safe; used on the desktop's thread only.
// Failure behaviour: Grab() returns false and leaves `dest` unchanged where
// it could not copy; a refused segment switches to the plain path for good.
#pragma once

#include <cstddef>
#include <cstdint>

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

 private:
  bool GrabShared(xcb_drawable_t source, int x, int y, int width, int height, Image* dest,
                  int dest_x, int dest_y);
  bool GrabPlain(xcb_drawable_t source, int x, int y, int width, int height, Image* dest,
                 int dest_x, int dest_y);
  bool EnsureSegment(size_t bytes);
  void ReleaseSegment();
  bool ReadPixelFormat() const;

  XcbConnection* connection_;
  bool use_shared_memory_;
  bool format_supported_;
  uint32_t segment_id_ = 0;  // the server's name for the segment; 0 = none
  uint8_t* segment_ = nullptr;
  size_t segment_size_ = 0;
};

}  // namespace velmora::x11
