#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/game_scenes.h"
#include "app/play_cycle.h"
#include "game/board_preview.h"
#include "game/play_flags.h"
#include "game/recognition_state.h"
#include "imaging/bitmap_ops.h"
#include "imaging/keyed_scaling.h"
#include "platform/absolute_coordinates.h"
#include "platform/sim/sim_desktop.h"
#include "platform/win32/screen_capture.h"
#include "platform/win32/win32_desktop.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "support/fresh_folder.h"
#include "support/preview_board.h"
#include "support/sim_scene.h"
#include "support/win32/child_rect.h"
#include "ui_win32/base_template_dlg.h"
#include "ui_win32/shell_open.h"
#include "ui_win32/win32_menus.h"
#include "util/wide_text.h"
#include "view/build_settings.h"
#include "view/companion_pages.h"
#include "view/hint_display_render.h"
#include "view/menu_commands.h"
#include "view/skin_layout.h"

namespace velmora::win32 {
namespace {

using testing::ChildRect;

constexpr Size kPageSize{1000, 800};
constexpr Rect kFrame{100, 50, 1100, 850};
constexpr Point kOrigin{300, 70};
// Long enough for any paint or timer under a loaded machine; a wait ends as
// soon as its condition holds.
constexpr auto kPatience = std::chrono::seconds(20);

// Dispatches this thread's messages until `done` holds or the patience runs
// out; true when it holds.
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (true) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Lets every paint that is due happen.
void PumpPaints(HWND hwnd) {
  RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpUntil([] { return true; });
}

Rect ClientRect(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return Rect{r.left, r.top, r.right, r.bottom};
}

// The window's client area as it shows on the screen.
Image CaptureClient(HWND hwnd) {
  PumpPaints(hwnd);
  const Rect client = ClientRect(hwnd);
  POINT at{0, 0};
  ClientToScreen(hwnd, &at);
  Image out;
  CaptureScreenRect(Rect{at.x, at.y, at.x + client.Width() - 1, at.y + client.Height() - 1}, &out);
  return out;
}

bool Inside(const Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Pixels of `shot` inside `where` that differ from `picture` shown at
// `where`'s top-left corner.
int PictureMismatches(const Image& shot, const Rect& where, const Image& picture) {
  int mismatches = 0;
  for (int y = where.top; y < where.bottom; ++y) {
    for (int x = where.left; x < where.right; ++x) {
      if (shot.GetPixel(x, y) != picture.GetPixel(x - where.left, y - where.top)) ++mismatches;
    }
  }
  return mismatches;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No settings file of the user's: the defaults.
    SetSettingsFilePathForProcess(testing::MakeFreshFolder("win32-ui") + "\\settings.ini");
    g_settings = Settings{};
    // The cursor away from the window, so that no button starts in its hover
    // look but the default one.
    SetCursorPos(1200, 900);
    desktop_.SetScreenSize(Size{1600, 1000});
    browser_ = testing::AddChromeWindow(desktop_, kFrame, "Practice - Chromium");
    desktop_.Activate(browser_.frame);
    desktop_.SetContent(browser_.frame, testing::BlankPage(kPageSize));
    window_ = std::make_unique<CBaseTemplateDlg>(desktop_);
    ASSERT_TRUE(window_->Create(GetModuleHandleW(nullptr)));
    hwnd_ = window_->hwnd();
    SetWindowPos(hwnd_, HWND_TOPMOST, 40, 40, 0, 0, SWP_NOSIZE);
    window_->Show();
    SetForegroundWindow(hwnd_);
    PumpPaints(hwnd_);
  }

  void TearDown() override {
    if (window_) window_->End(IDCANCEL);
    window_.reset();
  }

  // Shows the game's title screen and waits for the monitoring to find it.
  void WaitForGame() {
    desktop_.SetContent(browser_.frame, testing::TitleScreen(kPageSize, kOrigin));
    ASSERT_TRUE(PumpUntil([this] { return window_->screen().IsGameAreaKnown(); }))
        << "status: " << win32::ToUtf8(window_->StatusText(0));
  }

  struct ButtonCase {
    CBitmapBtn* button;
    int picture;
    bool enabled;
  };

  void ExpectButtons(const Image& shot, std::initializer_list<ButtonCase> cases) {
    for (const ButtonCase& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << "button " << GetDlgCtrlID(c.button->hwnd()) << " picture " << c.picture);
      const Rect place = ChildRect(hwnd_, c.button->hwnd());
      EXPECT_EQ(place.Width(), kButtonWidth);
      EXPECT_EQ(place.Height(), kButtonHeight);
      EXPECT_EQ(PictureMismatches(shot, place, LoadResourceBitmap(c.picture)), 0);
      EXPECT_EQ(IsWindowEnabled(c.button->hwnd()) != FALSE, c.enabled);
    }
  }

