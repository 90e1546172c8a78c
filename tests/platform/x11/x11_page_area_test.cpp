// The page child of a real Chromium window, told by velmora-page-area through
// the browser's accessibility tree.
//
// What it takes here: a session bus (through which the browser and the
// helper find the accessibility bus, which at-spi2-core's bus launcher starts
// on demand) and a browser started with --force-renderer-accessibility and
// accessibility switched on for it. Chromium 156 joins the accessibility bus
// only when both hold; the switch is ACCESSIBILITY_ENABLED=1 in its
// environment or the desktop's own (GNOME's toolkit-accessibility setting,
// which the bus reports as IsEnabled), which a test must not change. The test
// starts a session bus of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/x11/x11_desktop_test.h"
#include "support/fresh_folder.h"

namespace velmora::x11::testing {
namespace {

// A session bus for one test, and DBUS_SESSION_BUS_ADDRESS naming it.
class SessionBus {
 public:
  SessionBus() {
    FILE* out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    if (out == nullptr) return;
    char address[512] = {};
    long pid = 0;
    if (fgets(address, sizeof(address), out) != nullptr && fscanf(out, "%ld", &pid) == 1) {
      std::string text(address);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      address_ = text;
      pid_ = static_cast<pid_t>(pid);
    }
    pclose(out);
    if (!address_.empty()) env_.emplace("DBUS_SESSION_BUS_ADDRESS", address_);
  }
  ~SessionBus() {
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;
  bool running() const { return pid_ > 0 && !address_.empty(); }

 private:
  std::string address_;
  pid_t pid_ = -1;
  std::optional<velmora::testing::ScopedEnv> env_;
};

class PageAreaTest : public ChromiumTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bus_.running()) << "dbus-daemon did not start a session bus";
    ChromiumTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The browser builds its tree a while after it drew the page; a desktop
    // asked too early would keep "not known" for this window size, so each
    // try gets a desktop of its own.
    ASSERT_TRUE(WaitUntil([&] {
      paged_ = ConnectWithHelper();
      return paged_ != nullptr && !paged_->ChildWindows(window_).empty();
    })) << "the helper never told the page of the browser window";
  }
  void TearDown() override {
    // The browser ends before its bus does.
    browser_.reset();
  }

  std::vector<std::string> BrowserFlags() override { return {"--force-renderer-accessibility"}; }

  std::unique_ptr<X11Desktop> ConnectWithHelper() {
    X11DesktopOptions options;
    options.page_area_helper = VELMORA_PAGE_AREA_HELPER;
    std::string error;
    return X11Desktop::Connect(display_, &error, options);
  }

  WindowId PageChild() {
    const std::vector<WindowId> children = paged_->ChildWindows(window_);
    return children.empty() ? kNoWindow : children.front();
  }

  // The page size the page itself reports in the title.
  bool PageReports(const Rect& page) {
    return TitleHas("page=" + std::to_string(page.Width()) + "x" + std::to_string(page.Height()) +
                    " ");
  }

  SessionBus bus_;
  // Inherited by the browser, started in SetUp.
  velmora::testing::ScopedEnv accessibility_{"ACCESSIBILITY_ENABLED", "1"};
  std::unique_ptr<X11Desktop> paged_;
};

TEST_F(PageAreaTest, ThePageChildLiesWhereThePageIsDrawn) {
  const WindowId page = PageChild();
  ASSERT_NE(page, kNoWindow);
  EXPECT_EQ(paged_->ClassName(page), kPageAreaClass);
  EXPECT_EQ(paged_->Title(page), "");
  EXPECT_EQ(paged_->Parent(page), window_);
  EXPECT_TRUE(paged_->IsWindow(page));
  EXPECT_TRUE(paged_->IsVisible(page));
  EXPECT_FALSE(paged_->IsMinimized(page));

  Rect rect;
  ASSERT_TRUE(paged_->GetWindowRect(page, &rect));
  // The pattern lies at (40, 40) of the page.
  EXPECT_EQ(rect.left, pattern_.x - kPatternOnPage.x);
  EXPECT_EQ(rect.top, pattern_.y - kPatternOnPage.y);
  EXPECT_TRUE(PageReports(rect)) << "title: " << PageTitle() << " page " << rect.Width() << "x"
                                 << rect.Height();
  Rect frame;
  ASSERT_TRUE(paged_->GetWindowRect(window_, &frame));
  EXPECT_GE(rect.left, frame.left);
  EXPECT_GE(rect.top, frame.top);
  EXPECT_LE(rect.right, frame.right);
  EXPECT_LE(rect.bottom, frame.bottom);
}

