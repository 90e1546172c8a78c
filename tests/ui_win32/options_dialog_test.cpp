// The "Program options" dialog on the Wine desktop, driven as a user's
// clicks and typing drive it: by the messages the controls get.
// clang-format off
// windows.h first: the common controls' header builds on its types.
#include <windows.h>
#include <commctrl.h>
// clang-format on
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "settings/config.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "support/fresh_folder.h"
#include "ui_win32/program_options_dlg.h"
#include "util/wide_text.h"
#include "view/options_form.h"

namespace velmora::win32 {
namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether `file` holds `line` as a whole line (either line ending).
bool HasLine(const std::string& file, const std::string& line) {
  std::istringstream lines(file);
  for (std::string l; std::getline(lines, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l == line) return true;
  }
  return false;
}

std::wstring Text(HWND control) {
  wchar_t text[512] = {};
  GetWindowTextW(control, text, 512);
  return text;
}

class OptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = testing::MakeFreshFolder("win32-options") + "\\settings.ini";
    ASSERT_NE(path_, "\\settings.ini");
    SetSettingsFilePathForProcess(path_);
    g_settings = Settings{};
    g_settingsChanged = false;
  }

  // Writes `values` as the settings file and reads them in, as at start-up.
  void StartWith(const Settings& values) {
    ASSERT_TRUE(SaveSettings(values, path_));
    LoadSettings();
  }

  void Open() {
    ASSERT_TRUE(dialog_.Create(GetModuleHandleW(nullptr), nullptr));
    ShowWindow(dialog_.hwnd(), SW_SHOW);
    UpdateWindow(dialog_.hwnd());
  }

  HWND Control(int id) const { return GetDlgItem(dialog_.hwnd(), id); }
  void Click(int id) { SendMessageW(Control(id), BM_CLICK, 0, 0); }
  bool Ticked(int id) const { return IsDlgButtonChecked(dialog_.hwnd(), id) == BST_CHECKED; }
  bool Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }
  int Selection(int list) const {
    return static_cast<int>(SendMessageW(Control(list), CB_GETCURSEL, 0, 0));
  }
  // A choice from the list, with the notification the list sends its dialog.
  void Choose(int list, int index) {
    SendMessageW(Control(list), CB_SETCURSEL, index, 0);
    SendMessageW(dialog_.hwnd(), WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Control(list)));
  }
  void Type(int id, const std::wstring& text) {
    SendMessageW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }

  std::string path_;
  CProgramOptionsDlg dialog_;
};

Settings Stored(bool play_again, int play_time) {
  Settings s;
  s.AlwaysPlayAgain = play_again;
  s.PlayTime = play_time;
  return s;
}

struct PlayAgainCase {
  const char* name;
  Settings stored;
  int clicks;  // on "Always play again"
  bool ticked;
  bool list_enabled;
  int selected;
};

TEST_F(OptionsDialogTest, PlayTimeListFollowsAlwaysPlayAgain) {
  const PlayAgainCase cases[] = {
      {"as stored", Stored(true, 2), 0, true, true, 2},
      {"unticked selects Never Stop", Stored(true, 2), 1, false, false, kPlayTimeNeverStop},
      {"ticked again keeps Never Stop", Stored(true, 2), 2, true, true, kPlayTimeNeverStop},
      // The limit was reached: the box cleared in memory, the limit kept.
      {"limit reached", Stored(false, 1), 0, false, false, 1},
      {"ticked after the limit keeps it", Stored(false, 1), 1, true, true, 1},
  };
  for (const PlayAgainCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    StartWith(c.stored);
    if (!c.stored.AlwaysPlayAgain) g_settings.AlwaysPlayAgain = false;
    CProgramOptionsDlg fresh;
    ASSERT_TRUE(fresh.Create(GetModuleHandleW(nullptr), nullptr));
    HWND hwnd = fresh.hwnd();
    for (int i = 0; i < c.clicks; ++i) {
      SendDlgItemMessageW(hwnd, kOptAlwaysPlayAgain, BM_CLICK, 0, 0);
    }
    EXPECT_EQ(IsDlgButtonChecked(hwnd, kOptAlwaysPlayAgain) == BST_CHECKED, c.ticked);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(hwnd, kOptPlayTimeList)) != FALSE, c.list_enabled);
    EXPECT_EQ(SendDlgItemMessageW(hwnd, kOptPlayTimeList, CB_GETCURSEL, 0, 0), c.selected);
  }
}