  SimDesktop desktop_;
  testing::BrowserWindow browser_;
  std::unique_ptr<CBaseTemplateDlg> window_;
  HWND hwnd_ = nullptr;
};

TEST_F(MainWindowTest, ClientAreaIsTheSkinWithTheTextsInTheirRectangles) {
  ASSERT_TRUE(PumpUntil([this] { return !window_->StatusText(0).empty(); }));
  const Image shot = CaptureClient(hwnd_);
  ASSERT_EQ(shot.width(), kSkinWidth);
  ASSERT_EQ(shot.height(), kSkinHeight);
  const Image skin = LoadResourceBitmap(kHintSkinPictureId);
  ASSERT_FALSE(skin.empty());

  std::vector<Rect> buttons;
  for (CBitmapBtn* b : {&window_->autoPlayButton(), &window_->showHintButton(),
                        &window_->playHintButton(), &window_->collapseButton()}) {
    buttons.push_back(ChildRect(hwnd_, b->hwnd()));
  }
  // Outside the texts and the buttons every pixel is the skin's, the hint
  // display's included (it shows the skin under an empty board).
  int stray = 0;
  Rect stray_box{kSkinWidth, kSkinHeight, -1, -1};
  std::array<int, kStatusTextCount> inked{};
  std::array<Rect, kStatusTextCount> ink_box;
  ink_box.fill(Rect{kSkinWidth, kSkinHeight, -1, -1});
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      bool on_button = false;
      for (const Rect& b : buttons) on_button = on_button || Inside(b, x, y);
      if (on_button) continue;
      const bool differs = shot.GetPixel(x, y) != skin.GetPixel(x, y);
      int text = -1;
      for (int i = 0; i < kStatusTextCount; ++i) {
        if (Inside(window_->StatusRect(i), x, y)) text = i;
      }
      if (!differs) continue;
      if (text < 0) {
        ++stray;
        stray_box = Rect{std::min(stray_box.left, x), std::min(stray_box.top, y),
                         std::max(stray_box.right, x + 1), std::max(stray_box.bottom, y + 1)};
        continue;
      }
      ++inked[text];
      Rect& box = ink_box[text];
      box = Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                 std::max(box.bottom, y + 1)};
    }
  }
  EXPECT_EQ(stray, 0) << "within (" << stray_box.left << ", " << stray_box.top << ", "
                      << stray_box.right << ", " << stray_box.bottom << ")";
  for (int i = 0; i < kStatusTextCount; ++i) {
    SCOPED_TRACE(::testing::Message()
                 << "status text " << i << " \"" << win32::ToUtf8(window_->StatusText(i)) << "\"");
    if (window_->StatusText(i).empty()) {
      EXPECT_EQ(inked[i], 0);
      continue;
    }
    ASSERT_GT(inked[i], 0);
    // Left-aligned and top-aligned in its rectangle: the first letter starts
    // within a few pixels of the left edge, the ink near the top.
    const Rect r = window_->StatusRect(i);
    EXPECT_LE(ink_box[i].left - r.left, 3);
    EXPECT_LE(ink_box[i].top - r.top, 5);
  }
  EXPECT_EQ(window_->StatusText(2), L"Games: 0");
  EXPECT_EQ(window_->StatusText(4), L"Wins: 0");
  // The counters' rectangles at the expanded size.
  EXPECT_EQ(window_->StatusRect(2), (Rect{9, 190, 111, 203}));
  EXPECT_EQ(window_->StatusRect(4), (Rect{9, 208, 111, 223}));
}

