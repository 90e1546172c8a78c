#include "view/bug_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/settings_path.h"
#include "support/fresh_folder.h"
#include "view/build_settings.h"
#include "view/diagnostic_bundle.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class BugReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::MakeFreshFolder("velmora-bug-report");
    ASSERT_FALSE(folder_.empty());
    // A settings file that exists, so that only what a case breaks is missing.
    settings_ = folder_ + "/Tarnwick.ini";
    std::ofstream(fs::u8path(settings_)) << "[SPEED]\n";
    SetSettingsFilePathForProcess(settings_);
  }
  void TearDown() override {
    SetSettingsFilePathForProcess("");
    std::error_code ignored;
    fs::remove_all(fs::u8path(folder_), ignored);
  }
  std::string folder_;
  std::string settings_;
};

TEST_F(BugReportTest, TheMessageSaysWhereTheReportWentOrWhyNot) {
  // A plain file where the parent folder should be: no folder can be made.
  const std::string not_a_folder = folder_ + "/plain-file";
  std::ofstream(fs::u8path(not_a_folder)) << "x";
  const BugReportSaved refused = SaveBugReport(not_a_folder, nullptr, "");
  EXPECT_TRUE(refused.folder.empty());
  EXPECT_EQ(refused.message, "The report could not be saved in " + not_a_folder + ".");

  const BugReportSaved saved = SaveBugReport(folder_, nullptr, "It stopped.");
  ASSERT_FALSE(saved.folder.empty());
  EXPECT_TRUE(fs::is_regular_file(fs::u8path(saved.folder) / kBundleDescriptionName));
  EXPECT_EQ(saved.message, "Report saved in " + saved.folder + ".");
}

TEST(BugReportTextTest, TheIntroductionNamesTheSupportAddresses) {
  const std::string intro = BugReportIntro();
  EXPECT_EQ(intro.rfind("Velmora sends nothing by itself.", 0), 0u) << intro;
  EXPECT_NE(intro.find(std::string(build::kSupportEmail) + " (" + build::kSupportUrl + ")."),
            std::string::npos)
      << intro;
}

}  // namespace
}  // namespace velmora
