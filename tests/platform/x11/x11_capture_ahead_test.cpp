// The capture that a read's questions bring along (X11Desktop::AskAhead): a
// read that follows a window waits for the server once, and its picture is
// always one the server gave after everything this program sent before the
// capture was called for.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <memory>
#include <string>

#include "platform/x11/x11_desktop_test.h"

namespace velmora::x11::testing {
namespace {

constexpr Rect kFrame{200, 150, 600, 450};
constexpr Rect kBlock{220, 170, 579, 429};  // inclusive, inside the window
constexpr Rect kMovedBlock{230, 170, 589, 429};

class CaptureAheadTest : public X11DesktopTest {
 protected:
  void SetUp() override {
    X11DesktopTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!desktop_->CapturesThroughSharedMemory()) GTEST_SKIP() << "the server has no MIT-SHM";
    PlainWindowOptions options{"velmora capture ahead", "VelmoraCaptureAhead", kFrame};
    options.background = 0x336699;
    options.override_redirect = true;
    game_ = MakeWindow(options);
    ASSERT_NE(game_, nullptr);
    // The pictures compared with come from a connection of their own, so the
    // desktop under test sends only what its reads send.
    std::string error;
    observer_ = X11Desktop::Connect(display_, &error);
    ASSERT_NE(observer_, nullptr) << error;
    painter_ = xcb_connect(display_.c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(painter_), 0);
    gc_ = xcb_generate_id(painter_);
    xcb_create_gc(painter_, gc_, game_->id(), 0, nullptr);
  }

  void TearDown() override {
    if (painter_ != nullptr) xcb_disconnect(painter_);
  }

  // Another program draws one pixel of the window, drawn once this returns.
  void Paint(int x, int y, uint32_t pixel) {
    xcb_change_gc(painter_, gc_, XCB_GC_FOREGROUND, &pixel);
    const xcb_point_t point{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    xcb_poly_point(painter_, XCB_COORD_MODE_ORIGIN, game_->id(), gc_, 1, &point);
    ASSERT_TRUE(RoundTrip(painter_));
  }

  std::unique_ptr<X11Desktop> observer_;
  std::unique_ptr<PlainWindow> game_;
  xcb_connection_t* painter_ = nullptr;
  xcb_gcontext_t gc_ = 0;
};

TEST_F(CaptureAheadTest, AFollowingReadWaitsOnceAndItsPictureIsNeverStale) {
  enum class Between { kNothing, kPaintThenAsk };
  struct Step {
    const char* what;
    Rect block;
    bool paint_first;      // a pixel drawn before the read
    Between between;       // after the questions, before the capture
    bool captures;         // false: the read ends before its capture (a button held)
    uint64_t round_trips;  // 0: not counted
    bool changed;
  };
  const Step steps[] = {
      // The first reads also set up what is kept (the pointer mapping, the
      // two shared memory segments).
      {"first read", kBlock, false, Between::kNothing, true, 0, true},
      {"the block captured before", kBlock, false, Between::kNothing, true, 0, false},
      {"the capture comes with the questions", kBlock, false, Between::kNothing, true, 1, false},
      {"a pixel drawn before the read", kBlock, true, Between::kNothing, true, 1, true},
      // The capture that came with the questions is older than the question
      // asked since, so a new one is taken.
      {"a pixel drawn, then a question, before the capture", kBlock, false, Between::kPaintThenAsk,
       true, 3, true},
      {"again the block captured before", kBlock, false, Between::kNothing, true, 2, false},
      {"the capture comes along again", kBlock, false, Between::kNothing, true, 1, false},
      {"the window moved: another block", kMovedBlock, true, Between::kNothing, true, 2, true},
      {"the moved block captured before", kMovedBlock, false, Between::kNothing, true, 2, false},
      {"the moved block's capture comes along", kMovedBlock, true, Between::kNothing, true, 1,
       true},
      {"a read that ends before its capture", kMovedBlock, false, Between::kNothing, false, 1,
       false},
      {"no capture came along with the read after it", kMovedBlock, false, Between::kNothing, true,
       2, false},
      {"then it comes along again", kMovedBlock, true, Between::kNothing, true, 1, true},
  };
  Image picture;
  uint32_t colour = 0x102030;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    colour += 0x080808;  // each paint another colour
    if (step.paint_first) Paint(40, 30, colour);
    const Image before = picture;
    const uint64_t trips = desktop_->RoundTripCount();
    desktop_->AskAhead({game_->id()});
    Rect rect;
    EXPECT_TRUE(desktop_->GetWindowRect(game_->id(), &rect));
    if (step.between == Between::kPaintThenAsk) {
      Paint(60, 50, colour);
      desktop_->CursorPos();
    }
    Desktop::Recapture outcome = Desktop::Recapture::kUnchanged;
    if (step.captures) outcome = desktop_->CaptureScreenAgain(step.block, {}, true, &picture);
    desktop_->ForgetAskedAhead();
    if (step.round_trips != 0) {
      EXPECT_EQ(desktop_->RoundTripCount() - trips, step.round_trips);
    }
    if (!step.captures) continue;
    ASSERT_NE(outcome, Desktop::Recapture::kFailed);
    Image fresh;
    ASSERT_TRUE(observer_->CaptureScreen(step.block, &fresh));
    EXPECT_TRUE(picture == fresh) << "the picture differs from a fresh capture";
    EXPECT_EQ(outcome == Desktop::Recapture::kChanged, step.changed);
    EXPECT_EQ(outcome == Desktop::Recapture::kChanged, !(before == fresh));
  }
}

}  // namespace
}  // namespace velmora::x11::testing