TEST_F(MainWindowTest, ButtonLooksFollowAutomaticPlay) {
  ExpectButtons(CaptureClient(hwnd_), {{&window_->autoPlayButton(), 150, true},
                                       // The default button starts in its hover look.
                                       {&window_->showHintButton(), 148, true},
                                       {&window_->playHintButton(), 144, true},
                                       {&window_->collapseButton(), 138, true}});
  WaitForGame();
  window_->play_cycle().ToggleAutoPlay();
  ASSERT_TRUE(g_autoPlayActive);
  ExpectButtons(CaptureClient(hwnd_), {{&window_->autoPlayButton(), 153, true},
                                       // Disabled, but still in the hover look it started with.
                                       {&window_->showHintButton(), 148, false},
                                       {&window_->playHintButton(), 162, false},
                                       {&window_->collapseButton(), 138, true}});
  window_->play_cycle().ToggleAutoPlay();
  ASSERT_FALSE(g_autoPlayActive);
  ExpectButtons(CaptureClient(hwnd_), {{&window_->autoPlayButton(), 150, true},
                                       {&window_->showHintButton(), 148, true},
                                       {&window_->playHintButton(), 144, true},
                                       {&window_->collapseButton(), 138, true}});
}

// Moves the cursor to the middle of `button`, in two small steps so that
// the window under it sees the mouse move.
void MoveCursorOnto(HWND button) {
  RECT r{};
  GetWindowRect(button, &r);
  const int x = (r.left + r.right) / 2;
  const int y = (r.top + r.bottom) / 2;
  SetCursorPos(x - 1, y);
  PumpUntil([] { return true; });
  SetCursorPos(x, y);
}

TEST_F(MainWindowTest, HoverFollowsTheMouseFromButtonToButton) {
  CBitmapBtn& auto_play = window_->autoPlayButton();
  CBitmapBtn& collapse = window_->collapseButton();
  MoveCursorOnto(auto_play.hwnd());
  ASSERT_TRUE(PumpUntil([&] { return auto_play.mouse_over(); }));
  // The hover look holds no capture: the next press must reach whatever
  // lies under the pointer then.
  EXPECT_EQ(GetCapture(), nullptr);
  ExpectButtons(CaptureClient(hwnd_), {{&auto_play, 151, true}, {&collapse, 138, true}});

  // Straight onto the next button: the first lets go, the next lights up.
  MoveCursorOnto(collapse.hwnd());
  ASSERT_TRUE(PumpUntil([&] { return collapse.mouse_over() && !auto_play.mouse_over(); }));
  EXPECT_EQ(GetCapture(), nullptr);
  ExpectButtons(CaptureClient(hwnd_), {{&auto_play, 150, true}, {&collapse, 139, true}});

  // Off the buttons onto the skin: no button keeps the hover look.
  POINT skin{50, 200};
  ClientToScreen(hwnd_, &skin);
  SetCursorPos(skin.x - 1, skin.y);
  PumpUntil([] { return true; });
  SetCursorPos(skin.x, skin.y);
  ASSERT_TRUE(PumpUntil([&] { return !collapse.mouse_over(); }));
  EXPECT_EQ(GetCapture(), nullptr);
  ExpectButtons(CaptureClient(hwnd_), {{&collapse, 138, true}});
}

