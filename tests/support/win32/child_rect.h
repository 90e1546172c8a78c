// Where a child window lies in its parent's client area, as the window
// tests compare it with the layout the program asks for.
#pragma once

#include <windows.h>

#include "util/geometry.h"

namespace velmora::testing {

inline Rect ChildRect(HWND parent, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  POINT a{r.left, r.top};
  POINT b{r.right, r.bottom};
  ScreenToClient(parent, &a);
  ScreenToClient(parent, &b);
  return Rect{a.x, a.y, b.x, b.y};
}

}  // namespace velmora::testing
