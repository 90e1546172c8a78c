// velmora-cli probe on a real X desktop: the practice game in Chromium at an
// offset, a decoy window in front, a minimised and a too-small browser
// window. The probe must give each its verdict, choose the game's window and
// locate the game area where the corner picture really is.
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/probe_checks.h"
#include "imaging/bmp_file.h"
#include "imaging/png_file.h"
#include "platform/x11/chromium_process.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x_session.h"
#include "recognition/run_cli.h"
#include "support/fresh_folder.h"

namespace velmora::x11::testing {
namespace {

using Json = velmora::testing::ProbeJson;
using velmora::testing::CliRun;
using velmora::testing::RunCli;
using velmora::testing::TempFolder;

const std::string kSource = VELMORA_SOURCE_DIR;

// The practice game's default origin in its page, and the offset and seed
// of this test.
constexpr int kDefaultOriginX = 210;
constexpr int kDefaultOriginY = 30;
constexpr int kOffsetX = 47;
constexpr int kOffsetY = 33;

// Asks the window manager to minimise a window of another client.
void MinimizeForeignWindow(const std::string& display, WindowId window) {
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  ASSERT_EQ(xcb_connection_has_error(c), 0);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 15, "WM_CHANGE_STATE"), nullptr);
  ASSERT_NE(atom, nullptr);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window);
  message.type = atom->atom;
  message.data.data32[0] = XCB_ICCCM_WM_STATE_ICONIC;
  free(atom);
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  xcb_disconnect(c);
}

class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = TestDisplay();
    if (display_.empty()) {
      GTEST_SKIP() << "DISPLAY is not set: the probe tests need an X server with a window "
                      "manager (scripts/test starts Xvfb and openbox).";
    }
    lock_ = std::make_unique<DisplayLock>(display_);
    std::string error;
    desktop_ = X11Desktop::Connect(display_, &error);
    ASSERT_NE(desktop_, nullptr) << error;
  }

  // Starts a browser on `page` and waits for its window, told by the start
  // of its title (the page's own title, not the file name shown before it).
  WindowId StartBrowser(const std::string& page, const Rect& frame, const std::string& title) {
    std::string error;
    browsers_.push_back(ChromiumProcess::Start(page, frame, &error));
    EXPECT_NE(browsers_.back(), nullptr) << error;
    WindowId found = kNoWindow;
    EXPECT_TRUE(WaitUntil([&] {
      for (WindowId w : desktop_->TopLevelWindows()) {
        if (desktop_->Title(w).find(title) == 0 && desktop_->IsVisible(w)) found = w;
      }
      return found != kNoWindow;
    })) << "no browser window titled "
        << title;
    return found;
  }

  // A page of its own with this title, in the test's folder.
  std::string TitledPage(const std::string& title) {
    const std::string path = folder_.Path(title + ".html");
    std::ofstream(path) << "<!doctype html><title>" << title << "</title><p>" << title;
    return path;
  }

  CliRun Probe(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"probe", "--json"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args);
  }

  std::string display_;
  std::unique_ptr<DisplayLock> lock_;
  std::unique_ptr<X11Desktop> desktop_;
  std::vector<std::unique_ptr<ChromiumProcess>> browsers_;
  TempFolder folder_;
};

TEST_F(ProbeTest, WithoutABrowserNothingIsChosenAndItExitsOne) {
  std::unique_ptr<PlainWindow> decoy;
  {
    std::string error;
    decoy = PlainWindow::Create(
        display_, {"Practice | screen=title decoy", "Decoy", {100, 100, 900, 700}}, &error);
    ASSERT_NE(decoy, nullptr) << error;
  }
  ASSERT_TRUE(WaitUntil([&] { return desktop_->IsVisible(decoy->id()); }));
  const CliRun run = Probe();
  ASSERT_EQ(run.exit_code, 1) << run.err;
  velmora::testing::ExpectNothingChosen(Json::parse(run.out), decoy->id());

  // The same look for people.
  const CliRun text = RunCli({"probe"});
  EXPECT_EQ(text.exit_code, 1) << text.err;
  velmora::testing::ExpectNothingChosenInText(text.out, "\n");
}

// In a Wayland session with no browser that X shows, the browser may be a
// native Wayland client: the probe says so, and how to start it instead.
TEST_F(ProbeTest, InAWaylandSessionWithoutABrowserItGivesTheWaylandNotice) {
  const velmora::testing::ScopedEnv wayland("WAYLAND_DISPLAY", "wayland-velmora-test");
  const CliRun run = Probe();
  ASSERT_EQ(run.exit_code, 1) << run.err;
  const Json got = Json::parse(run.out);
  ASSERT_TRUE(got["waylandNotice"].is_string()) << run.out;
  EXPECT_NE(got["waylandNotice"].get<std::string>().find("--ozone-platform=x11"),
            std::string::npos);
  const CliRun text = RunCli({"probe"});
  EXPECT_NE(text.out.find("wayland: " + got["waylandNotice"].get<std::string>() + "\n"),
            std::string::npos)
      << text.out;

  const velmora::testing::ScopedEnv x11_only("WAYLAND_DISPLAY", std::nullopt);
  const velmora::testing::ScopedEnv session("XDG_SESSION_TYPE", "x11");
  const CliRun plain = Probe();
  EXPECT_TRUE(Json::parse(plain.out)["waylandNotice"].is_null()) << plain.out;
  EXPECT_EQ(RunCli({"probe"}).out.find("wayland:"), std::string::npos);
}