// A move to `at`, a press and a release there, queued at once. Each event
// carries the point: under Wine the desktop window may report late where
// the pointer was before the move, as a move of its own.
bool QueueClickAt(Point at) {
  Win32Desktop desktop;
  const Point absolute = NormalizedAbsolutePoint(at, desktop.ScreenSize());
  INPUT inputs[3] = {};
  const DWORD flags[3] = {0, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
  for (int i = 0; i < 3; ++i) {
    inputs[i].type = INPUT_MOUSE;
    inputs[i].mi.dx = absolute.x;
    inputs[i].mi.dy = absolute.y;
    inputs[i].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags[i];
  }
  return SendInput(3, inputs, sizeof(INPUT)) == 3;
}

// A press goes to the button under the pointer, whichever button showed the
// hover look before. The move onto the pressed button, the press and the
// release are all queued before the window sees any of them, as when a busy
// window catches up with a user's quick click.
struct PressAfterHoverCase {
  const char* name;
  CBitmapBtn& (CBaseTemplateDlg::*hovered)();
  CBitmapBtn& (CBaseTemplateDlg::*pressed)();
  bool needs_game;
  // The pressed button's command has run.
  bool (*done)(const CBaseTemplateDlg& window);
  // The hovered button once the pointer has gone: its normal look, or its
  // disabled one when the command disabled it.
  int hovered_picture_after;
  bool hovered_enabled_after;
};

void PrintTo(const PressAfterHoverCase& c, std::ostream* out) {
  *out << c.name;
}

class PressAfterHoverTest : public MainWindowTest,
                            public ::testing::WithParamInterface<PressAfterHoverCase> {};

TEST_P(PressAfterHoverTest, ReachesTheButtonUnderThePointer) {
  const PressAfterHoverCase& c = GetParam();
  if (c.needs_game) WaitForGame();
  CBitmapBtn& hovered = (window_.get()->*c.hovered)();
  CBitmapBtn& pressed = (window_.get()->*c.pressed)();
  MoveCursorOnto(hovered.hwnd());
  ASSERT_TRUE(PumpUntil([&] { return hovered.mouse_over(); }));
  ExpectButtons(CaptureClient(hwnd_), {{&hovered, hovered.looks().hover, true}});

  RECT r{};
  GetWindowRect(pressed.hwnd(), &r);
  ASSERT_TRUE(QueueClickAt(Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));

  EXPECT_TRUE(PumpUntil([&] { return c.done(*window_); }));
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !hovered.mouse_over(); }));
  ExpectButtons(CaptureClient(hwnd_),
                {{&hovered, c.hovered_picture_after, c.hovered_enabled_after}});
}

bool AutoPlayRuns(const CBaseTemplateDlg&) {
  return g_autoPlayActive;
}

bool Collapsed(const CBaseTemplateDlg& window) {
  return !window.expanded();
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, PressAfterHoverTest,
    ::testing::Values(
        // The default button, pressed last, then AutoPlay: the press that
        // must start automatic play.
        PressAfterHoverCase{"ShowHintThenAutoPlay", &CBaseTemplateDlg::showHintButton,
                            &CBaseTemplateDlg::autoPlayButton, true, &AutoPlayRuns, 163, false},
        PressAfterHoverCase{"PlayHintThenAutoPlay", &CBaseTemplateDlg::playHintButton,
                            &CBaseTemplateDlg::autoPlayButton, true, &AutoPlayRuns, 162, false},
        PressAfterHoverCase{"AutoPlayThenCollapse", &CBaseTemplateDlg::autoPlayButton,
                            &CBaseTemplateDlg::collapseButton, false, &Collapsed, 150, true}),
    [](const ::testing::TestParamInfo<PressAfterHoverCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(MainWindowTest, HintDisplayShowsTheButtonAboutToBePressed) {
  WaitForGame();
  // The first button the reader saw on the title screen.
  std::string state;
  ASSERT_TRUE(PumpUntil([&] {
    state = window_->display_model().state;
    return state.find('X') != std::string::npos;
  }));
  const int button = static_cast<int>(state.find('X'));
  ASSERT_LT(button, 8) << state;
  const Image picture = g_buttonPictures[button];
  ASSERT_FALSE(picture.empty());
  const Image shot = CaptureClient(hwnd_);
  const Point at{kDisplayOrigin.x + kButtonPlaces[button].x,
                 kDisplayOrigin.y + kButtonPlaces[button].y};
  // Drawn with pure white transparent: every other pixel is the picture's.
  int drawn = 0;
  int wrong = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const ColorRef c = picture.GetPixel(x, y);
      if (c == 0xFFFFFF) continue;
      // The gem of a move on this button may lie over the picture's corner.
      if (x < kGemCentreOffset && y < kGemCentreOffset) continue;
      // Only what lies inside the display shows, and the display's last
      // column lies beyond the client area's right edge.
      if (at.x + x >= std::min(kDisplayOrigin.x + kDisplaySize.width, shot.width()) ||
          at.y + y >= kDisplayOrigin.y + kDisplaySize.height) {
        continue;
      }
      ++drawn;
      if (shot.GetPixel(at.x + x, at.y + y) != c) ++wrong;
    }
  }
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(wrong, 0) << "of " << drawn << " pixels of button picture " << button;
}

