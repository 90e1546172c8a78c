// Looks at and closes a top-level window by its exact title through the
// window system, for tests that drive a Wine program from outside Wine:
//
//   window_tool find TITLE    prints "class CLASS" and the window's outer and
//                             client rectangles on the screen:
//                             "window L,T,R,B" and "client L,T,R,B"
//   window_tool close TITLE   asks the window to close (WM_CLOSE), as its
//                             close box does, and waits up to 30 s for it
//                             to go
//
// Exit status 0 when found (closed), 1 when there is no such window (it
// stayed), 2 on bad usage.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::wstring FromUtf8(const char* text) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), n);
  wide.resize(static_cast<size_t>(n - 1));
  return wide;
}

int Find(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof(name));
  RECT outer{};
  RECT client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  POINT top_left{client.left, client.top};
  ClientToScreen(window, &top_left);
  std::printf("class %s\nwindow %ld,%ld,%ld,%ld\nclient %ld,%ld,%ld,%ld\n", name, outer.left,
              outer.top, outer.right, outer.bottom, top_left.x, top_left.y,
              top_left.x + client.right, top_left.y + client.bottom);
  return 0;
}

int Close(HWND window) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  for (int i = 0; i < 300 && IsWindow(window); ++i) Sleep(100);
  if (IsWindow(window)) {
    std::printf("the window stays\n");
    return 1;
  }
  std::printf("closed\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool find = argc == 3 && std::strcmp(argv[1], "find") == 0;
  const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
  if (!find && !close) {
    std::fprintf(stderr, "usage: window_tool find|close TITLE\n");
    return 2;
  }
  const std::wstring title = FromUtf8(argv[2]);
  HWND window = FindWindowW(nullptr, title.c_str());
  if (window == nullptr) {
    std::printf("no window\n");
    return 1;
  }
  return find ? Find(window) : Close(window);
}
