// The desktop on X servers whose window manager speaks no EWMH: an older
// reparenting one (twm), which frames each client without saying so on the
// root, and none at all. Each case runs on a private server of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/x11/private_x_server.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x_session.h"

extern char** environ;

namespace velmora::x11::testing {
namespace {

// twm places windows only after a click unless told to take the program's
// position; no icon manager, so its own windows stay out of the way.
constexpr const char* kTwmConfig =
    "RandomPlacement\n"
    "UsePPosition \"on\"\n"
    "NoGrabServer\n";

// A window manager process on a private display; killed when destroyed.
class WindowManagerProcess {
 public:
  static std::unique_ptr<WindowManagerProcess> StartTwm(const std::string& display,
                                                        std::string* error) {
    char folder_template[] = "/tmp/velmora-twm-XXXXXX";
    if (mkdtemp(folder_template) == nullptr) {
      *error = "mkdtemp failed";
      return nullptr;
    }
    std::unique_ptr<WindowManagerProcess> process(new WindowManagerProcess());
    process->config_ = std::string(folder_template) + "/twmrc";
    std::ofstream(process->config_) << kTwmConfig;
    std::vector<std::string> args = {"twm", "-display", display, "-f", process->config_};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&process->pid_, "twm", nullptr, nullptr, argv.data(), environ) != 0) {
      *error = "cannot start twm (is the twm package installed?)";
      return nullptr;
    }
    return process;
  }
  ~WindowManagerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (!config_.empty()) {
      std::remove(config_.c_str());
      rmdir(config_.substr(0, config_.rfind('/')).c_str());
    }
  }

 private:
  WindowManagerProcess() = default;
  pid_t pid_ = -1;
  std::string config_;
};

enum class Manager { kNone, kTwm };

class X11WindowManagerTest : public ::testing::TestWithParam<Manager> {
 protected:
  void SetUp() override {
    std::string error;
    server_ = PrivateXServer::Start(1280, 1024, &error);
    ASSERT_NE(server_, nullptr) << error;
    if (GetParam() == Manager::kTwm) {
      manager_ = WindowManagerProcess::StartTwm(server_->display(), &error);
      ASSERT_NE(manager_, nullptr) << error;
    }
    desktop_ = X11Desktop::Connect(server_->display(), &error);
    ASSERT_NE(desktop_, nullptr) << error;
  }

  // A window shown and, under twm, framed.
  std::unique_ptr<PlainWindow> Show(const PlainWindowOptions& options) {
    std::string error;
    std::unique_ptr<PlainWindow> window = PlainWindow::Create(server_->display(), options, &error);
    EXPECT_NE(window, nullptr) << error;
    if (window == nullptr) return nullptr;
    const WindowId id = window->id();
    EXPECT_TRUE(WaitUntil([&] {
      if (!Listed(*desktop_, id) || !desktop_->IsVisible(id)) return false;
      if (GetParam() == Manager::kNone) return true;
      // Framed: the outer rectangle has grown by the title bar.
      Rect outer;
      return desktop_->GetWindowRect(id, &outer) && outer.Height() > options.frame_hint.Height();
    })) << options.title
        << " never showed";
    return window;
  }

  std::unique_ptr<PrivateXServer> server_;
  std::unique_ptr<WindowManagerProcess> manager_;
  std::unique_ptr<X11Desktop> desktop_;
};

TEST_P(X11WindowManagerTest, ClientsAreTheWindowsInStackingOrderWithTheirFramesAsRectangles) {
  std::unique_ptr<PlainWindow> back =
      Show({"velmora back", "VelmoraBack", {100, 100, 600, 500}, 0x2040A0});
  std::unique_ptr<PlainWindow> front =
      Show({"velmora front", "VelmoraFront", {400, 300, 900, 700}, 0xA04020});
  ASSERT_NE(back, nullptr);
  ASSERT_NE(front, nullptr);

  EXPECT_TRUE(ListedInFrontOf(*desktop_, front->id(), back->id()))
      << "the window made last stands in front";

  EXPECT_EQ(desktop_->Title(front->id()), "velmora front");
  EXPECT_EQ(desktop_->ClassName(front->id()), "VelmoraFront");
  EXPECT_EQ(desktop_->Parent(front->id()), desktop_->DesktopWindow());

  Rect outer;
  ASSERT_TRUE(desktop_->GetWindowRect(back->id(), &outer));
  if (GetParam() == Manager::kNone) {
    EXPECT_EQ(outer, (Rect{100, 100, 600, 500}));
  } else {
    // The frame holds the 500 x 400 client and a title bar above it.
    EXPECT_GT(outer.Height(), 400);
    EXPECT_GE(outer.Width(), 500);
  }

  // Where only the back window shows, the point is the back window's.
  const Point back_only{outer.left + 20, outer.bottom - 20};
  EXPECT_EQ(desktop_->WindowFromPoint(back_only), back->id());

  // Activation raises the frame and focuses the client.
  ASSERT_TRUE(desktop_->SetForegroundWindow(back->id()));
  EXPECT_TRUE(WaitUntil([&] { return desktop_->ForegroundWindow() == back->id(); }));
  // An older window manager takes the raise as a request and restacks when
  // it gets to it, not before the focus is given.
  EXPECT_TRUE(WaitUntil([&] { return ListedInFrontOf(*desktop_, back->id(), front->id()); }));
  Rect front_outer;
  ASSERT_TRUE(desktop_->GetWindowRect(front->id(), &front_outer));
  const Point overlap{front_outer.left + 20, front_outer.top + 60};
  EXPECT_EQ(desktop_->WindowFromPoint(overlap), back->id()) << "the raised window covers the other";
}

TEST_P(X11WindowManagerTest, ResizingSizesTheOuterRectangle) {
  std::unique_ptr<PlainWindow> window =
      Show({"velmora sized", "VelmoraSized", {200, 150, 700, 550}, 0x208040});
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(desktop_->ResizeWindow(window->id(), 640, 480));
  Rect outer;
  EXPECT_TRUE(WaitUntil([&] {
    return desktop_->GetWindowRect(window->id(), &outer) && outer.Width() == 640 &&
           outer.Height() == 480;
  })) << "outer "
      << outer.Width() << " x " << outer.Height();
}

INSTANTIATE_TEST_SUITE_P(Managers, X11WindowManagerTest,
                         ::testing::Values(Manager::kNone, Manager::kTwm),
                         [](const ::testing::TestParamInfo<Manager>& info) {
                           return info.param == Manager::kNone ? std::string("NoWindowManager")
                                                               : std::string("Twm");
                         });

}  // namespace
}  // namespace velmora::x11::testing