TEST_F(MainWindowTest, BoardPreviewShowsTheSharedScalersPixelsOverTheSkin) {
  // The monitoring stays out of it: it would read a state of its own.
  KillTimer(hwnd_, kMonitorTimer);
  const Image board = testing::BoardWithHolesAndLightPixels();
  g_boardPreviewRect = Rect{40, 30, 40 + 790 - 1, 30 + 541 - 1};
  SetBoardPreview(board);
  window_->SetDisplayState(std::string(kRegionCount, '.'));
  const Image shot = CaptureClient(hwnd_);
  const Image skin = LoadResourceBitmap(kHintSkinPictureId);
  const KeyedPicture shrunk = ScaleKeyedPicture(board, Size{210, 160});
  int shown = 0;
  int wrong = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 210; ++x) {
      const int cx = kDisplayOrigin.x + kPreviewOrigin.x + x;
      const int cy = kDisplayOrigin.y + kPreviewOrigin.y + y;
      const ColorRef want =
          shrunk.IsOpaque(x, y) ? shrunk.pixels.GetPixel(x, y) : skin.GetPixel(cx, cy);
      if (shrunk.IsOpaque(x, y)) ++shown;
      if (shot.GetPixel(cx, cy) != want) ++wrong;
    }
  }
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 210 * 160) << "the white holes show the skin";
  EXPECT_EQ(wrong, 0);
  SetBoardPreview(Image());
}

TEST_F(MainWindowTest, CollapseLeavesTheStatsPanelAndExpandBringsTheDisplayBack) {
  window_->play_cycle().CollapseExpand();
  const Image collapsed = CaptureClient(hwnd_);
  ASSERT_EQ(ClientRect(hwnd_), (Rect{0, 0, kSkinWidth, kSkinHeight - 232}));
  EXPECT_FALSE(IsWindowVisible(window_->display()));
  EXPECT_EQ(window_->StatusRect(0), (Rect{9, 77, 152, 94}));
  const Rect show_hint = ChildRect(hwnd_, window_->showHintButton().hwnd());
  EXPECT_EQ(show_hint, (Rect{8, 6, 102, 35}));
  EXPECT_EQ(ChildRect(hwnd_, window_->collapseButton().hwnd()), (Rect{126, 34, 220, 63}));
  ExpectButtons(collapsed, {{&window_->collapseButton(), 141, true},
                            {&window_->showHintButton(), 148, false},
                            {&window_->playHintButton(), 144, true}});
  // The skin from row 232 down: the STATS panel at the top.
  const Image skin = LoadResourceBitmap(kHintSkinPictureId);
  int matching_rows = 0;
  for (int y = 0; y < 4; ++y) {
    int same = 0;
    for (int x = 0; x < kSkinWidth; ++x)
      same += collapsed.GetPixel(x, y) == skin.GetPixel(x, y + 232);
    if (same == kSkinWidth) ++matching_rows;
  }
  EXPECT_EQ(matching_rows, 4);

  window_->play_cycle().CollapseExpand();
  const Image expanded = CaptureClient(hwnd_);
  EXPECT_EQ(ClientRect(hwnd_), (Rect{0, 0, kSkinWidth, kSkinHeight}));
  EXPECT_TRUE(IsWindowVisible(window_->display()));
  EXPECT_EQ(ChildRect(hwnd_, window_->showHintButton().hwnd()), (Rect{8, 238, 102, 267}));
  ExpectButtons(expanded,
                {{&window_->collapseButton(), 138, true}, {&window_->showHintButton(), 148, true}});
}

