#include "ui_win32/about_dlg.h"

#include <string>

#include "ui_win32/shell_open.h"
#include "util/wide_text.h"

namespace velmora::win32 {

namespace {

constexpr COLORREF kLinkColour = RGB(0, 0, 255);

struct PlacedLink {
  int place;
  const AboutLink* link;
};
constexpr PlacedLink kLinks[] = {
    {kAboutWebsitePlace, &kAboutWebsiteLink},
    {kAboutContactPlace, &kAboutContactLink},
};

}  // namespace

CAboutDlg::~CAboutDlg() {
  DestroyBoundWindow();
  if (smallFont_ != nullptr) DeleteObject(smallFont_);
}

void CAboutDlg::InitDialog() {
  SetWindowTextW(hwnd_, ToWide(kAboutCaption).c_str());
  SetDlgItemTextW(hwnd_, kAboutProgramLineText, ToWide(kAboutProgramLine).c_str());
  SetDlgItemTextW(hwnd_, kAboutOwnershipText, ToWide(kAboutOwnershipNotice).c_str());
  SetDlgItemTextW(hwnd_, kAboutContactCaptionText, ToWide(kAboutContactCaption).c_str());
  SetDlgItemTextW(hwnd_, kAboutWebsiteCaptionText, ToWide(kAboutWebsiteCaption).c_str());
  // The notices are long: a small, light face keeps them inside their places.
  smallFont_ = CreateFontW(11, 5, 0, 0, FW_EXTRALIGHT, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, nullptr);
  for (const int id : {kAboutLegalWarningId, kAboutTrademarkId}) {
    if (smallFont_ != nullptr) {
      SendDlgItemMessageW(hwnd_, id, WM_SETFONT, reinterpret_cast<WPARAM>(smallFont_), FALSE);
    }
  }
  SetDlgItemTextW(hwnd_, kAboutLegalWarningId, ToWide(kAboutLegalWarning).c_str());
  SetDlgItemTextW(hwnd_, kAboutTrademarkId, ToWide(kAboutTrademarkNotice).c_str());
}

INT_PTR CAboutDlg::OnDialogMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return TRUE;
    case WM_SETCURSOR: {
      if (LOWORD(lparam) != HTCLIENT || reinterpret_cast<HWND>(wparam) != hwnd_) return FALSE;
      POINT at{};
      GetCursorPos(&at);
      ScreenToClient(hwnd_, &at);
      if (LinkAt(at) == nullptr) return FALSE;
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    case WM_LBUTTONDOWN: {
      const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      if (const AboutLink* link = LinkAt(at)) ShellOpen(link->opens);
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) End(LOWORD(wparam));
      return TRUE;
    default:
      return FALSE;
  }
}

RECT CAboutDlg::PlaceOf(int control) const {
  RECT place{};
  HWND child = GetDlgItem(hwnd_, control);
  if (child == nullptr) return place;
  GetWindowRect(child, &place);
  MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

const AboutLink* CAboutDlg::LinkAt(POINT client) const {
  for (const PlacedLink& placed : kLinks) {
    const RECT place = PlaceOf(placed.place);
    if (PtInRect(&place, client)) return placed.link;
  }
  return nullptr;
}

void CAboutDlg::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd_, &paint);
  if (dc == nullptr) return;
  const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0));
  HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kLinkColour);
  for (const PlacedLink& placed : kLinks) {
    RECT place = PlaceOf(placed.place);
    const std::wstring shown = ToWide(placed.link->shown);
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &place,
              DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (previous != nullptr) SelectObject(dc, previous);
  EndPaint(hwnd_, &paint);
}

}  // namespace velmora::win32