TEST_F(OptionsDialogTest, ChoosingAPlayTimeTicksAlwaysPlayAgain) {
  StartWith(Stored(false, kPlayTimeNeverStop));
  Open();
  Click(kOptAlwaysPlayAgain);
  Click(kOptAlwaysPlayAgain);
  ASSERT_FALSE(Ticked(kOptAlwaysPlayAgain));
  // The list is disabled now, but its keyboard and a program can still change
  // it; what counts is what the dialog makes of a choice.
  Choose(kOptPlayTimeList, 3);
  EXPECT_TRUE(Ticked(kOptAlwaysPlayAgain));
  EXPECT_EQ(Selection(kOptPlayTimeList), 3);
}

TEST_F(OptionsDialogTest, SoundControlsFollowPlaySoundOnStartAndKeepTheFile) {
  Settings stored;
  stored.PlaySoundOnStart = true;
  stored.SoundFile = "chime.wav";
  StartWith(stored);
  Open();
  for (const int id : {kOptSoundFileEdit, kOptPlayButton, kOptBrowseButton}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(Enabled(id));
  }
  Click(kOptSoundOnStart);
  for (const int id : {kOptSoundFileEdit, kOptPlayButton, kOptBrowseButton}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Enabled(id));
  }
  EXPECT_EQ(Text(Control(kOptSoundFileEdit)), L"chime.wav");
  Click(IDOK);
  ASSERT_TRUE(dialog_.ended());
  EXPECT_EQ(CConfig(path_).GetString("SOUND", "SoundFile:", ""), "chime.wav");
  EXPECT_EQ(CConfig(path_).GetInt("SOUND", "PlaySoundOnStart2:", -1), 0);
}

TEST_F(OptionsDialogTest, SpeedGroupShowsTheSliderPosition) {
  StartWith(Settings{});
  Open();
  for (const int speed : {kSlowestPlaySpeed, kFastestPlaySpeed, 7}) {
    SCOPED_TRACE(speed);
    SendMessageW(Control(kOptSpeedSlider), TBM_SETPOS, TRUE, speed);
    SendMessageW(dialog_.hwnd(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, speed),
                 reinterpret_cast<LPARAM>(Control(kOptSpeedSlider)));
    EXPECT_EQ(ToUtf8(Text(Control(kOptSpeedGroup))), SpeedLabelText(speed));
  }
}

TEST_F(OptionsDialogTest, SpeedOutsideTheSliderShowsAndBecomesTheFastest) {
  const struct {
    int in_use;
    int shown;
  } cases[] = {{0, kFastestPlaySpeed}, {11, kFastestPlaySpeed}, {7, 7}, {10, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in_use);
    SetUp();
    StartWith(Settings{});
    g_settings.PlaySpeed = c.in_use;
    CProgramOptionsDlg fresh;
    ASSERT_TRUE(fresh.Create(GetModuleHandleW(nullptr), nullptr));
    EXPECT_EQ(SendDlgItemMessageW(fresh.hwnd(), kOptSpeedSlider, TBM_GETPOS, 0, 0), c.shown);
    EXPECT_EQ(ToUtf8(Text(GetDlgItem(fresh.hwnd(), kOptSpeedGroup))), SpeedLabelText(c.shown));
    EXPECT_EQ(g_settings.PlaySpeed, c.shown);
  }
}

TEST_F(OptionsDialogTest, DefaultThenCancelWritesNothing) {
  Settings stored;
  stored.AlwaysOnTop = false;
  stored.SoundFile = "mine.wav";
  stored.PlaySpeed = 9;
  stored.ReplayLevels = 2;
  StartWith(stored);
  const std::string before = FileBytes(path_);
  const Settings in_use = g_settings;
  Open();
  Click(kOptDefaultButton);
  // Default filled the dialog ...
  EXPECT_TRUE(Ticked(kOptAlwaysOnTop));
  EXPECT_EQ(ToUtf8(Text(Control(kOptSoundFileEdit))), kDefaultSoundFile);
  EXPECT_EQ(Selection(kOptReplayList), 0);
  EXPECT_EQ(ToUtf8(Text(Control(kOptSpeedGroup))), SpeedLabelText(kFastestPlaySpeed));
  // ... and Cancel throws it away.
  Click(IDCANCEL);
  ASSERT_TRUE(dialog_.ended());
  EXPECT_EQ(dialog_.result(), IDCANCEL);
  EXPECT_EQ(FileBytes(path_), before);
  EXPECT_EQ(g_settings, in_use);
  EXPECT_FALSE(g_settingsChanged);
}

