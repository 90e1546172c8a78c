// The main window at the screen resolutions Windows offers (100 % to 200 %
// scaling). Wine reads the resolution from the user's registry once per
// process, so each case sets it, runs window_probe.exe beside this program
// and puts the registry back as it found it.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/fresh_folder.h"
#include "util/wide_text.h"
#include "view/hint_display_model.h"
#include "view/skin_layout.h"
#include "view/window_placement.h"

namespace velmora::win32 {
namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

// A DWORD value under HKCU\Control Panel\Desktop, set for the life of the
// object; the value it had, or its absence, comes back at the end.
class ScopedDesktopValue {
 public:
  ScopedDesktopValue(const wchar_t* name, DWORD value) : name_(name) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
      return;
    }
    DWORD old = 0;
    DWORD type = 0;
    DWORD size = sizeof(old);
    if (RegQueryValueExW(key, name_, nullptr, &type, reinterpret_cast<BYTE*>(&old), &size) ==
            ERROR_SUCCESS &&
        type == REG_DWORD) {
      old_ = old;
    }
    set_ = RegSetValueExW(key, name_, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof(value)) == ERROR_SUCCESS;
    RegCloseKey(key);
  }
  ~ScopedDesktopValue() {
    HKEY key = nullptr;
    if (!set_ ||
        RegOpenKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_WRITE, &key) != ERROR_SUCCESS) {
      return;
    }
    if (old_) {
      const DWORD old = *old_;
      RegSetValueExW(key, name_, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old), sizeof(old));
    } else {
      RegDeleteValueW(key, name_);
    }
    RegCloseKey(key);
  }
  ScopedDesktopValue(const ScopedDesktopValue&) = delete;
  ScopedDesktopValue& operator=(const ScopedDesktopValue&) = delete;

  bool set() const { return set_; }

 private:
  const wchar_t* name_;
  std::optional<DWORD> old_;
  bool set_ = false;
};

// The value of HKCU\Control Panel\Desktop\`name` as a DWORD, or nothing.
std::optional<DWORD> DesktopValue(const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, name, RRF_RT_REG_DWORD, nullptr, &value,
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

std::wstring ProbePath() {
  wchar_t self[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"window_probe.exe";
}

using Report = std::map<std::string, std::vector<int>>;

// Runs the probe and reads its report; empty when it did not run through.
Report RunProbe(std::string* error) {
  const std::string folder = testing::MakeFreshFolder("win32-dpi");
  const std::wstring out = ToWide(folder) + L"\\report.txt";
  std::wstring command = L"\"" + ProbePath() + L"\" \"" + out + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    *error = "window_probe.exe could not be started";
    return {};
  }
  // A bound for a hung probe only; a normal run takes a few seconds.
  if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 9);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (code != 0) {
    *error = "window_probe.exe ended with " + std::to_string(code);
    return {};
  }
  Report report;
  std::ifstream in(ToUtf8(out));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    int value = 0;
    while (fields >> value) report[name].push_back(value);
  }
  return report;
}

Rect RectOf(const Report& report, const std::string& name) {
  const auto it = report.find(name);
  if (it == report.end() || it->second.size() != 4) return Rect{-1, -1, -1, -1};
  return Rect{it->second[0], it->second[1], it->second[2], it->second[3]};
}

int ValueOf(const Report& report, const std::string& name) {
  const auto it = report.find(name);
  return it == report.end() || it->second.empty() ? -1 : it->second[0];
}

struct DpiCase {
  int dpi;
  // The outer size the high-resolution rule gives; none at 96 dpi, where the
  // client area keeps the skin's size.
  std::optional<Size> outer;
};

class HighDpiWindowTest : public ::testing::TestWithParam<DpiCase> {};

TEST_P(HighDpiWindowTest, OuterSizeDisplayAndButtonsFollowTheResolutionRule) {
  const DpiCase& c = GetParam();
  const std::optional<DWORD> log_pixels_before = DesktopValue(L"LogPixels");
  const std::optional<DWORD> scaling_before = DesktopValue(L"DpiScalingVer");
  {
    const ScopedDesktopValue log_pixels(L"LogPixels", static_cast<DWORD>(c.dpi));
    // Wine, unlike Windows, lets every program lay out in real pixels unless
    // this value is set: with it, only a program that declares itself
    // DPI-aware does, which is what the check of awareness below needs.
    const ScopedDesktopValue scaling(L"DpiScalingVer", 0x00001018);
    ASSERT_TRUE(log_pixels.set() && scaling.set());
    std::string error;
    const Report report = RunProbe(&error);
    ASSERT_FALSE(report.empty()) << error;

    const auto dpi = report.find("dpi");
    ASSERT_NE(dpi, report.end());
    EXPECT_EQ(dpi->second, (std::vector<int>{c.dpi, c.dpi}));
    EXPECT_EQ(ValueOf(report, "aware"), 1) << "the program must declare itself DPI-aware";

    const Rect window = RectOf(report, "window");
    const Rect client = RectOf(report, "client");
    if (c.outer) {
      EXPECT_EQ(window.Width(), c.outer->width);
      EXPECT_EQ(window.Height(), c.outer->height);
    } else {
      EXPECT_EQ(client, (Rect{0, 0, kSkinWidth, kSkinHeight}));
    }
    EXPECT_EQ(RectOf(report, "display"),
              (Rect{kDisplayOrigin.x, kDisplayOrigin.y, kDisplayOrigin.x + kDisplaySize.width,
                    kDisplayOrigin.y + kDisplaySize.height}));
    const struct {
      const char* name;
      SkinButton button;
    } buttons[] = {{"show_hint", SkinButton::kShowHint},
                   {"play_hint", SkinButton::kPlayHint},
                   {"auto_play", SkinButton::kAutoPlay},
                   {"collapse", SkinButton::kCollapse}};
    for (const auto& b : buttons) {
      SCOPED_TRACE(b.name);
      EXPECT_EQ(RectOf(report, b.name), ExpandedButtonRect(b.button));
    }
    EXPECT_EQ(ValueOf(report, "stray"), 0) << "pixels of neither the skin nor a button's look";

    // Opened centred in the work area, all of it on the screen.
    const Rect work = RectOf(report, "work");
    EXPECT_GE(window.left, work.left);
    EXPECT_GE(window.top, work.top);
    EXPECT_LE(window.right, work.right);
    EXPECT_LE(window.bottom, work.bottom);
    const Point centred = OpeningPlace(work, Size{window.Width(), window.Height()});
    EXPECT_EQ(window.left, centred.x);
    EXPECT_EQ(window.top, centred.y);
  }
  // The shared Wine prefix as it was found.
  EXPECT_EQ(DesktopValue(L"LogPixels"), log_pixels_before);
  EXPECT_EQ(DesktopValue(L"DpiScalingVer"), scaling_before);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, HighDpiWindowTest,
                         ::testing::Values(DpiCase{96, std::nullopt}, DpiCase{120, Size{233, 387}},
                                           DpiCase{144, Size{233, 396}},
                                           DpiCase{192, Size{233, 455}}),
                         [](const ::testing::TestParamInfo<DpiCase>& info) {
                           return "Dpi" + std::to_string(info.param.dpi);
                         });

}  // namespace
}  // namespace velmora::win32
