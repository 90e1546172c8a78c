// An owner-drawn push button painted from four pictures (normal, hover,
// pressed, disabled); its caption is never drawn, the lettering is in the
// pictures. The hover look starts when the mouse comes over the button while
// one of the program's windows is active and ends when the window system
// reports that the mouse has left (TrackMouseEvent); the button holds the
// mouse capture only while it is pressed, as any push button does, so a
// press always reaches the button under the pointer.
//
// Ownership: wraps a child BUTTON of the dialog (BS_OWNERDRAW), which the
// dialog destroys; owns its pictures.
// Thread-safety: user-interface thread only.
// Failure behaviour: a look whose picture cannot be loaded paints nothing.
#pragma once

#include <windows.h>

#include "ui_win32/gdi_bitmap.h"
#include "view/skin_layout.h"

namespace velmora::win32 {

class CBitmapBtn {
 public:
  CBitmapBtn() = default;
  CBitmapBtn(const CBitmapBtn&) = delete;
  CBitmapBtn& operator=(const CBitmapBtn&) = delete;
  ~CBitmapBtn();

  // Takes over the button `button` of the dialog. A default button (Enter
  // presses it) starts in its hover look until the mouse has passed over it
  // and left.
  void Attach(HWND button, bool default_button);
  // Loads the four looks and drops the hover look, except the default
  // button's first one.
  void SetBitmaps(const ButtonLooks& looks);
  // The dialog's WM_DRAWITEM for this button.
  void DrawItem(const DRAWITEMSTRUCT& item) const;

  ButtonLook CurrentLook(bool pressed) const;
  const ButtonLooks& looks() const { return looks_; }
  bool mouse_over() const { return mouseOver_; }
  HWND hwnd() const { return button_; }

 private:
  static LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnMouseMove(WPARAM flags);
  // The window system will tell this button when the mouse leaves it.
  bool LeaveTracked() const;
  // Back to the look without hover, for good for the default button.
  void DropHover();
  void Invalidate() const;

  HWND button_ = nullptr;
  WNDPROC previousProc_ = nullptr;
  ButtonLooks looks_;
  GdiBitmap normalBitmap_;
  GdiBitmap hoverBitmap_;
  GdiBitmap pressedBitmap_;
  GdiBitmap disabledBitmap_;
  bool mouseOver_ = false;
  bool startHoverPending_ = false;
  HCURSOR handCursor_ = nullptr;
};

}  // namespace velmora::win32