TEST_F(MainWindowTest, TrayMenuOffersRestoreOptionsAndExit) {
  HMENU menu = BuildPopupMenu(TrayMenuLayout());
  ASSERT_NE(menu, nullptr);
  const struct {
    const wchar_t* text;  // null: a separator
    UINT command;
  } expected[] = {
      {L"Restore", 32789}, {nullptr, 0}, {L"Options", 32791}, {nullptr, 0}, {L"Exit", 57665}};
  ASSERT_EQ(GetMenuItemCount(menu), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID;
    ASSERT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info));
    if (expected[i].text == nullptr) {
      EXPECT_NE(info.fType & MFT_SEPARATOR, 0u);
      continue;
    }
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, expected[i].text);
    EXPECT_EQ(info.wID, expected[i].command);
  }
  DestroyMenu(menu);
}

// Works a modal dialog from inside its own loop: a thread timer waits for
// the window titled `caption`, clicks `clicks` in it in order, and notes
// the dialog's owner.
struct ModalDialogHand {
  static inline const wchar_t* caption = nullptr;
  static inline std::vector<int> clicks;
  static inline HWND owner = nullptr;
  static inline bool seen = false;
  // Runs once the dialog shows, before the clicks.
  static inline std::function<void()> during;

  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = FindWindowW(L"#32770", caption);
    if (dialog == nullptr || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, id);
    seen = true;
    owner = GetWindow(dialog, GW_OWNER);
    if (during) during();
    for (const int control : clicks) SendDlgItemMessageW(dialog, control, BM_CLICK, 0, 0);
  }

  static void Arm(const wchar_t* title, std::vector<int> buttons) {
    caption = title;
    clicks = std::move(buttons);
    owner = nullptr;
    seen = false;
    during = nullptr;
    SetTimer(nullptr, 0, 20, &Tick);
  }
};

TEST_F(MainWindowTest, OptionsFromTheMenuAndTheTrayApplyAlwaysOnTopOnlyAfterOk) {
  constexpr int kAlwaysOnTopBox = 1043;
  const struct {
    int command;
    int ends_with;
    bool topmost_after;
  } cases[] = {
      {kCmdProgramOptions, IDCANCEL, true},
      {kCmdTrayOptions, IDCANCEL, true},
      {kCmdProgramOptions, IDOK, false},
      {kCmdTrayOptions, IDOK, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "command " << c.command << " ends with " << c.ends_with);
    g_settings.AlwaysOnTop = true;
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ModalDialogHand::Arm(L"Program options", {kAlwaysOnTopBox, c.ends_with});
    // Returns once the dialog has ended.
    SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
    ASSERT_TRUE(ModalDialogHand::seen);
    EXPECT_EQ(ModalDialogHand::owner, hwnd_);
    EXPECT_EQ(g_settings.AlwaysOnTop, c.topmost_after);
    const bool topmost = (GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    EXPECT_EQ(topmost, c.topmost_after);
  }
}

TEST_F(MainWindowTest, CompanionCommandsOpenTheirPagesWithTheShell) {
  std::vector<std::string> opened;
  SetShellOpenerForTesting([&opened](const std::wstring& target) {
    opened.push_back(ToUtf8(target));
    return true;
  });
  const struct {
    int command;
    CompanionPage page;
  } cases[] = {
      {kCmdRuvo, GamePage()},
      {kCmdWebsite, WebsitePage()},
      {kCmdRequestAFeature, FeatureRequestPage()},
      {kCmdInstructions, InstructionsPage()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    opened.clear();
    ASSERT_FALSE(c.page.target.empty());
    SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
    EXPECT_EQ(opened, std::vector<std::string>{c.page.target});
  }
  SetShellOpenerForTesting(nullptr);
  // Without a page set at build time, Rooms > Ruvo is the practice game that
  // ships with the program.
  if (std::string(build::kGamePageUrl).empty()) {
    EXPECT_TRUE(GamePage().local_file);
    EXPECT_TRUE(GamePage().target.ends_with("index.html")) << GamePage().target;
  }
}

TEST_F(MainWindowTest, AboutBoxRunsOverTheWindowFromTheHelpMenu) {
  ModalDialogHand::Arm(L"About Velmora", {IDOK});
  SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(kCmdAbout, 0), 0);
  ASSERT_TRUE(ModalDialogHand::seen);
  EXPECT_EQ(ModalDialogHand::owner, hwnd_);
}

TEST_F(MainWindowTest, BugReportIsOpenWhileItsDialogShowsWithTheScreenNote) {
  for (const bool game_known : {false, true}) {
    SCOPED_TRACE(game_known ? "game located" : "no game yet");
    if (game_known) WaitForGame();
    const std::string note = BugReportNote(&window_->screen());
    EXPECT_EQ(note.empty(), !game_known);
    window_->SetStatusText(3, "before");
    bool open_during = false;
    std::wstring text_during;
    ModalDialogHand::Arm(L"Send Bug Report", {IDCANCEL});
    ModalDialogHand::during = [&] {
      open_during = window_->IsBugReportOpen();
      text_during = window_->StatusText(3);
    };
    EXPECT_FALSE(window_->IsBugReportOpen());
    SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(kCmdBugReport, 0), 0);
    ASSERT_TRUE(ModalDialogHand::seen);
    EXPECT_EQ(ModalDialogHand::owner, hwnd_);
    EXPECT_TRUE(open_during);
    EXPECT_EQ(ToUtf8(text_during), game_known ? note : "before");
    EXPECT_FALSE(window_->IsBugReportOpen());
    EXPECT_EQ(window_->StatusText(3), L" ");
  }
}

