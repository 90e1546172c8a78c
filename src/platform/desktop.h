// The desktop as the assistant sees it: top-level windows and their children,
// the foreground window, screen capture, the cursor and the mouse buttons,
// synthetic input, and time. Every layer above talks to the platform only
// through this interface; `sim/` implements it in memory for tests and `x11/`
// on a real X server.
//
// Failure behaviour: no call throws and none ends the program. A window that
// no longer exists reads as invisible, untitled, classless and zero-sized, and
// requests on it return false.
//
// Thread-safety: every call is made on the user-interface thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora {

// Opaque window identifier; 0 is "no window".
using WindowId = uint64_t;
inline constexpr WindowId kNoWindow = 0;

// The class of the child window in which a Chromium-family browser draws its
// page: Chromium's own on Windows; on X11, where the browser draws the page
// into its top-level window, the backend gives the window such a child where
// the browser tells where the page lies.
inline constexpr char kPageAreaClass[] = "Chrome_RenderWidgetHostHWND";

enum class MouseButton { kLeft, kRight };

// Virtual key codes the program sends. The values follow the common
// virtual-key numbering so that key codes read the same on every backend.
using KeyCode = uint16_t;
inline constexpr KeyCode kKeyControl = 0x11;
inline constexpr KeyCode kKeyDigit0 = 0x30;
inline constexpr KeyCode kKeyEqualsPlus = 0xBB;  // the "=+" key
inline constexpr KeyCode kKeyMinus = 0xBD;       // the "-_" key

// The longest side of a capture any backend accepts: X coordinates are signed
// 16-bit, so no X screen reaches further, and every backend refuses the same
// rectangles. A capture must also fit an Image (Image::kMaxPixels).
inline constexpr int kMaxCaptureSide = 32767;

// What the window search judges a top-level window by, as the single calls
// (IsVisible, IsMinimized, Title, ClassName, GetWindowRect) answer them. The
// rectangle is asked only of a window that is visible, not minimised and
// titled, as no other can be chosen.
struct WindowFacts {
  bool visible = false;
  bool minimized = false;
  std::string title;
  std::string class_name;
  // False (and an empty rect) when not asked, or when the window is gone.
  bool has_rect = false;
  Rect rect;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // --- Windows -------------------------------------------------------------
  // Top-level windows, front to back in the stacking order.
  virtual std::vector<WindowId> TopLevelWindows() = 0;
  // All descendants of `parent`, parents before their children.
  virtual std::vector<WindowId> ChildWindows(WindowId parent) = 0;
  // The root window, which covers the whole screen.
  virtual WindowId DesktopWindow() = 0;
  // The parent of `window`: kNoWindow for none; the desktop window for a
  // top-level window.
  virtual WindowId Parent(WindowId window) = 0;

  virtual bool IsWindow(WindowId window) = 0;
  virtual bool IsVisible(WindowId window) = 0;
  virtual bool IsMinimized(WindowId window) = 0;
  virtual std::string Title(WindowId window) = 0;
  // On X11 the class name is the class part of WM_CLASS (the second string,
  // e.g. "Google-chrome"); the window search matches it exactly.
  virtual std::string ClassName(WindowId window) = 0;
  // The outer rectangle (frame included) in screen coordinates, right and
  // bottom exclusive (width = right - left). False when the window is gone.
  virtual bool GetWindowRect(WindowId window, Rect* rect) = 0;
  // GetWindowRect of each of `windows`, in their order; empty where the
  // window is gone. A backend where every question is a round trip to the
  // window system asks them all at once.
  virtual std::vector<std::optional<Rect>> GetWindowRects(const std::vector<WindowId>& windows);
  // The facts of each of `windows`, in their order. A backend where every
  // question is a round trip to the window system asks them of all windows
  // at once; the answers are those the single calls give.
  virtual std::vector<WindowFacts> DescribeWindows(const std::vector<WindowId>& windows);
  // The top-most window whose rectangle holds the screen point (a child
  // window where one is there), or kNoWindow.
  virtual WindowId WindowFromPoint(Point screen) = 0;

