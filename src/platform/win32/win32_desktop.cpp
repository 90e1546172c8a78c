#include "platform/win32/win32_desktop.h"

#include <windows.h>

#include "platform/absolute_coordinates.h"
#include "platform/win32/screen_capture.h"
#include "util/wide_text.h"

namespace velmora::win32 {
namespace {

HWND ToHwnd(WindowId window) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(window));
}

WindowId ToId(HWND hwnd) {
  return static_cast<WindowId>(reinterpret_cast<uintptr_t>(hwnd));
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM list) {
  reinterpret_cast<std::vector<WindowId>*>(list)->push_back(ToId(hwnd));
  return TRUE;
}

// A null handle is the desktop to most user32 calls; here it is no window.
bool Exists(WindowId window) {
  return window != kNoWindow && ::IsWindow(ToHwnd(window)) != FALSE;
}

bool SendOne(INPUT* input) {
  return SendInput(1, input, sizeof(INPUT)) == 1;
}

}  // namespace

std::vector<WindowId> Win32Desktop::TopLevelWindows() {
  std::vector<WindowId> windows;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<WindowId> Win32Desktop::ChildWindows(WindowId parent) {
  std::vector<WindowId> windows;
  if (!Exists(parent)) return windows;
  // EnumChildWindows walks all descendants, each child before its own
  // children.
  EnumChildWindows(ToHwnd(parent), CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

WindowId Win32Desktop::DesktopWindow() {
  return ToId(GetDesktopWindow());
}

WindowId Win32Desktop::Parent(WindowId window) {
  if (!Exists(window)) return kNoWindow;
  // GetParent would answer with the owner of an owned top-level window;
  // GA_PARENT gives the real parent, the desktop window for a top-level one.
  return ToId(GetAncestor(ToHwnd(window), GA_PARENT));
}

bool Win32Desktop::IsWindow(WindowId window) {
  return Exists(window);
}

bool Win32Desktop::IsVisible(WindowId window) {
  return Exists(window) && IsWindowVisible(ToHwnd(window)) != FALSE;
}

bool Win32Desktop::IsMinimized(WindowId window) {
  return Exists(window) && IsIconic(ToHwnd(window)) != FALSE;
}

std::string Win32Desktop::Title(WindowId window) {
  if (!Exists(window)) return std::string();
  // GetWindowTextW reads another process's title without sending it a
  // message, so a hung browser cannot stall the search; the length query is
  // only a size hint and may be larger than the title.
  const int length = GetWindowTextLengthW(ToHwnd(window));
  if (length <= 0) return std::string();
  std::wstring title(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(ToHwnd(window), title.data(), length + 1);
  if (copied <= 0) return std::string();
  title.resize(static_cast<size_t>(copied));
  return ToUtf8(title);
}

std::string Win32Desktop::ClassName(WindowId window) {
  if (!Exists(window)) return std::string();
  // Class names are at most 256 characters.
  wchar_t name[257] = {};
  const int copied = GetClassNameW(ToHwnd(window), name, 257);
  if (copied <= 0) return std::string();
  return ToUtf8(std::wstring_view(name, static_cast<size_t>(copied)));
}

bool Win32Desktop::GetWindowRect(WindowId window, Rect* rect) {
  *rect = Rect{};
  RECT r{};
  if (!Exists(window) || ::GetWindowRect(ToHwnd(window), &r) == FALSE) return false;
  *rect = Rect{r.left, r.top, r.right, r.bottom};
  return true;
}

WindowId Win32Desktop::WindowFromPoint(Point screen) {
  return ToId(::WindowFromPoint(POINT{screen.x, screen.y}));
}

WindowId Win32Desktop::ForegroundWindow() {
  HWND foreground = GetForegroundWindow();
  // Windows leaves a window that was minimised active when nothing else
  // takes the activation; it is in front of nothing.
  if (foreground != nullptr && IsIconic(foreground)) return kNoWindow;
  return ToId(foreground);
}

bool Win32Desktop::SetForegroundWindow(WindowId window) {
  if (!Exists(window) || ToHwnd(window) == GetDesktopWindow()) return false;
  // Windows refuses activation to a process the user is not working with
  // (the foreground lock); that refusal is the false answer, not an error.
  return ::SetForegroundWindow(ToHwnd(window)) != FALSE;
}

bool Win32Desktop::ResizeWindow(WindowId window, int width, int height) {
  if (!Exists(window) || ToHwnd(window) == GetDesktopWindow()) return false;
  if (width <= 0 || height <= 0) return false;
  return SetWindowPos(ToHwnd(window), nullptr, 0, 0, width, height,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER) != FALSE;
}

bool Win32Desktop::CaptureScreen(const Rect& inclusive, Image* out) {
  return CaptureScreenRect(inclusive, out);
}

Size Win32Desktop::ScreenSize() {
  return Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

int Win32Desktop::LogicalDpi() {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return 96;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

double Win32Desktop::DrawingScale(WindowId /*window*/) {
  // Windows does not say at what scale another program draws inside its
  // window; a browser's own zoom and device scale are not visible here.
  return 1.0;
}

Point Win32Desktop::CursorPos() {
  POINT p{};
  // Fails on a secure desktop (the lock screen); there is no cursor to read.
  if (GetCursorPos(&p) == FALSE) return Point{};
  return Point{p.x, p.y};
}

bool Win32Desktop::IsPhysicalButtonDown(MouseButton button) {
  // GetAsyncKeyState reports the physical buttons, before any swap.
  const int key = button == MouseButton::kLeft ? VK_LBUTTON : VK_RBUTTON;
  return (static_cast<unsigned short>(GetAsyncKeyState(key)) & 0x8000u) != 0;
}

bool Win32Desktop::ButtonsSwapped() {
  return GetSystemMetrics(SM_SWAPBUTTON) != 0;
}

bool Win32Desktop::InputAvailable() {
  return true;
}

bool Win32Desktop::SendMouseMove(Point screen) {
  const Point absolute = NormalizedAbsolutePoint(screen, ScreenSize());
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = absolute.x;
  input.mi.dy = absolute.y;
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return SendOne(&input);
}

bool Win32Desktop::SendMouseButton(MouseButton button, bool down) {
  // The flags name physical buttons; Windows applies the user's swap.
  INPUT input{};
  input.type = INPUT_MOUSE;
  if (button == MouseButton::kLeft) {
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  } else {
    input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
  }
  return SendOne(&input);
}

bool Win32Desktop::SendKey(KeyCode key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  return SendOne(&input);
}

uint32_t Win32Desktop::TickCount() {
  return GetTickCount();
}

void Win32Desktop::Sleep(int milliseconds) {
  if (milliseconds <= 0) {
    ::Sleep(0);
    return;
  }
  const DWORD start = GetTickCount();
  ::Sleep(static_cast<DWORD>(milliseconds));
  // GetTickCount moves in steps of 10 to 16 ms (and under Wine may lag the
  // sleep), so the sleep goes on until the program's own clock has seen it
  // all: timings measured with TickCount never come out shorter.
  while (GetTickCount() - start < static_cast<DWORD>(milliseconds)) ::Sleep(1);
}

bool Win32Desktop::ConnectionLost() {
  return false;
}

}  // namespace velmora::win32
