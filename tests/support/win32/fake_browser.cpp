// A stand-in for a Chromium window on Windows, for tests under Wine: a
// top-level window of class "Chrome_WidgetWin_1" with a strip of browser
// chrome above a "Chrome_RenderWidgetHostHWND" child (the page area), which
// shows a BMP at 1:1 from its top-left corner and logs what it receives.
//
//   fake_browser --picture page.bmp --log events.txt [--title TEXT]
//                [--class NAME] [--at X,Y] [--page WxH | --outer WxH]
//
// Commands arrive one a line on standard input; each is answered on standard
// output with "ok <command>" once done, or "error <why>":
//   title <text>        set the window title (may be empty)
//   frame <path.bmp>    show another picture
//   resize <w> <h>      resize the outer window
//   move <x> <y>        move the outer window
//   minimise | restore  iconify or restore the window
//   front               ask to become the foreground window
//   where               answer "ok where <window> <page> <l,t,r,b> <l,t,r,b>"
//                       with both handles and both screen rectangles
//   close               close the window and end
// The end of standard input closes the window too, so a test that dies never
// leaves a browser behind. At start "ready <window> <page>" is printed.
//
// The log has one line per event, flushed at once, with points in page
// coordinates: "left-down x,y", "left-up x,y", "right-down x,y",
// "right-up x,y", "key-down 0x11", "key-up 0x30".
#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "util/wide_text.h"

namespace {

using velmora::win32::ToWide;

constexpr UINT kCommandMessage = WM_APP + 1;
// The tab and address bar above the page, as in a real browser.
constexpr int kChromeHeight = 80;
constexpr wchar_t kPageClass[] = L"Chrome_RenderWidgetHostHWND";

HWND g_frame = nullptr;
HWND g_page = nullptr;
HBITMAP g_picture = nullptr;
FILE* g_log = nullptr;

void Log(const char* format, ...) {
  if (g_log == nullptr) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(g_log, format, args);
  va_end(args);
  std::fputc('\n', g_log);
  std::fflush(g_log);
}

void Reply(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

bool LoadPicture(const std::string& path) {
  HBITMAP picture = static_cast<HBITMAP>(LoadImageW(nullptr, ToWide(path).c_str(), IMAGE_BITMAP, 0,
                                                    0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (picture == nullptr) return false;
  if (g_picture != nullptr) DeleteObject(g_picture);
  g_picture = picture;
  if (g_page != nullptr) InvalidateRect(g_page, nullptr, TRUE);
  return true;
}

std::string Hex(HWND window) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
  return text;
}

std::string RectText(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  char text[64];
  std::snprintf(text, sizeof text, "%ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
  return text;
}

void LayOutPage() {
  RECT client{};
  GetClientRect(g_frame, &client);
  const int height = client.bottom - kChromeHeight;
  MoveWindow(g_page, 0, kChromeHeight, client.right, height > 0 ? height : 0, TRUE);
}

// Runs one command on the window's thread; the answer line.
std::string Execute(const std::string& line) {
  const size_t space = line.find(' ');
  const std::string verb = line.substr(0, space);
  const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
  int a = 0;
  int b = 0;
  if (verb == "title") {
    SetWindowTextW(g_frame, ToWide(rest).c_str());
  } else if (verb == "frame") {
    if (!LoadPicture(rest)) return "error cannot read " + rest;
    UpdateWindow(g_page);
  } else if (verb == "resize" && std::sscanf(rest.c_str(), "%d %d", &a, &b) == 2) {
    SetWindowPos(g_frame, nullptr, 0, 0, a, b, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(g_frame);
  } else if (verb == "move" && std::sscanf(rest.c_str(), "%d %d", &a, &b) == 2) {
    SetWindowPos(g_frame, nullptr, a, b, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(g_frame);
  } else if (verb == "minimise") {
    ShowWindow(g_frame, SW_MINIMIZE);
  } else if (verb == "restore") {
    ShowWindow(g_frame, SW_RESTORE);
    UpdateWindow(g_frame);
  } else if (verb == "front") {
    SetForegroundWindow(g_frame);
  } else if (verb == "where") {
    return "ok where " + Hex(g_frame) + " " + Hex(g_page) + " " + RectText(g_frame) + " " +
           RectText(g_page);
  } else if (verb == "close") {
    DestroyWindow(g_frame);
  } else {
    return "error unknown command: " + line;
  }
  return "ok " + verb;
}

LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const int x = static_cast<short>(LOWORD(lparam));
  const int y = static_cast<short>(HIWORD(lparam));
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      if (g_picture != nullptr) {
        BITMAP info{};
        GetObjectW(g_picture, sizeof info, &info);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(memory, g_picture);
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
      }
      EndPaint(window, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
      Log("left-down %d,%d", x, y);
      return 0;
    case WM_LBUTTONUP:
      Log("left-up %d,%d", x, y);
      return 0;
    case WM_RBUTTONDOWN:
      Log("right-down %d,%d", x, y);
      return 0;
    case WM_RBUTTONUP:
      Log("right-up %d,%d", x, y);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      Log("key-down 0x%02x", static_cast<unsigned>(wparam));
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      Log("key-up 0x%02x", static_cast<unsigned>(wparam));
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kCommandMessage:
      return reinterpret_cast<LRESULT>(
          new std::string(Execute(*reinterpret_cast<std::string*>(lparam))));
    case WM_SIZE:
      if (g_page != nullptr) LayOutPage();
      return 0;
    case WM_SETFOCUS:
      // Keys go to the page, as in the browser.
      if (g_page != nullptr) SetFocus(g_page);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

// Reads the commands and hands each to the window's thread.
DWORD WINAPI ReadCommands(LPVOID) {
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.empty()) continue;
    if (!IsWindow(g_frame)) break;
    auto* answer = reinterpret_cast<std::string*>(
        SendMessageW(g_frame, kCommandMessage, 0, reinterpret_cast<LPARAM>(&line)));
    if (answer == nullptr) break;  // the window went away meanwhile
    Reply(*answer);
    delete answer;
    if (line == "close") return 0;
  }
  PostMessageW(g_frame, WM_CLOSE, 0, 0);
  return 0;
}

struct Options {
  std::string picture;
  std::string log;
  std::string title = "Fake browser";
  std::string frame_class = "Chrome_WidgetWin_1";
  int x = 40;
  int y = 30;
  int page_width = 848;
  int page_height = 600;
  int outer_width = 0;  // 0: from the page size
  int outer_height = 0;
};

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--picture") {
      options->picture = value;
    } else if (name == "--log") {
      options->log = value;
    } else if (name == "--title") {
      options->title = value;
    } else if (name == "--class") {
      options->frame_class = value;
    } else if (name == "--at") {
      if (std::sscanf(value, "%d,%d", &options->x, &options->y) != 2) return false;
    } else if (name == "--page") {
      if (std::sscanf(value, "%dx%d", &options->page_width, &options->page_height) != 2) {
        return false;
      }
    } else if (name == "--outer") {
      if (std::sscanf(value, "%dx%d", &options->outer_width, &options->outer_height) != 2) {
        return false;
      }
    } else {
      return false;
    }
  }
  return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: fake_browser --picture page.bmp --log events.txt [--title TEXT] "
                 "[--class NAME] [--at X,Y] [--page WxH | --outer WxH]\n");
    return 2;
  }
  if (!options.log.empty()) g_log = std::fopen(options.log.c_str(), "w");
  if (!options.picture.empty() && !LoadPicture(options.picture)) {
    std::fprintf(stderr, "fake_browser: cannot read %s\n", options.picture.c_str());
    return 1;
  }

