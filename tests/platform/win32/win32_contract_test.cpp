// The desktop contract over the Win32 desktop. The windows are the test's
// own, made on the test's thread; waiting for the window system dispatches
// their messages, since nothing else would paint them.
#include <windows.h>
// The suite's BackendUnderTest::CreateWindow, not the Win32 macro.
#undef CreateWindow

#include <map>
#include <memory>
#include <string>

#include "platform/contract/desktop_contract.h"
#include "util/wide_text.h"
#include "platform/win32/win32_desktop.h"

namespace velmora::contract {
namespace {

HWND ToHwnd(WindowId window) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(window));
}

void DispatchPending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The client area in one colour, kept as the window's brush.
LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_ERASEBKGND) {
    RECT client{};
    GetClientRect(window, &client);
    FillRect(reinterpret_cast<HDC>(wparam), &client,
             reinterpret_cast<HBRUSH>(GetWindowLongPtrW(window, GWLP_USERDATA)));
    return 1;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

class Win32Backend final : public BackendUnderTest {
 public:
  ~Win32Backend() override {
    for (auto& [window, brush] : windows_) {
      if (IsWindow(ToHwnd(window))) DestroyWindow(ToHwnd(window));
      DeleteObject(brush);
    }
    DispatchPending();
    if (swapped_) SwapMouseButton(FALSE);
  }

  Desktop& desktop() override { return desktop_; }

  WindowId CreateWindow(const ContractWindowOptions& wanted) override {
    const std::wstring class_name = win32::ToWide(wanted.class_name);
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = PlainWindowProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = class_name.c_str();
    // A second registration of the same class fails harmlessly.
    RegisterClassW(&window_class);
    HWND hwnd = CreateWindowExW(0, class_name.c_str(), win32::ToWide(wanted.title).c_str(),
                                WS_OVERLAPPEDWINDOW, wanted.frame.left, wanted.frame.top,
                                wanted.frame.Width(), wanted.frame.Height(), nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (hwnd == nullptr) return kNoWindow;
    HBRUSH brush = CreateSolidBrush(wanted.fill);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(brush));
    const WindowId id = static_cast<WindowId>(reinterpret_cast<uintptr_t>(hwnd));
    windows_[id] = brush;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    const bool shown =
        Eventually([&] { return desktop_.IsVisible(id) && !desktop_.IsMinimized(id); });
    return shown ? id : kNoWindow;
  }

  bool MoveWindow(WindowId window, Point outer_top_left) override {
    return Known(window) &&
           SetWindowPos(ToHwnd(window), nullptr, outer_top_left.x, outer_top_left.y, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
  }
  bool RaiseWindow(WindowId window) override {
    return Known(window) &&
           SetWindowPos(ToHwnd(window), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE) != FALSE;
  }
  bool MinimizeWindow(WindowId window) override {
    if (!Known(window)) return false;
    ShowWindow(ToHwnd(window), SW_MINIMIZE);
    return true;
  }
  bool CloseWindow(WindowId window) override {
    return Known(window) && DestroyWindow(ToHwnd(window)) != FALSE;
  }

  // The user's hand: SetCursorPos, and SendInput's button events, which
  // Windows takes for the physical buttons as a mouse's own would be.
  bool UserMovesCursor(Point screen) override { return SetCursorPos(screen.x, screen.y) != FALSE; }
  bool UserSetsButton(MouseButton physical, bool down) override {
    INPUT input{};
    input.type = INPUT_MOUSE;
    if (physical == MouseButton::kLeft) {
      input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    } else {
      input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    }
    return SendInput(1, &input, sizeof input) == 1;
  }
  bool UserSwapsButtons(bool swapped) override {
    SwapMouseButton(swapped ? TRUE : FALSE);
    swapped_ = swapped;
    return true;
  }

  bool Eventually(const std::function<bool()>& done) override {
    // Windows and Wine answer within moments; a loaded machine gets ten
    // seconds.
    for (int i = 0; i < 1000; ++i) {
      DispatchPending();
      if (done()) return true;
      Sleep(10);
    }
    DispatchPending();
    return done();
  }

 private:
  bool Known(WindowId window) const { return windows_.count(window) != 0; }

  win32::Win32Desktop desktop_;
  std::map<WindowId, HBRUSH> windows_;
  bool swapped_ = false;
};

std::unique_ptr<BackendUnderTest> MakeWin32Backend(std::string* /*skip_reason*/) {
  return std::make_unique<Win32Backend>();
}

INSTANTIATE_TEST_SUITE_P(Win32, DesktopContractTest,
                         ::testing::Values(ContractBackend{"win32", &MakeWin32Backend}),
                         ContractBackendName);

}  // namespace
}  // namespace velmora::contract
