// An in-memory desktop for tests: windows, a composed screen, the cursor, the
// mouse buttons, a scripted user and a clock that only moves when told to.
// Besides the Desktop interface it offers a control interface with which a
// test sets the scene and reads back the synthetic input the program sent.
// It has no faults of its own: tests break calls with a wrapper
// (tests/support/fault_injection_desktop.h).
//
// Ownership: the desktop owns its windows and their pictures; window ids are
// never reused within one SimDesktop.
// Thread-safety: none; one thread only. Nothing here starts a thread.
// Failure behaviour: as Desktop; control calls on a window that does not exist
// (or that the call does not apply to) return false and change nothing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "platform/desktop.h"

namespace velmora {

// One synthetic input event as the program sent it.
struct SimEvent {
  enum class Kind { kMouseMove, kMouseButton, kKey };

  Kind kind = Kind::kMouseMove;
  uint32_t tick = 0;                        // the clock when it was sent
  Point point;                              // kMouseMove: the requested screen point
  MouseButton button = MouseButton::kLeft;  // kMouseButton
  KeyCode key = 0;                          // kKey
  bool down = false;                        // kMouseButton, kKey

  friend bool operator==(const SimEvent&, const SimEvent&) = default;
};

// "100 move 5,6", "108 left down", "120 right up", "7 key 0x11 down": the tick
// first, so that a log reads as a timeline in test failures.
std::string ToString(const SimEvent& event);

class SimDesktop final : public Desktop {
 public:
  static constexpr ColorRef kDefaultBackground = MakeColor(0x20, 0x40, 0x60);
  static constexpr ColorRef kDefaultWindowFill = MakeColor(0xF0, 0xF0, 0xF0);

  // A 1920 x 1080 screen at 96 dpi, no windows, cursor at (0, 0), clock at 0.
  SimDesktop();

  // --- Scene -----------------------------------------------------------------
  // A new top-level window in front of all others, visible and not minimised.
  // `rect` is in screen coordinates, right and bottom exclusive. It is painted
  // with kDefaultWindowFill until it is given content.
  WindowId AddWindow(const std::string& class_name, const std::string& title, const Rect& rect);
  // A new child of `parent` (a top-level window or a child), in front of its
  // earlier siblings. `rect` is relative to the parent's top-left corner, so
  // the child moves with its parent. A child is transparent until it is given
  // content or a fill. kNoWindow when the parent does not exist.
  WindowId AddChild(WindowId parent, const std::string& class_name, const std::string& title,
                    const Rect& rect);

  // Keeps the size; for a child the position is relative to its parent.
  bool MoveWindow(WindowId window, int left, int top);
  // To the front or the back of its siblings (top-level windows among
  // themselves).
  bool Raise(WindowId window);
  bool Lower(WindowId window);
  // Top-level windows only. A minimised window keeps its rectangle, is not
  // painted and is not found by WindowFromPoint. Minimising or hiding the
  // foreground window leaves no foreground window.
  bool Minimize(WindowId window);
  bool Restore(WindowId window);
  bool Hide(WindowId window);
  bool Show(WindowId window);
  // Destroys the window and all its descendants.
  bool Close(WindowId window);
  bool SetTitle(WindowId window, const std::string& title);
  bool SetClassName(WindowId window, const std::string& class_name);

  // The picture drawn at the window's top-left corner, over its fill and
  // clipped to its rectangle (and its ancestors'). An empty image removes it.
  bool SetContent(WindowId window, Image content);
  // Keeps the child's distances to its parent's right and bottom edges when
  // the parent is resized, as a browser's page area follows its frame.
  bool AnchorToParentEdges(WindowId child);
  // A solid colour under the content; std::nullopt makes the window
  // transparent where it has no content.
  bool SetFill(WindowId window, std::optional<ColorRef> fill);
  // The colour of the screen where no window is.
  void SetBackground(ColorRef color) { background_ = color; }

  // --- Focus -----------------------------------------------------------------
  // What the user does by clicking a window: its top-level window is restored,
  // raised and becomes the foreground window. Never refused.
  bool Activate(WindowId window);
  // No window holds the focus, as when a window manager whose focus follows
  // the mouse has given it to the pointer root: the windows stay as they are.
  void ClearFocus() { foreground_ = kNoWindow; }
  int foreground_requests() const { return foreground_requests_; }
  int resize_requests() const { return resize_requests_; }

  // --- Screen ----------------------------------------------------------------
  void SetScreenSize(Size size) { screen_ = size; }
  void SetLogicalDpi(int dpi) { dpi_ = dpi; }
  // The scale the program behind `window` draws at (1 unless set).
  bool SetDrawingScale(WindowId window, double scale);
  int capture_count() const { return capture_count_; }

