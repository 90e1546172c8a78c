#include "view/menu_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/game_screen.h"
#include "game/recognition_state.h"
#include "platform/sim/sim_desktop.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "support/fresh_folder.h"
#include "view/about_box.h"
#include "view/build_settings.h"

namespace velmora {
namespace {

std::string Describe(const std::vector<MenuItem>& items) {
  std::string out;
  for (const MenuItem& item : items) {
    if (!out.empty()) out += " | ";
    out += item.command == 0 ? std::string("-")
                             : std::string(item.text) + "=" + std::to_string(item.command);
  }
  return out;
}

TEST(MenuLayoutTest, MenuBarAndTrayMenuInOrder) {
  const std::vector<MenuPopup>& bar = MainMenuLayout();
  ASSERT_EQ(bar.size(), 3u);
  EXPECT_STREQ(bar[0].title, "Options");
  EXPECT_EQ(Describe(bar[0].items), "Program options=32771 | - | Request a feature=32772");
  EXPECT_STREQ(bar[1].title, "Rooms");
  EXPECT_EQ(Describe(bar[1].items), "Ruvo=32778");
  EXPECT_STREQ(bar[2].title, "Help");
  EXPECT_EQ(Describe(bar[2].items),
            "About Velmora=32774 | - | Website=32775 | Instructions=32781 | - | &Submit a bug "
            "report=32777");
  EXPECT_EQ(Describe(TrayMenuLayout()), "Restore=32789 | - | Options=32791 | - | Exit=57665");
}

// Records what each action was asked to do.
struct Recorder {
  std::vector<std::string> calls;
  bool options_ok = false;

  MenuCommandActions Actions(const GameScreen* screen = nullptr) {
    MenuCommandActions actions;
    actions.screen = screen;
    actions.runOptions = [this] {
      calls.push_back("options");
      return options_ok;
    };
    actions.runAbout = [this] { calls.push_back("about"); };
    actions.runBugReport = [this] { calls.push_back("bug report"); };
    actions.openPage = [this](const CompanionPage& page) {
      calls.push_back(std::string(page.local_file ? "file " : "address ") + page.target);
    };
    actions.setBugReportNote = [this](const std::string& text) {
      calls.push_back("note '" + text + "'");
    };
    actions.applyAlwaysOnTop = [this](bool on) { calls.push_back(on ? "on top" : "not on top"); };
    actions.restore = [this] { calls.push_back("restore"); };
    actions.exit = [this] { calls.push_back("exit"); };
    return actions;
  }
};

TEST(MenuCommandsTest, EachCommandRunsItsAction) {
  const std::string game_page = std::string(build::kGamePageUrl).empty()
                                    ? "file " + GamePage().target
                                    : std::string("address ") + build::kGamePageUrl;
  struct Case {
    int command;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {kCmdProgramOptions, {"options"}},
      {kCmdTrayOptions, {"options"}},
      {kCmdRequestAFeature, {std::string("address ") + build::kFeatureRequestUrl}},
      {kCmdWebsite, {std::string("address ") + build::kWebsiteUrl}},
      {kCmdInstructions, {"file " + ManualPath()}},
      {kCmdRuvo, {game_page}},
      {kCmdAbout, {"about"}},
      {kCmdBugReport, {"bug report", "note ' '"}},
      {kCmdRestore, {"restore"}},
      {kCmdExit, {"exit"}},
      {12345, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Recorder recorder;
    DispatchMenuCommand(c.command, recorder.Actions());
    EXPECT_EQ(recorder.calls, c.calls);
  }
  // Nothing is asked of a window that offers no actions.
  for (const Case& c : cases) DispatchMenuCommand(c.command, MenuCommandActions{});
}

TEST(MenuCommandsTest, ThePagesAreFound) {
  EXPECT_EQ(std::filesystem::u8path(ManualPath()).filename(), "manual.md");
  if (std::string(build::kGamePageUrl).empty()) {
    const CompanionPage page = GamePage();
    EXPECT_TRUE(page.local_file);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::u8path(page.target)))
        << page.target;
  }
}

TEST(MenuCommandsTest, BugReportNoteWhileTheDialogIsOpen) {
  SimDesktop desktop;
  GameScreen screen(desktop);
  screen.originX = 120;
  screen.originY = 45;
  struct Case {
    int kind;
    std::string note;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {0, "", {"bug report", "note ' '"}},
      {5, "Screen: 5:120,45", {"note 'Screen: 5:120,45'", "bug report", "note ' '"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    g_screenKind = c.kind;
    EXPECT_EQ(BugReportNote(&screen), c.note);
    Recorder recorder;
    DispatchMenuCommand(kCmdBugReport, recorder.Actions(&screen));
    EXPECT_EQ(recorder.calls, c.calls);
  }
  g_screenKind = 1;
  EXPECT_EQ(BugReportNote(nullptr), "Screen: 1:0,0");
}

TEST(MenuCommandsTest, OptionsOkReloadsTheSettingsAndAppliesAlwaysOnTop) {
  const std::string folder = testing::MakeFreshFolder("velmora-menu-commands");
  ASSERT_FALSE(folder.empty());
  const std::string file = folder + "/Tarnwick.ini";
  Settings stored;
  stored.AlwaysOnTop = false;
  stored.PlaySpeed = 9;
  ASSERT_TRUE(SaveSettings(stored, file));
  SetSettingsFilePathForProcess(file);
  struct Case {
    bool ok;
    std::vector<std::string> calls;
    int speed_after;
  };
  const Case cases[] = {
      {false, {"options"}, kFastestPlaySpeed},
      {true, {"options", "not on top"}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ok);
    g_settings = Settings{};
    Recorder recorder;
    recorder.options_ok = c.ok;
    DispatchMenuCommand(kCmdProgramOptions, recorder.Actions());
    EXPECT_EQ(recorder.calls, c.calls);
    EXPECT_EQ(g_settings.PlaySpeed, c.speed_after);
  }
  SetSettingsFilePathForProcess("");
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::u8path(folder), ignored);
}

TEST(AboutBoxTest, LinksShowOneTextAndOpenTheirAddress) {
  EXPECT_STREQ(kAboutCaption, "About Velmora");
  EXPECT_STREQ(kAboutProgramLine, build::kProgramTitle);
  EXPECT_STREQ(kAboutWebsiteLink.shown, build::kWebsiteUrl);
  EXPECT_STREQ(kAboutWebsiteLink.opens, build::kWebsiteUrl);
  EXPECT_STREQ(kAboutContactLink.shown, build::kSupportEmail);
  EXPECT_STREQ(kAboutContactLink.opens, build::kSupportUrl);
}

}  // namespace
}  // namespace velmora
