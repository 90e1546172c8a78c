#include "ui_win32/bitmap_btn.h"

#include <windowsx.h>

namespace velmora::win32 {

namespace {

constexpr wchar_t kButtonProperty[] = L"VelmoraBitmapBtn";

}  // namespace

CBitmapBtn::~CBitmapBtn() {
  if (button_ != nullptr && IsWindow(button_) && previousProc_ != nullptr) {
    SetWindowLongPtrW(button_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
    RemovePropW(button_, kButtonProperty);
  }
}

void CBitmapBtn::Attach(HWND button, bool default_button) {
  button_ = button;
  mouseOver_ = default_button;
  startHoverPending_ = default_button;
  // The system's own hand cursor; its shared handle is never destroyed.
  handCursor_ = LoadCursorW(nullptr, MAKEINTRESOURCEW(32649) /* IDC_HAND */);
  if (button_ == nullptr) return;
  SetPropW(button_, kButtonProperty, this);
  previousProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(button_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ButtonProc)));
}

void CBitmapBtn::SetBitmaps(const ButtonLooks& looks) {
  looks_ = looks;
  normalBitmap_ = GdiBitmap::FromPicture(looks.normal);
  hoverBitmap_ = GdiBitmap::FromPicture(looks.hover);
  pressedBitmap_ = GdiBitmap::FromPicture(looks.pressed);
  disabledBitmap_ = GdiBitmap::FromPicture(looks.disabled);
  mouseOver_ = startHoverPending_;
  Invalidate();
}

ButtonLook CBitmapBtn::CurrentLook(bool pressed) const {
  const bool enabled = button_ != nullptr && IsWindowEnabled(button_) != FALSE;
  return ChooseButtonLook(pressed, mouseOver_, enabled);
}

void CBitmapBtn::DrawItem(const DRAWITEMSTRUCT& item) const {
  const GdiBitmap* picture = &normalBitmap_;
  switch (CurrentLook((item.itemState & ODS_SELECTED) != 0)) {
    case ButtonLook::kPressed:
      picture = &pressedBitmap_;
      break;
    case ButtonLook::kHover:
      picture = &hoverBitmap_;
      break;
    case ButtonLook::kDisabled:
      picture = &disabledBitmap_;
      break;
    case ButtonLook::kNormal:
      break;
  }
  const RECT& r = item.rcItem;
  picture->Draw(item.hDC, r.left, r.top, 0, 0, r.right - r.left, r.bottom - r.top);
}

void CBitmapBtn::Invalidate() const {
  if (button_ != nullptr) InvalidateRect(button_, nullptr, TRUE);
}

LRESULT CALLBACK CBitmapBtn::ButtonProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = static_cast<CBitmapBtn*>(GetPropW(hwnd, kButtonProperty));
  if (self == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  return self->OnMessage(message, wparam, lparam);
}

LRESULT CBitmapBtn::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEMOVE: {
      const LRESULT result = CallWindowProcW(previousProc_, button_, message, wparam, lparam);
      OnMouseMove(wparam, lparam);
      return result;
    }
    case WM_CAPTURECHANGED:
      if (mouseOver_) {
        // The look stays hovered until the mouse is seen elsewhere.
        if (GetCapture() == button_) ReleaseCapture();
        Invalidate();
      }
      break;
    case WM_KILLFOCUS: {
      const LRESULT result = CallWindowProcW(previousProc_, button_, message, wparam, lparam);
      mouseOver_ = false;
      startHoverPending_ = false;
      Invalidate();
      return result;
    }
    case WM_SETCURSOR:
      if (handCursor_ != nullptr) {
        SetCursor(handCursor_);
        return TRUE;
      }
      return FALSE;
    case WM_ERASEBKGND:
      // The picture covers the whole button.
      return FALSE;
    default:
      break;
  }
  return CallWindowProcW(previousProc_, button_, message, wparam, lparam);
}

void CBitmapBtn::OnMouseMove(WPARAM flags, LPARAM position) {
  const bool left_held = (flags & MK_LBUTTON) != 0;
  if (left_held && !mouseOver_) return;
  if (GetCapture() != button_) {
    // Only while the program is the active one, as a button of the active
    // window would light up.
    if (GetActiveWindow() == nullptr) return;
    if (GetWindow(button_, GW_OWNER) == nullptr && GetParent(button_) == nullptr) return;
    mouseOver_ = true;
    SetCapture(button_);
    Invalidate();
    return;
  }
  POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  ClientToScreen(button_, &at);
  HWND under = WindowFromPoint(at);
  if (under == nullptr || under == button_) return;
  // The mouse has left for another window.
  if (mouseOver_) {
    mouseOver_ = false;
    startHoverPending_ = false;
    Invalidate();
  }
  if (!left_held) ReleaseCapture();
}

}  // namespace velmora::win32