  HINSTANCE instance = GetModuleHandleW(nullptr);
  const std::wstring frame_class = ToWide(options.frame_class);
  WNDCLASSW frame{};
  frame.lpfnWndProc = FrameProc;
  frame.hInstance = instance;
  frame.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  frame.lpszClassName = frame_class.c_str();
  WNDCLASSW page{};
  page.lpfnWndProc = PageProc;
  page.hInstance = instance;
  page.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  page.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  page.lpszClassName = kPageClass;
  if (RegisterClassW(&frame) == 0 || RegisterClassW(&page) == 0) return 1;

  const DWORD style = WS_OVERLAPPEDWINDOW;
  int width = options.outer_width;
  int height = options.outer_height;
  if (width <= 0 || height <= 0) {
    RECT r{0, 0, options.page_width, options.page_height + kChromeHeight};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    width = r.right - r.left;
    height = r.bottom - r.top;
  }
  g_frame = CreateWindowExW(0, frame_class.c_str(), ToWide(options.title).c_str(), style, options.x,
                            options.y, width, height, nullptr, nullptr, instance, nullptr);
  if (g_frame == nullptr) return 1;
  g_page = CreateWindowExW(0, kPageClass, L"", WS_CHILD | WS_VISIBLE, 0, kChromeHeight, 1, 1,
                           g_frame, nullptr, instance, nullptr);
  if (g_page == nullptr) return 1;
  LayOutPage();
  ShowWindow(g_frame, SW_SHOWNORMAL);
  UpdateWindow(g_frame);
  SetForegroundWindow(g_frame);

  Reply("ready " + Hex(g_frame) + " " + Hex(g_page));
  HANDLE reader = CreateThread(nullptr, 0, ReadCommands, nullptr, 0, nullptr);
  if (reader == nullptr) return 1;
  CloseHandle(reader);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (g_picture != nullptr) DeleteObject(g_picture);
  if (g_log != nullptr) std::fclose(g_log);
  // The reader may still wait on standard input.
  ExitProcess(0);
}
