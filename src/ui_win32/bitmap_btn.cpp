#include "ui_win32/bitmap_btn.h"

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
      OnMouseMove(wparam);
      return result;
    }
    case WM_MOUSELEAVE:
      DropHover();
      break;
    case WM_KILLFOCUS: {
      const LRESULT result = CallWindowProcW(previousProc_, button_, message, wparam, lparam);
      DropHover();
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

void CBitmapBtn::OnMouseMove(WPARAM flags) {
  // A press that began elsewhere and is dragged over the button does not
  // light it up.
  if ((flags & MK_LBUTTON) != 0 && !mouseOver_) return;
  if (mouseOver_ && LeaveTracked()) return;
  // Only while the program is the active one, as a button of the active
  // window would light up.
  if (GetActiveWindow() == nullptr) return;
  if (GetWindow(button_, GW_OWNER) == nullptr && GetParent(button_) == nullptr) return;
  if (!LeaveTracked()) {
    // The leave is reported by a message, never by holding the capture:
    // a button that held it would take the next press meant for the button
    // the pointer has moved on to.
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = button_;
    if (!TrackMouseEvent(&track)) return;
  }
  if (!mouseOver_) {
    mouseOver_ = true;
    Invalidate();
  }
}

bool CBitmapBtn::LeaveTracked() const {
  // Asked each time rather than remembered: a request can come to nothing
  // without an error (Wine drops it when its idea of the pointer lags
  // behind the move), and the next move then asks again.
  TRACKMOUSEEVENT query{};
  query.cbSize = sizeof(query);
  query.dwFlags = TME_QUERY;
  return TrackMouseEvent(&query) != FALSE && (query.dwFlags & TME_LEAVE) != 0 &&
         query.hwndTrack == button_;
}

void CBitmapBtn::DropHover() {
  startHoverPending_ = false;
  if (!mouseOver_) return;
  mouseOver_ = false;
  Invalidate();
}

}  // namespace velmora::win32
