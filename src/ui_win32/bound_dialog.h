// A dialog window made from a template of the resource script and bound to
// the object that runs it: the window keeps a pointer to the object as a
// window property, and every message after WM_INITDIALOG reaches the
// object's OnMessage until WM_NCDESTROY unbinds it.
//
// Ownership: the object owns its window; a window still there when the
// object goes is destroyed without reaching the object's handlers, whose
// state is gone by then (a derived class that must see its window's end
// calls DestroyBoundWindow from its own destructor).
// Thread-safety: user-interface thread only.
// Failure behaviour: a window that could not be made leaves hwnd() null;
// messages reaching a window with no object bound get the dialog manager's
// default handling.
#pragma once

#include <windows.h>

namespace velmora::win32 {

class BoundDialog {
 public:
  BoundDialog(const BoundDialog&) = delete;
  BoundDialog& operator=(const BoundDialog&) = delete;

  HWND hwnd() const { return hwnd_; }

 protected:
  BoundDialog() = default;
  virtual ~BoundDialog();

  // The window from template `template_id`, shown by its own style, with no
  // loop of its own; null when it could not be made.
  HWND CreateBound(HINSTANCE instance, int template_id, HWND owner);
  // The window from template `template_id`, run modally until EndDialog;
  // returns the end code (-1 when it could not be made).
  INT_PTR RunBoundModal(HINSTANCE instance, int template_id, HWND owner);
  // Destroys the window while the object can still take its last messages.
  void DestroyBoundWindow();

  // WM_INITDIALOG, with hwnd_ already set.
  virtual void InitDialog() = 0;
  // Every later message up to WM_NCDESTROY; the result is the dialog
  // procedure's (TRUE: handled).
  virtual INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) = 0;
  // WM_NCDESTROY: the window is going; hwnd_ is null afterwards.
  virtual void OnWindowGone() {}

  HWND hwnd_ = nullptr;

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
};

// One of the main window's dialogs: run modally over it, or opened without
// a loop of its own (the caller's loop drives it, as the window tests do),
// and ended once, by OK, Cancel or the close box, which cancels.
class TemplateDialog : public BoundDialog {
 public:
  // Runs the dialog modally over `owner`; returns the end code (IDOK,
  // IDCANCEL), -1 when the window could not be made.
  INT_PTR RunModal(HINSTANCE instance, HWND owner);
  // Opens the dialog without a loop of its own; false when the window could
  // not be made.
  bool Create(HINSTANCE instance, HWND owner);
  bool ended() const { return ended_; }
  // Once ended: the end code.
  int result() const { return result_; }

 protected:
  explicit TemplateDialog(int template_id) : templateId_(template_id) {}

  // Ends the dialog with `result`: EndDialog when modal, otherwise the window
  // is destroyed. Only the first call counts.
  void End(int result);
  // Every message but the close box's, which ends the dialog with IDCANCEL.
  virtual INT_PTR OnDialogMessage(UINT message, WPARAM wparam, LPARAM lparam) = 0;

  HINSTANCE instance_ = nullptr;

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) final;

  const int templateId_;
  bool modal_ = false;
  bool ended_ = false;
  int result_ = IDCANCEL;
};

}  // namespace velmora::win32