TEST_F(OptionsDialogTest, OkWritesExactlyTheTypedSoundFile) {
  const std::vector<std::wstring> typed = {
      L"C:\\Sounds\\fanfare.wav",
      L"D:\\Klänge\\mit Leerzeichen; und Semikolon.wav",
      L"relative.wav",
  };
  for (const std::wstring& file : typed) {
    SCOPED_TRACE(ToUtf8(file));
    SetUp();
    Settings stored;
    stored.PlaySoundOnStart = true;
    StartWith(stored);
    CProgramOptionsDlg fresh;
    ASSERT_TRUE(fresh.Create(GetModuleHandleW(nullptr), nullptr));
    SendDlgItemMessageW(fresh.hwnd(), kOptSoundFileEdit, WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(file.c_str()));
    SendDlgItemMessageW(fresh.hwnd(), IDOK, BM_CLICK, 0, 0);
    ASSERT_TRUE(fresh.ended());
    EXPECT_EQ(fresh.result(), IDOK);
    EXPECT_TRUE(g_settingsChanged);
    EXPECT_TRUE(HasLine(FileBytes(path_), "SoundFile:=" + ToUtf8(file))) << FileBytes(path_);
    EXPECT_EQ(CConfig(path_).GetString("SOUND", "SoundFile:", ""), ToUtf8(file));
  }
}

TEST_F(OptionsDialogTest, TypedReplayTextIsStoredAsNoSelection) {
  Settings stored;
  stored.ReplayLevels = 1;
  StartWith(stored);
  Open();
  HWND field = FindWindowExW(Control(kOptReplayList), nullptr, L"Edit", nullptr);
  ASSERT_NE(field, nullptr);
  SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Replay until 3 stars"));
  SendMessageW(dialog_.hwnd(), WM_COMMAND, MAKEWPARAM(kOptReplayList, CBN_EDITCHANGE),
               reinterpret_cast<LPARAM>(Control(kOptReplayList)));
  Click(IDOK);
  ASSERT_TRUE(dialog_.ended());
  EXPECT_EQ(CConfig(path_).GetInt("GAME", "replaylevels", 99), -1);
}

// Answers the warning box that OK shows over `dialog` from inside its loop,
// keeping its text.
struct WarningHand {
  static inline HWND dialog = nullptr;
  static inline std::wstring text;
  static inline bool seen = false;

  static BOOL CALLBACK Visit(HWND hwnd, LPARAM) {
    wchar_t title[64] = {};
    GetWindowTextW(hwnd, title, 64);
    if (hwnd == dialog || ToUtf8(title) != kProgramOptionsCaption || !IsWindowVisible(hwnd)) {
      return TRUE;
    }
    seen = true;
    // The message box's text is its static control 0xFFFF.
    wchar_t body[1024] = {};
    GetDlgItemTextW(hwnd, 0xFFFF, body, 1024);
    text = body;
    PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    return FALSE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), &Visit, 0);
    if (seen) KillTimer(nullptr, id);
  }
};

TEST_F(OptionsDialogTest, OkThatCannotWriteWarnsAndStaysOpen) {
  StartWith(Settings{});
  const Settings in_use = g_settings;
  // A file where the settings file's folder should be.
  const std::string blocker = testing::MakeFreshFolder("win32-options") + "\\blocker";
  std::ofstream(blocker) << "x";
  const std::string unwritable = blocker + "\\settings.ini";
  SetSettingsFilePathForProcess(unwritable);
  Open();
  WarningHand::dialog = dialog_.hwnd();
  WarningHand::seen = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, &WarningHand::Tick);
  Click(kOptAlwaysOnTop);
  Click(IDOK);
  KillTimer(nullptr, timer);
  ASSERT_TRUE(WarningHand::seen);
  EXPECT_NE(ToUtf8(WarningHand::text).find(unwritable), std::string::npos)
      << ToUtf8(WarningHand::text);
  EXPECT_FALSE(dialog_.ended());
  EXPECT_TRUE(IsWindow(dialog_.hwnd()));
  EXPECT_FALSE(g_settingsChanged);
  EXPECT_EQ(g_settings, in_use);
}

}  // namespace
}  // namespace velmora::win32
