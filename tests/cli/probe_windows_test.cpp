// velmora-cli.exe probe on the Windows desktop (under Wine): the fake
// browser showing the practice game's title screen, a decoy window in front,
// a minimised and a too-small browser window. The same verdicts, the same
// choice and the same location as the probe gives on Linux.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/probe_checks.h"
#include "imaging/bitmap_ops.h"
#include "imaging/bmp_file.h"
#include "imaging/png_file.h"
#include "platform/win32/fake_browser_process.h"
#include "platform/win32/win32_desktop.h"
#include "recognition/run_cli.h"
#include "util/wide_text.h"

namespace velmora {
namespace {

using Json = testing::ProbeJson;
using testing::CliRun;
using testing::FakeBrowser;
using testing::FakeBrowserOptions;
using testing::RunCli;
using testing::TempFolder;

const std::string kSource = VELMORA_SOURCE_DIR;

// Where the fixture's title screen has its face corner, in the page.
constexpr Point kFixtureOrigin{210, 30};

Rect RectOf(Desktop& desktop, WindowId window) {
  Rect r{};
  desktop.GetWindowRect(window, &r);
  return r;
}

class ProbeWindowsTest : public ::testing::Test {
 protected:
  FakeBrowser& Start(const FakeBrowserOptions& options) {
    browsers_.push_back(std::make_unique<FakeBrowser>());
    std::string why;
    EXPECT_TRUE(browsers_.back()->Start(options, &why)) << why;
    return *browsers_.back();
  }

  std::wstring FixturePicture() {
    const Image fixture = ReadPngFile(kSource + "/tests/fixtures/practice-title.png");
    EXPECT_EQ(fixture.width(), 848);
    const std::wstring path = testing::TestFolder() + L"\\probe-title.bmp";
    EXPECT_TRUE(WriteBmpFile(fixture, win32::ToUtf8(path)));
    return path;
  }

  win32::Win32Desktop desktop_;
  std::vector<std::unique_ptr<FakeBrowser>> browsers_;
};

TEST_F(ProbeWindowsTest, WithoutABrowserNothingIsChosenAndItExitsOne) {
  FakeBrowserOptions decoy_options;
  decoy_options.title = "Practice | screen=title decoy";
  decoy_options.frame_class = "Decoy";
  FakeBrowser& decoy = Start(decoy_options);
  ASSERT_FALSE(HasFailure());

  const CliRun run = RunCli({"probe", "--json"});
  ASSERT_EQ(run.exit_code, 1) << run.err;
  testing::ExpectNothingChosen(Json::parse(run.out), decoy.window());

  // The same look for people.
  const CliRun text = RunCli({"probe"});
  EXPECT_EQ(text.exit_code, 1) << text.err;
  // Standard output is in text mode on Windows: its lines end in CR LF.
  testing::ExpectNothingChosenInText(text.out, "\r\n");
}

TEST_F(ProbeWindowsTest, GivesEachWindowItsVerdictAndLocatesTheGame) {
  FakeBrowserOptions game_options;
  game_options.picture = FixturePicture();
  game_options.title = "Practice | screen=title - Fake browser";
  game_options.at = {10, 10};
  FakeBrowserOptions minimised_options;
  minimised_options.title = "probe minimised - Fake browser";
  minimised_options.at = {40, 40};
  FakeBrowserOptions small_options;
  small_options.title = "probe small - Fake browser";
  small_options.outer = {400, 200};
  small_options.at = {20, 740};
  // The decoy is in front of the game window, over its page's lower right;
  // none of these lies over the page's upper left, whose pixels are
  // compared.
  FakeBrowserOptions decoy_options;
  decoy_options.title = "Practice | screen=board decoy";
  decoy_options.frame_class = "Decoy";
  decoy_options.at = {500, 420};
  decoy_options.outer = {600, 450};

  FakeBrowser& game = Start(game_options);
  FakeBrowser& minimised = Start(minimised_options);
  ASSERT_TRUE(minimised.Command("minimise"));
  FakeBrowser& small = Start(small_options);
  FakeBrowser& decoy = Start(decoy_options);
  ASSERT_FALSE(HasFailure());

  TempFolder saved;
  const std::string save_dir = saved.Path("probe");
  const CliRun run = RunCli({"probe", "--json", "--save", save_dir});
  ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
  const Json got = Json::parse(run.out);

  testing::ExpectWindowsListed(got, desktop_,
                               {
                                   {game.window(), "chosen", "Chrome_WidgetWin_1"},
                                   {minimised.window(), "minimised", "Chrome_WidgetWin_1"},
                                   {small.window(), "too small", "Chrome_WidgetWin_1"},
                                   {decoy.window(), "not a browser", "Decoy"},
                               });
  // Front to back: the decoy came last and stands in front of the game.
  testing::ExpectListedInFrontOf(got, decoy.window(), game.window());
  const Rect frame = RectOf(desktop_, game.window());
  testing::ExpectListedRect(got, game.window(), frame);

  // There is no Wayland here to give notice of.
  EXPECT_TRUE(got["waylandNotice"].is_null());
  EXPECT_EQ(got["gameWindow"], game.window());
  EXPECT_EQ(got["located"], true);
  EXPECT_EQ(got["screenKind"], 4);  // the title screen, recognised by its face corner
  EXPECT_EQ(got["state"], ".....X....");
  // The page area's place in the window is known here exactly.
  const Rect page = RectOf(desktop_, game.page());
  const Point page_in_window{page.left - frame.left, page.top - frame.top};
  EXPECT_EQ(got["origin"], Json::array({page_in_window.x + kFixtureOrigin.x,
                                        page_in_window.y + kFixtureOrigin.y}));
  testing::ExpectLocatedProbeKeys(got);

  // The capture the probe kept holds the page, pixel for pixel, where the
  // page area lies in the window (its upper left, with the corner picture,
  // is clear of the other windows); it is one pixel wider and taller than
  // the window's rectangle, as every capture of the program is.
  const Image capture = ReadPngFile(save_dir + "/capture.png");
  ASSERT_FALSE(capture.empty());
  EXPECT_EQ(capture.width(), frame.Width() + 1);
  EXPECT_EQ(capture.height(), frame.Height() + 1);
  constexpr int kClearWidth = 400;
  constexpr int kClearHeight = 300;
  Image page_part;
  ASSERT_TRUE(CropBitmap(capture, page_in_window.x, page_in_window.y,
                         page_in_window.x + kClearWidth - 1, page_in_window.y + kClearHeight - 1,
                         &page_part));
  Image fixture_part;
  ASSERT_TRUE(CropBitmap(ReadPngFile(kSource + "/tests/fixtures/practice-title.png"), 0, 0,
                         kClearWidth - 1, kClearHeight - 1, &fixture_part));
  EXPECT_TRUE(page_part == fixture_part);
  const Image annotated = ReadPngFile(save_dir + "/annotated.png");
  EXPECT_EQ(annotated.width(), capture.width());
}

}  // namespace
}  // namespace velmora
