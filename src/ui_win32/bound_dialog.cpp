#include "ui_win32/bound_dialog.h"

namespace velmora::win32 {

namespace {

// Each window is bound to one object at a time, so one name serves every
// dialog.
constexpr wchar_t kObjectProperty[] = L"VelmoraDialogObject";

}  // namespace

BoundDialog::~BoundDialog() {
  if (hwnd_ == nullptr || !IsWindow(hwnd_)) return;
  // The derived object is gone: its handlers must not see the end.
  RemovePropW(hwnd_, kObjectProperty);
  DestroyWindow(hwnd_);
}

HWND BoundDialog::CreateBound(HINSTANCE instance, int template_id, HWND owner) {
  return CreateDialogParamW(instance, MAKEINTRESOURCEW(template_id), owner, &DialogProc,
                            reinterpret_cast<LPARAM>(this));
}

INT_PTR BoundDialog::RunBoundModal(HINSTANCE instance, int template_id, HWND owner) {
  return DialogBoxParamW(instance, MAKEINTRESOURCEW(template_id), owner, &DialogProc,
                         reinterpret_cast<LPARAM>(this));
}

void BoundDialog::DestroyBoundWindow() {
  if (hwnd_ != nullptr && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

INT_PTR CALLBACK BoundDialog::DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<BoundDialog*>(lparam);
    SetPropW(hwnd, kObjectProperty, self);
    self->hwnd_ = hwnd;
    self->InitDialog();
    return TRUE;
  }
  auto* self = static_cast<BoundDialog*>(GetPropW(hwnd, kObjectProperty));
  if (self == nullptr) return FALSE;
  if (message == WM_NCDESTROY) {
    RemovePropW(hwnd, kObjectProperty);
    self->OnWindowGone();
    self->hwnd_ = nullptr;
    return FALSE;
  }
  return self->OnMessage(message, wparam, lparam);
}

INT_PTR TemplateDialog::RunModal(HINSTANCE instance, HWND owner) {
  instance_ = instance;
  modal_ = true;
  return RunBoundModal(instance, templateId_, owner);
}

bool TemplateDialog::Create(HINSTANCE instance, HWND owner) {
  instance_ = instance;
  modal_ = false;
  return CreateBound(instance, templateId_, owner) != nullptr;
}

INT_PTR TemplateDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CLOSE) {
    End(IDCANCEL);
    return TRUE;
  }
  return OnDialogMessage(message, wparam, lparam);
}

void TemplateDialog::End(int result) {
  if (ended_) return;
  ended_ = true;
  result_ = result;
  if (modal_) {
    EndDialog(hwnd_, result);
  } else {
    DestroyWindow(hwnd_);
  }
}

}  // namespace velmora::win32