TEST_F(PageAreaTest, TheResizeBringsThePageTo848By600AndOnlyItMakesTheHelperAskAgain) {
  const WindowId page = PageChild();
  Rect c;
  Rect w;
  ASSERT_TRUE(paged_->GetWindowRect(page, &c));
  ASSERT_TRUE(paged_->GetWindowRect(window_, &w));
  const int runs = paged_->PageAreaHelperRuns();
  for (int i = 0; i < 3; ++i) {
    Rect again;
    EXPECT_TRUE(paged_->GetWindowRect(page, &again));
    EXPECT_EQ(again, c);
  }
  EXPECT_EQ(paged_->PageAreaHelperRuns(), runs) << "the same size was asked about again";

  ASSERT_TRUE(
      paged_->ResizeWindow(window_, w.Width() - c.Width() + 848, w.Height() - c.Height() + 600));
  const Rect fitted{c.left, c.top, c.left + 848, c.top + 600};
  ASSERT_TRUE(WaitUntil([&] { return PageReports(fitted); })) << "title: " << PageTitle();
  Rect after;
  EXPECT_TRUE(WaitUntil([&] { return paged_->GetWindowRect(page, &after) && after == fitted; }))
      << "page " << after.left << "," << after.top << " " << after.Width() << "x" << after.Height();
  EXPECT_GT(paged_->PageAreaHelperRuns(), runs);
  const int settled_runs = paged_->PageAreaHelperRuns();
  EXPECT_TRUE(paged_->GetWindowRect(page, &after));
  EXPECT_EQ(paged_->PageAreaHelperRuns(), settled_runs);
  // The pattern has not moved on the screen: the page kept its place.
  ASSERT_TRUE(LocatePattern());
  EXPECT_EQ(pattern_, (Point{c.left + kPatternOnPage.x, c.top + kPatternOnPage.y}));
}

// Whatever becomes of the helper, the browser window is as it would be
// without one: no page child, and nothing said.
TEST_F(PageAreaTest, AHelperThatFailsDiesOrHangsGivesNoPageChildQuietly) {
  const std::string folder = velmora::testing::MakeFreshFolder("velmora-page-area-x11");
  ASSERT_FALSE(folder.empty());
  const auto script = [&](const std::string& name, const std::string& body) {
    const std::string path = folder + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
    return path;
  };
  const std::string helpers[] = {
      folder + "/missing",
      script("fails", "exit 1"),
      script("dies", "kill -SEGV $$"),
      script("hangs", "exec sleep 60"),
      script("babbles", "echo the page is somewhere"),
  };
  for (const std::string& helper : helpers) {
    SCOPED_TRACE(helper);
    X11DesktopOptions options;
    options.page_area_helper = helper;
    options.page_area_timeout_ms = 500;
    std::string error;
    std::unique_ptr<X11Desktop> desktop = X11Desktop::Connect(display_, &error, options);
    ASSERT_NE(desktop, nullptr) << error;
    ::testing::internal::CaptureStderr();
    const std::vector<WindowId> children = desktop->ChildWindows(window_);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(children.empty());
    EXPECT_EQ(said, "");
    EXPECT_TRUE(desktop->IsWindow(window_));
    EXPECT_EQ(desktop->PageAreaHelperRuns(), 1);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  // The working helper still tells the page.
  EXPECT_NE(PageChild(), kNoWindow);
}

TEST_F(PageAreaTest, AClosedBrowserLeavesNoPageChild) {
  const WindowId page = PageChild();
  ASSERT_NE(page, kNoWindow);
  browser_.reset();
  EXPECT_TRUE(WaitUntil([&] { return !paged_->IsWindow(window_); }));
  EXPECT_FALSE(paged_->IsWindow(page));
  EXPECT_EQ(paged_->ClassName(page), "");
  Rect rect{1, 1, 2, 2};
  EXPECT_FALSE(paged_->GetWindowRect(page, &rect));
  EXPECT_EQ(rect, Rect{});
  EXPECT_EQ(paged_->Parent(page), kNoWindow);
}

}  // namespace
}  // namespace velmora::x11::testing