  virtual WindowId ForegroundWindow() = 0;
  // Asks for `window` to become the foreground window; the answer may be
  // refused by the window system.
  virtual bool SetForegroundWindow(WindowId window) = 0;
  // Resizes the outer rectangle, keeping its position and stacking place.
  virtual bool ResizeWindow(WindowId window, int width, int height) = 0;

  // --- Screen --------------------------------------------------------------
  // Copies the inclusive screen rectangle (right - left + 1 by
  // bottom - top + 1 pixels) as it is now, windows on top included. Parts
  // outside the screen are black. False (and an empty image) on failure,
  // and for a side longer than kMaxCaptureSide or a picture larger than
  // Image::kMaxPixels.
  virtual bool CaptureScreen(const Rect& inclusive, Image* out) = 0;
  // CaptureScreen into a picture that is captured again and again, with the
  // `black` rectangles (in the picture's own coordinates, right and bottom
  // exclusive) painted black, and the answer whether the picture now differs
  // by any pixel from what `*out` held before. `out_is_last` tells that
  // `*out` holds what this call left there last time, untouched since: a
  // backend that keeps the last capture's raw pixels then compares them
  // before it converts anything, and converts only the rows that changed.
  // On failure `*out` is emptied and the answer is kFailed.
  enum class Recapture { kFailed, kChanged, kUnchanged };
  virtual Recapture CaptureScreenAgain(const Rect& inclusive, const std::vector<Rect>& black,
                                       bool out_is_last, Image* out);
  virtual Size ScreenSize() = 0;
  // Logical dots per inch of the screen (96 at 100 % scaling).
  virtual int LogicalDpi() = 0;
  // The scale at which the program behind `window` draws its contents (a
  // browser's device scale factor): 1 where pixels are drawn one for one,
  // and where it cannot be told.
  virtual double DrawingScale(WindowId window) = 0;

  // --- Mouse and keyboard ----------------------------------------------------
  virtual Point CursorPos() = 0;
  // Whether the physical button is held now (not the logical primary one).
  virtual bool IsPhysicalButtonDown(MouseButton button) = 0;
  virtual bool ButtonsSwapped() = 0;
  // Whether synthetic input can be delivered at all (an X server without the
  // XTEST extension cannot); when false every Send* call fails.
  virtual bool InputAvailable() = 0;
  // Synthetic input, delivered as if from the real devices. Each returns
  // whether the window system took the event; false means it never arrived.
  virtual bool SendMouseMove(Point screen) = 0;
  virtual bool SendMouseButton(MouseButton button, bool down) = 0;
  virtual bool SendKey(KeyCode key, bool down) = 0;

  // --- Questions asked together ----------------------------------------------
  // Tells the desktop that the physical buttons, and whether each of
  // `windows` is shown and its rectangle, are about to be asked. A backend
  // where every question is a round trip asks them all at once now, and
  // answers each of those questions once from these replies, as long as
  // nothing else was sent to the window system since and until
  // ForgetAskedAhead(). The answers are those the calls would give.
  virtual void AskAhead(const std::vector<WindowId>& windows) { (void)windows; }
  virtual void ForgetAskedAhead() {}

  // --- Time ------------------------------------------------------------------
  // Milliseconds since an arbitrary start; wraps after 2^32 ms.
  virtual uint32_t TickCount() = 0;
  virtual void Sleep(int milliseconds) = 0;

  // --- Connection ------------------------------------------------------------
  // True once the connection to the window system has gone for good (the X
  // server ended); every call then fails quietly and the program should end.
  // May talk to the window system to find out.
  virtual bool ConnectionLost() = 0;
  // A file descriptor that turns readable whenever the window system sends
  // something, the end of the connection included, so that a program can
  // wait for it instead of asking ConnectionLost() on a timer; -1 where there
  // is none. Reading it is the backend's: the caller asks ConnectionLost(),
  // which takes what arrived.
  virtual int ConnectionHandle() { return -1; }

 private:
  // The picture the default CaptureScreenAgain captures into before it
  // compares; swapped with the caller's when they differ, so that neither
  // case copies a picture.
  Image spare_capture_;
};

// Paints the `black` rectangles of `picture` black, clipped to the picture.
void PaintBlack(const std::vector<Rect>& black, Image* picture);

}  // namespace velmora
