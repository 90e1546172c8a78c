#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/x11/x11_desktop_test.h"

namespace velmora::x11::testing {
namespace {

// What the calls answered together stand for, as asked one by one.
struct Answers {
  bool left_down = false;
  std::vector<bool> visible;
  std::vector<std::optional<Rect>> rects;
  friend bool operator==(const Answers&, const Answers&) = default;
};

Answers Ask(Desktop& desktop, const std::vector<WindowId>& windows) {
  Answers a;
  a.left_down = desktop.IsPhysicalButtonDown(MouseButton::kLeft);
  for (const WindowId window : windows) {
    a.visible.push_back(desktop.IsVisible(window));
    Rect rect;
    a.rects.push_back(desktop.GetWindowRect(window, &rect) ? std::optional<Rect>(rect)
                                                           : std::nullopt);
  }
  return a;
}

class AskAheadTest : public X11DesktopTest {
 protected:
  void SetUp() override {
    X11DesktopTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    shown_ = MakeWindow({"velmora ahead shown", "VelmoraAhead", {100, 100, 400, 300}});
    hidden_ = MakeWindow({"velmora ahead minimised", "VelmoraAhead", {500, 100, 800, 300}});
    closed_ = MakeWindow({"velmora ahead closed", "VelmoraAhead", {100, 400, 400, 600}});
    ASSERT_TRUE(shown_ && hidden_ && closed_);
    hidden_->Minimize();
    ASSERT_TRUE(WaitUntil([&] { return desktop_->IsMinimized(hidden_->id()); }));
    closed_id_ = closed_->id();
    closed_->Destroy();
    ASSERT_TRUE(WaitUntil([&] { return !desktop_->IsWindow(closed_id_); }));
    windows_ = {shown_->id(), hidden_->id(), closed_id_, 0x7FFFFFF0};
  }

  uint64_t Trips() const { return desktop_->RoundTripCount(); }

  std::unique_ptr<PlainWindow> shown_, hidden_, closed_;
  WindowId closed_id_ = kNoWindow;
  std::vector<WindowId> windows_;
};

TEST_F(AskAheadTest, AnswersAreThoseOfTheCallsInOneRoundTrip) {
  // The window manager may still be settling the windows (a frame's extents,
  // the minimised one's state): compared where the calls agree before and
  // after.
  Answers alone;
  Answers ahead;
  uint64_t trips = 0;
  ASSERT_TRUE(WaitUntil([&] {
    alone = Ask(*desktop_, windows_);
    const uint64_t before = Trips();
    desktop_->AskAhead(windows_);
    ahead = Ask(*desktop_, windows_);
    trips = Trips() - before;
    desktop_->ForgetAskedAhead();
    return Ask(*desktop_, windows_) == alone;
  }));
  EXPECT_EQ(alone.visible, (std::vector<bool>{true, true, false, false}));
  EXPECT_TRUE(alone.rects[0].has_value());
  EXPECT_FALSE(alone.rects[2].has_value());
  EXPECT_EQ(trips, 1u) << "a question answered ahead was asked again";
  EXPECT_TRUE(ahead == alone);
}

struct VoidingCase {
  const char* what;
  std::function<void(X11Desktop&, WindowId)> between;
};

TEST_F(AskAheadTest, AnswersAreGivenOnceAndNotAfterAnythingElseWasSent) {
  const VoidingCase cases[] = {
      {"asked once already", [](X11Desktop& d, WindowId w) { Ask(d, {w}); }},
      {"another request sent", [](X11Desktop& d, WindowId) { d.CursorPos(); }},
      {"forgotten", [](X11Desktop& d, WindowId) { d.ForgetAskedAhead(); }},
  };
  for (const VoidingCase& c : cases) {
    SCOPED_TRACE(c.what);
    desktop_->AskAhead({shown_->id()});
    c.between(*desktop_, shown_->id());
    const uint64_t before = Trips();
    const Answers again = Ask(*desktop_, {shown_->id()});
    // The button, whether the window is shown and its rectangle: each asked anew.
    EXPECT_EQ(Trips() - before, 3u);
    EXPECT_TRUE(again.visible[0]);
    desktop_->ForgetAskedAhead();
  }
}

}  // namespace
}  // namespace velmora::x11::testing
