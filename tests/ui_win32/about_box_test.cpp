// The "About Velmora" box on the Wine desktop: its texts, the two links
// drawn in blue, the hand over them and what a click on each opens.
#include "view/about_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/color.h"
#include "imaging/image.h"
#include "platform/win32/screen_capture.h"
#include "ui_win32/about_dlg.h"
#include "ui_win32/shell_open.h"
#include "util/wide_text.h"

namespace velmora::win32 {
namespace {

// Moves the pointer to `at`; true once it has stayed there for 200 ms.
bool PointerSettlesAt(POINT at) {
  int steady = 0;
  for (int i = 0; i < 500 && steady < 20; ++i) {
    if (i % 50 == 0) SetCursorPos(at.x, at.y);
    POINT now{};
    GetCursorPos(&now);
    steady = now.x == at.x && now.y == at.y ? steady + 1 : 0;
    Sleep(10);
  }
  return steady >= 20;
}

class AboutBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetShellOpenerForTesting([this](const std::wstring& target) {
      opened_.push_back(ToUtf8(target));
      return true;
    });
    ASSERT_TRUE(about_.Create(GetModuleHandleW(nullptr), nullptr));
    SetWindowPos(about_.hwnd(), HWND_TOPMOST, 60, 60, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(about_.hwnd());
    RedrawWindow(about_.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  void TearDown() override { SetShellOpenerForTesting(nullptr); }

  // The middle of a hidden place control, in the box's client coordinates.
  POINT MiddleOf(int place) const {
    RECT r{};
    GetWindowRect(GetDlgItem(about_.hwnd(), place), &r);
    MapWindowPoints(nullptr, about_.hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  RECT ScreenRectOf(int place) const {
    RECT r{};
    GetWindowRect(GetDlgItem(about_.hwnd(), place), &r);
    return r;
  }
  void ClickAt(POINT client) {
    SendMessageW(about_.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    SendMessageW(about_.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
  }

  CAboutDlg about_;
  std::vector<std::string> opened_;
};

struct LinkCase {
  int place;
  const AboutLink* link;
};
const LinkCase kLinkCases[] = {
    {kAboutWebsitePlace, &kAboutWebsiteLink},
    {kAboutContactPlace, &kAboutContactLink},
};

TEST_F(AboutBoxTest, EachLinkOpensItsOwnAddress) {
  for (const LinkCase& c : kLinkCases) {
    SCOPED_TRACE(c.link->shown);
    opened_.clear();
    ClickAt(MiddleOf(c.place));
    EXPECT_EQ(opened_, std::vector<std::string>{c.link->opens});
  }
  opened_.clear();
  // Beside the links: the notices' area.
  RECT client{};
  GetClientRect(about_.hwnd(), &client);
  ClickAt(POINT{client.right / 2, client.bottom - 2});
  ClickAt(POINT{2, 2});
  EXPECT_TRUE(opened_.empty());
}

TEST_F(AboutBoxTest, HandCursorOverTheLinksOnly) {
  HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  for (const LinkCase& c : kLinkCases) {
    SCOPED_TRACE(c.link->shown);
    const RECT place = ScreenRectOf(c.place);
    for (const bool over : {true, false}) {
      SCOPED_TRACE(over ? "over" : "beside");
      const POINT at = over ? POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2}
                            : POINT{(place.left + place.right) / 2, place.top - 12};
      // Wine moves the pointer through its desktop process, and a motion
      // event still on its way may put it back once: wait until the position
      // has read back steadily for a while.
      ASSERT_TRUE(PointerSettlesAt(at));
      SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      SendMessageW(about_.hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(about_.hwnd()),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      EXPECT_EQ(GetCursor() == hand, over);
    }
  }
}

TEST_F(AboutBoxTest, LinksAreDrawnInBlueInTheirPlaces) {
  for (const LinkCase& c : kLinkCases) {
    SCOPED_TRACE(c.link->shown);
    const RECT place = ScreenRectOf(c.place);
    Image shot;
    ASSERT_TRUE(
        CaptureScreenRect(Rect{place.left, place.top, place.right - 1, place.bottom - 1}, &shot));
    int blue = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        if (shot.GetPixel(x, y) == MakeColor(0, 0, 255)) ++blue;
      }
    }
    EXPECT_GT(blue, 10);
  }
}

TEST_F(AboutBoxTest, TextsComeFromTheBuildSettings) {
  const struct {
    int id;
    const char* text;
  } cases[] = {
      {kAboutProgramLineText, kAboutProgramLine},
      {kAboutOwnershipText, kAboutOwnershipNotice},
      {kAboutLegalWarningId, kAboutLegalWarning},
      {kAboutTrademarkId, kAboutTrademarkNotice},
      {kAboutContactCaptionText, kAboutContactCaption},
      {kAboutWebsiteCaptionText, kAboutWebsiteCaption},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    wchar_t text[1024] = {};
    GetDlgItemTextW(about_.hwnd(), c.id, text, 1024);
    EXPECT_EQ(ToUtf8(text), c.text);
  }
  wchar_t caption[64] = {};
  GetWindowTextW(about_.hwnd(), caption, 64);
  EXPECT_EQ(ToUtf8(caption), kAboutCaption);
}

}  // namespace
}  // namespace velmora::win32
