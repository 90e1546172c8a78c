// window_probe.exe OUT_FILE: opens the main window as velmora.exe does (on a
// simulated game desktop, with default settings), lets it paint, and writes
// what the window system reports about it to OUT_FILE, one "name values..."
// line each. The window tests at other screen resolutions start it as a
// process of its own, since Wine reads the resolution once per process.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "imaging/bitmap_ops.h"
#include "platform/sim/sim_desktop.h"
#include "platform/win32/dpi_awareness.h"
#include "platform/win32/screen_capture.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "support/fresh_folder.h"
#include "support/win32/child_rect.h"
#include "ui_win32/base_template_dlg.h"
#include "util/wide_text.h"
#include "view/hint_display_render.h"
#include "view/skin_layout.h"

namespace velmora::win32 {
namespace {

void PumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  } while (GetTickCount() - start < milliseconds);
}

Rect ToRect(const RECT& r) {
  return Rect{r.left, r.top, r.right, r.bottom};
}

void WriteRect(FILE* out, const char* name, const Rect& r) {
  std::fprintf(out, "%s %d %d %d %d\n", name, r.left, r.top, r.right, r.bottom);
}

bool Inside(const Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Pixels of the client area, within the skin's size, that show neither the
// skin nor the look a button starts with; the status texts are left out.
int StrayPixels(CBaseTemplateDlg& window) {
  HWND hwnd = window.hwnd();
  RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT client{};
  GetClientRect(hwnd, &client);
  POINT at{0, 0};
  ClientToScreen(hwnd, &at);
  const int width = std::min<int>(client.right, kSkinWidth);
  const int height = std::min<int>(client.bottom, kSkinHeight);
  Image shot;
  if (!CaptureScreenRect(Rect{at.x, at.y, at.x + width - 1, at.y + height - 1}, &shot)) return -1;
  const Image skin = LoadResourceBitmap(kHintSkinPictureId);
  const struct {
    CBitmapBtn* button;
    Image look;
  } buttons[] = {
      {&window.autoPlayButton(), LoadResourceBitmap(kAutoPlayLooks.normal)},
      // The default button starts in its hover look.
      {&window.showHintButton(), LoadResourceBitmap(kShowHintLooks.hover)},
      {&window.playHintButton(), LoadResourceBitmap(kPlayHintLooks.normal)},
      {&window.collapseButton(), LoadResourceBitmap(kCollapseLooks.normal)},
  };
  int stray = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool text = false;
      for (int i = 0; i < kStatusTextCount; ++i) text = text || Inside(window.StatusRect(i), x, y);
      if (text) continue;
      ColorRef want = skin.GetPixel(x, y);
      for (const auto& b : buttons) {
        const Rect r = testing::ChildRect(hwnd, b.button->hwnd());
        if (Inside(r, x, y)) want = b.look.GetPixel(x - r.left, y - r.top);
      }
      if (shot.GetPixel(x, y) != want) ++stray;
    }
  }
  return stray;
}

int Probe(const std::wstring& out_path) {
  // As velmora.exe's CreateDesktop does, before any window.
  DeclareDpiAware();
  SetSettingsFilePathForProcess(testing::MakeFreshFolder("win32-probe") + "\\settings.ini");
  g_settings = Settings{};
  // The cursor away from where the window opens: no hover look but the
  // default button's.
  SetCursorPos(0, 0);
  SimDesktop desktop;
  desktop.SetScreenSize(Size{1600, 1000});
  CBaseTemplateDlg window(desktop);
  if (!window.Create(GetModuleHandleW(nullptr))) return 2;
  HWND hwnd = window.hwnd();
  window.Show();
  SetForegroundWindow(hwnd);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpFor(1500);

  FILE* out = _wfopen(out_path.c_str(), L"w");
  if (out == nullptr) return 3;
  HDC screen = GetDC(nullptr);
  std::fprintf(out, "dpi %d %d\n", GetDeviceCaps(screen, LOGPIXELSX),
               GetDeviceCaps(screen, LOGPIXELSY));
  ReleaseDC(nullptr, screen);
  std::fprintf(out, "aware %d\n", IsProcessDPIAware() ? 1 : 0);
  RECT r{};
  GetWindowRect(hwnd, &r);
  WriteRect(out, "window", ToRect(r));
  GetClientRect(hwnd, &r);
  WriteRect(out, "client", ToRect(r));
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
  WriteRect(out, "work", ToRect(monitor.rcWork));
  WriteRect(out, "display", testing::ChildRect(hwnd, window.display()));
  WriteRect(out, "show_hint", testing::ChildRect(hwnd, window.showHintButton().hwnd()));
  WriteRect(out, "play_hint", testing::ChildRect(hwnd, window.playHintButton().hwnd()));
  WriteRect(out, "auto_play", testing::ChildRect(hwnd, window.autoPlayButton().hwnd()));
  WriteRect(out, "collapse", testing::ChildRect(hwnd, window.collapseButton().hwnd()));
  std::fprintf(out, "stray %d\n", StrayPixels(window));
  std::fclose(out);
  window.End(IDCANCEL);
  return 0;
}

}  // namespace
}  // namespace velmora::win32

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_probe OUT_FILE\n");
    return 1;
  }
  return velmora::win32::Probe(argv[1]);
}