TEST_F(ProbeTest, GivesEachWindowItsVerdictAndLocatesTheGameAtItsOffset) {
  const std::string game_page = kSource +
                                "/practice/index.html?seed=29&dx=" + std::to_string(kOffsetX) +
                                "&dy=" + std::to_string(kOffsetY);
  const WindowId game = StartBrowser(game_page, {150, 60, 1250, 920}, "Practice | screen=title ");
  const WindowId minimised =
      StartBrowser(TitledPage("probe minimised"), {40, 40, 940, 740}, "probe minimised - ");
  MinimizeForeignWindow(display_, minimised);
  ASSERT_TRUE(WaitUntil([&] { return desktop_->IsMinimized(minimised); }));
  // Chromium keeps a browser window at least about 500 wide, but 300 tall is
  // allowed: too small for a game window.
  const WindowId small =
      StartBrowser(TitledPage("probe small"), {20, 600, 420, 900}, "probe small - ");
  // In front of the game window, off its corner picture.
  std::string error;
  std::unique_ptr<PlainWindow> decoy = PlainWindow::Create(
      display_, {"Practice | screen=board decoy", "Decoy", {700, 500, 1300, 950}}, &error);
  ASSERT_NE(decoy, nullptr) << error;
  ASSERT_TRUE(WaitUntil([&] { return desktop_->IsVisible(decoy->id()); }));

  TempFolder saved;
  const std::string save_dir = saved.Path("probe");
  // A Wayland session whose browser X shows needs no notice.
  const velmora::testing::ScopedEnv wayland("WAYLAND_DISPLAY", "wayland-velmora-test");
  const CliRun run = Probe({"--save", save_dir});
  ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
  const Json got = Json::parse(run.out);

  velmora::testing::ExpectWindowsListed(got, *desktop_,
                                        {
                                            {game, "chosen", "Chromium"},
                                            {minimised, "minimised", "Chromium"},
                                            {small, "too small", "Chromium"},
                                            {decoy->id(), "not a browser", "Decoy"},
                                        });
  // Front to back: the decoy came last and stands in front of the game.
  velmora::testing::ExpectListedInFrontOf(got, decoy->id(), game);
  Rect frame;
  ASSERT_TRUE(desktop_->GetWindowRect(game, &frame));
  velmora::testing::ExpectListedRect(got, game, frame);

  EXPECT_EQ(got["gameWindow"], game);
  EXPECT_TRUE(got["waylandNotice"].is_null());
  EXPECT_EQ(got["located"], true);
  EXPECT_EQ(got["screenKind"], 4);  // the title screen, recognised by its face corner
  EXPECT_EQ(got["state"], ".....X....");
  const int ox = got["origin"][0];
  const int oy = got["origin"][1];
  // The page starts a little inside the window (the frame, the browser's
  // bars): the origin is the page's plus that.
  EXPECT_GE(ox - (kDefaultOriginX + kOffsetX), 0);
  EXPECT_LT(ox - (kDefaultOriginX + kOffsetX), 20);
  EXPECT_GE(oy - (kDefaultOriginY + kOffsetY), 0);
  EXPECT_LT(oy - (kDefaultOriginY + kOffsetY), 200);
  velmora::testing::ExpectLocatedProbeKeys(got);

  // The corner picture of the title screen lies, pixel for pixel, centred on
  // the origin in the capture the probe kept.
  const Image capture = ReadPngFile(save_dir + "/capture.png");
  const Image corner = ReadBmpFile(kSource + "/res/pictures/177.bmp");
  ASSERT_FALSE(capture.empty());
  ASSERT_EQ(corner.width(), 19);
  // The window's rectangle is captured inclusive of its right and bottom
  // edges, as every capture of the program is.
  EXPECT_EQ(capture.width(), frame.Width() + 1);
  EXPECT_EQ(capture.height(), frame.Height() + 1);
  int differing = 0;
  for (int y = 0; y < corner.height(); ++y) {
    for (int x = 0; x < corner.width(); ++x) {
      if (capture.GetPixel(ox - 9 + x, oy - 9 + y) != corner.GetPixel(x, y)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
  const Image annotated = ReadPngFile(save_dir + "/annotated.png");
  ASSERT_EQ(annotated.width(), capture.width());
  int outlined = 0;
  for (int y = oy - 12; y <= oy + 12; ++y) {
    for (int x = ox - 12; x <= ox + 12; ++x) {
      if (annotated.GetPixel(x, y) != capture.GetPixel(x, y)) ++outlined;
    }
  }
  EXPECT_GT(outlined, 0) << "the corner is outlined in the annotated copy";
}

}  // namespace
}  // namespace velmora::x11::testing