TEST_F(MainWindowTest, MinimiseHidesIntoTheTrayAndADoubleClickRestores) {
  g_settings.MinimizeToTray = true;
  SendMessageW(hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(window_->timers().IsArmed(kTrayHideTimer));
  ASSERT_TRUE(PumpUntil([this] { return !IsWindowVisible(hwnd_); }));
  EXPECT_FALSE(window_->timers().IsArmed(kTrayHideTimer));
  EXPECT_TRUE(window_->tray_icon_shown());
  // Hidden in the tray, the window is not its own for the play cycle.
  EXPECT_EQ(window_->OwnWindow(), kNoWindow);

  SendMessageW(hwnd_, kTrayMessage, kTrayIconId, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(IsWindowVisible(hwnd_));
  EXPECT_FALSE(IsIconic(hwnd_));
  EXPECT_FALSE(window_->tray_icon_shown());
}

TEST_F(MainWindowTest, MinimiseWithoutTheTraySettingStaysOnTheTaskbar) {
  g_settings.MinimizeToTray = false;
  SendMessageW(hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  PumpUntil([this] { return IsIconic(hwnd_) != FALSE; });
  EXPECT_FALSE(window_->timers().IsArmed(kTrayHideTimer));
  EXPECT_TRUE(IsWindowVisible(hwnd_));
  EXPECT_FALSE(window_->tray_icon_shown());
}

TEST_F(MainWindowTest, CloseAndEndOfSessionEndTheWindowAndItsTimers) {
  const struct {
    const char* name;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
  } cases[] = {{"close box", WM_CLOSE, 0, 0},
               {"Escape", WM_COMMAND, IDCANCEL, 0},
               {"tray menu Exit", WM_COMMAND, kCmdExit, 0},
               {"end of session", WM_ENDSESSION, TRUE, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on a window of its own, in the tray where the case allows.
    if (window_->ended()) {
      window_ = std::make_unique<CBaseTemplateDlg>(desktop_);
      ASSERT_TRUE(window_->Create(GetModuleHandleW(nullptr)));
      hwnd_ = window_->hwnd();
      window_->Show();
    }
    window_->HideIntoTray();
    ASSERT_TRUE(window_->timers().IsArmed(kMonitorTimer));
    SendMessageW(hwnd_, c.message, c.wparam, c.lparam);
    EXPECT_TRUE(window_->ended());
    EXPECT_FALSE(IsWindow(hwnd_));
    EXPECT_FALSE(window_->timers().IsArmed(kMonitorTimer));
    EXPECT_FALSE(window_->tray_icon_shown());
  }
}

}  // namespace
}  // namespace velmora::win32
