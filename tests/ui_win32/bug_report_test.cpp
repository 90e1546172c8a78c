// The "Send Bug Report" dialog on the Wine desktop: the report it saves into
// the folder the user picks, and what it says about it.
#include "view/bug_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/fresh_folder.h"
#include "ui_win32/bug_report_dlg.h"
#include "util/wide_text.h"
#include "view/diagnostic_bundle.h"

namespace velmora::win32 {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::wstring Text(HWND control) {
  wchar_t text[2048] = {};
  GetWindowTextW(control, text, 2048);
  return text;
}

class BugReportTest : public ::testing::Test {
 protected:
  void Open(const std::wstring& chosen) {
    dialog_.set_folder_chooser([this, chosen](HWND owner) {
      ++asked_;
      EXPECT_EQ(owner, dialog_.hwnd());
      return chosen;
    });
    ASSERT_TRUE(dialog_.Create(GetModuleHandleW(nullptr), nullptr));
  }
  void Type(const std::wstring& text) {
    SetDlgItemTextW(dialog_.hwnd(), kReportDescriptionEdit, text.c_str());
  }
  void Save() { SendDlgItemMessageW(dialog_.hwnd(), kReportSaveButton, BM_CLICK, 0, 0); }
  std::string Result() const { return ToUtf8(Text(GetDlgItem(dialog_.hwnd(), kReportResultText))); }

  CBugReportDlg dialog_{nullptr};
  int asked_ = 0;
};

TEST_F(BugReportTest, SavesTheBundleWithTheTypedDescriptionInTheChosenFolder) {
  // A parent folder as users have them: with a space and a letter outside
  // the system's code page.
  const fs::path base = ToWide(testing::MakeFreshFolder("win32-report"));
  const fs::path parent = base / L"Eigene Dateien \u00e4\u0141";
  ASSERT_TRUE(fs::create_directories(parent));
  Open(parent.wstring());
  Type(L"The board froze\r\nafter level 3 \u00e4");
  Save();
  EXPECT_EQ(asked_, 1);
  ASSERT_FALSE(dialog_.last_folder().empty()) << Result();
  const fs::path folder = ToWide(dialog_.last_folder());
  EXPECT_EQ(folder.parent_path(), parent);
  EXPECT_EQ(Result(), "Report saved in " + dialog_.last_folder() + ".");
  EXPECT_EQ(FileBytes(folder / kBundleDescriptionName),
            "The board froze\nafter level 3 \xc3\xa4\n");
  for (const char* name : {kBundleReportName, kBundleRecognitionName}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_regular_file(folder / name));
  }
}

TEST_F(BugReportTest, CancelledFolderChoiceSavesNothing) {
  Open(std::wstring());
  Type(L"something");
  Save();
  EXPECT_EQ(asked_, 1);
  EXPECT_TRUE(dialog_.last_folder().empty());
  EXPECT_EQ(Result(), "");
}

TEST_F(BugReportTest, AFolderThatCannotBeMadeIsNamed) {
  // A file where the parent folder should be.
  const std::string base = testing::MakeFreshFolder("win32-report");
  const std::string blocked = base + "\\not-a-folder";
  std::ofstream(fs::path(ToWide(blocked))) << "x";
  Open(ToWide(blocked));
  Save();
  EXPECT_TRUE(dialog_.last_folder().empty());
  EXPECT_EQ(Result(), "The report could not be saved in " + blocked + ".");
}

TEST_F(BugReportTest, OpenForExactlyAsLongAsItsWindowExists) {
  const UINT closings[] = {WM_CLOSE, WM_COMMAND};
  for (const UINT closing : closings) {
    SCOPED_TRACE(closing);
    EXPECT_FALSE(IsBugReportDialogOpen());
    CBugReportDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create(GetModuleHandleW(nullptr), nullptr));
    EXPECT_TRUE(IsBugReportDialogOpen());
    SendMessageW(dialog.hwnd(), closing, closing == WM_COMMAND ? IDCANCEL : 0, 0);
    EXPECT_TRUE(dialog.ended());
    EXPECT_FALSE(IsBugReportDialogOpen());
  }
}

TEST_F(BugReportTest, DialogDroppedWhileOpenNoLongerCountsAsOpen) {
  // Monitoring stays paused for as long as a report dialog counts as open.
  EXPECT_FALSE(IsBugReportDialogOpen());
  {
    CBugReportDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create(GetModuleHandleW(nullptr), nullptr));
    EXPECT_TRUE(IsBugReportDialogOpen());
  }
  EXPECT_FALSE(IsBugReportDialogOpen());
}

TEST_F(BugReportTest, TextsAreTheSharedOnes) {
  Open(std::wstring());
  const struct {
    int id;
    std::string text;
  } cases[] = {
      {kReportIntroText, BugReportIntro()},
      {kReportQuestionText, kBugReportQuestion},
      {kReportContentsText, kBugReportContents},
      {kReportSaveButton, kBugReportSaveButton},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ToUtf8(Text(GetDlgItem(dialog_.hwnd(), c.id))), c.text);
  }
  EXPECT_EQ(ToUtf8(Text(dialog_.hwnd())), kBugReportTitle);
}

}  // namespace
}  // namespace velmora::win32