  // --- Cursor, buttons and the scripted user ---------------------------------
  // The user moves the cursor (kept on the screen; not logged).
  void SetCursorPos(Point screen);
  // The user presses or releases a physical button until told otherwise:
  // the holds scripted for that button are forgotten.
  void SetPhysicalButton(MouseButton button, bool down);
  void SetButtonsSwapped(bool swapped) { swapped_ = swapped; }
  // The user holds `button` while the clock reads from `from_tick` up to but
  // not including `to_tick`; the interval may run across the wrap of the
  // clock.
  void HoldButton(MouseButton button, uint32_t from_tick, uint32_t to_tick);
  // The user moves the cursor to `screen` when the clock reaches `tick` (at
  // once when it reads `tick` now). Moves fire as the clock advances, in the
  // order of their ticks.
  void MoveCursorAt(uint32_t tick, Point screen);
  // Forgets the scripted user: both buttons up, no holds, no moves to come.
  // The cursor stays where it is.
  void ResetUser();

  // --- Clock -----------------------------------------------------------------
  // Sets the clock without running the scripted moves in between.
  void SetTickCount(uint32_t tick) { tick_ = tick; }
  // Advances the clock (wrapping at 2^32), running the scripted moves whose
  // tick is reached. Sleep does the same.
  void AdvanceClock(uint32_t milliseconds);

  // --- Synthetic input log ---------------------------------------------------
  const std::vector<SimEvent>& events() const { return events_; }
  std::vector<std::string> EventStrings() const;
  void ClearEvents() { events_.clear(); }

  // --- Desktop ---------------------------------------------------------------
  std::vector<WindowId> TopLevelWindows() override;
  std::vector<WindowId> ChildWindows(WindowId parent) override;
  WindowId DesktopWindow() override { return kDesktopId; }
  WindowId Parent(WindowId window) override;
  bool IsWindow(WindowId window) override;
  bool IsVisible(WindowId window) override;
  bool IsMinimized(WindowId window) override;
  std::string Title(WindowId window) override;
  std::string ClassName(WindowId window) override;
  bool GetWindowRect(WindowId window, Rect* rect) override;
  WindowId WindowFromPoint(Point screen) override;
  WindowId ForegroundWindow() override { return foreground_; }
  bool SetForegroundWindow(WindowId window) override;
  bool ResizeWindow(WindowId window, int width, int height) override;
  bool CaptureScreen(const Rect& inclusive, Image* out) override;
  Size ScreenSize() override { return screen_; }
  int LogicalDpi() override { return dpi_; }
  double DrawingScale(WindowId window) override;
  Point CursorPos() override { return cursor_; }
  bool IsPhysicalButtonDown(MouseButton button) override;
  bool ButtonsSwapped() override { return swapped_; }
  bool InputAvailable() override { return true; }
  bool SendMouseMove(Point screen) override;
  bool SendMouseButton(MouseButton button, bool down) override;
  bool SendKey(KeyCode key, bool down) override;
  uint32_t TickCount() override { return tick_; }
  void Sleep(int milliseconds) override;
  bool ConnectionLost() override { return false; }

 private:
  static constexpr WindowId kDesktopId = 0x10;
  static constexpr WindowId kFirstWindowId = 0x1001;

  struct Window {
    WindowId parent = kNoWindow;
    std::string class_name;
    std::string title;
    Rect rect;  // relative to the parent's top-left corner
    bool visible = true;
    bool minimized = false;
    bool anchored = false;  // follows the parent's right and bottom edges
    double drawing_scale = 1.0;
    std::optional<ColorRef> fill;
    Image content;
    std::vector<WindowId> children;  // front to back
  };
  struct Hold {
    MouseButton button;
    uint32_t from;
    uint32_t to;
  };
  struct ScriptedMove {
    uint32_t tick;
    Point point;
  };

  Window* Find(WindowId window);
  // The window's rectangle in screen coordinates (the desktop's is the screen).
  Rect ScreenRect(WindowId window);
  bool IsTopLevel(WindowId window);
  std::vector<WindowId>& Siblings(WindowId window);
  void AppendDescendants(WindowId parent, std::vector<WindowId>* out);
  WindowId HitTest(WindowId window, Point screen);
  void Paint(WindowId window, const Rect& clip, const Rect& capture, Image* out);
  void Erase(WindowId window);
  void Resize(WindowId window, int width, int height);
  Point ClampToScreen(Point screen) const;

  std::map<WindowId, Window> windows_;
  WindowId next_id_ = kFirstWindowId;
  WindowId foreground_ = kNoWindow;
  ColorRef background_ = kDefaultBackground;
  Size screen_{1920, 1080};
  int dpi_ = 96;
  int foreground_requests_ = 0;
  int resize_requests_ = 0;
  int capture_count_ = 0;

  Point cursor_;
  bool swapped_ = false;
  bool physical_down_[2] = {false, false};
  std::vector<Hold> holds_;
  std::vector<ScriptedMove> scripted_moves_;

  uint32_t tick_ = 0;
  std::vector<SimEvent> events_;
};

}  // namespace velmora
