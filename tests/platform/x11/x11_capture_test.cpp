#include <gtest/gtest.h>

#include "platform/x11/x11_desktop_test.h"

namespace velmora::x11::testing {
namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;

// An unmanaged white 40 x 30 window in the top-left corner of the screen,
// so that captures reaching past the screen edge have known pixels inside.
class CornerCaptureTest : public X11DesktopTest {
 protected:
  void SetUp() override {
    X11DesktopTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    PlainWindowOptions options{"velmora corner", "VelmoraCorner", {0, 0, 40, 30}};
    options.background = 0xFFFFFF;
    options.override_redirect = true;
    corner_ = MakeWindow(options);
    ASSERT_NE(corner_, nullptr);
    Image probe;
    ASSERT_TRUE(WaitUntil([&] {
      return desktop_->CaptureScreen({0, 0, 39, 29}, &probe) && probe.GetPixel(0, 0) == kWhite &&
             probe.GetPixel(39, 29) == kWhite;
    }));
  }

  std::unique_ptr<PlainWindow> corner_;
};

struct OffScreenCase {
  const char* name;
  Rect inclusive;
};

constexpr OffScreenCase kOffScreenCases[] = {
    {"inside", {0, 0, 39, 29}},
    {"past the left and top", {-10, -5, 29, 24}},
    {"past the left only", {-3, 2, 9, 9}},
    {"wholly above the screen", {0, -60, 39, -31}},
    {"wholly left of the screen", {-100, -100, -51, -51}},
};

TEST_F(CornerCaptureTest, PartsOutsideTheScreenAreBlack) {
  for (const OffScreenCase& c : kOffScreenCases) {
    SCOPED_TRACE(c.name);
    Image image;
    ASSERT_TRUE(desktop_->CaptureScreen(c.inclusive, &image));
    ASSERT_EQ(image.width(), c.inclusive.right - c.inclusive.left + 1);
    ASSERT_EQ(image.height(), c.inclusive.bottom - c.inclusive.top + 1);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const int sx = c.inclusive.left + x;
        const int sy = c.inclusive.top + y;
        const bool on_corner = sx >= 0 && sy >= 0 && sx < 40 && sy < 30;
        ASSERT_EQ(image.GetPixel(x, y), on_corner ? kWhite : kBlack) << sx << "," << sy;
      }
    }
  }
}

TEST_F(CornerCaptureTest, ReusedPictureIsBlackenedWhereTheScreenEnds) {
  // The second capture has the size of the first, so it is filled in place.
  Image image;
  ASSERT_TRUE(desktop_->CaptureScreen({0, 0, 19, 19}, &image));
  ASSERT_TRUE(desktop_->CaptureScreen({-10, 0, 9, 19}, &image));
  EXPECT_EQ(image.GetPixel(0, 0), kBlack);
  EXPECT_EQ(image.GetPixel(9, 19), kBlack);
  EXPECT_EQ(image.GetPixel(10, 0), kWhite);
}

TEST_F(CornerCaptureTest, PlainPathGivesTheSamePicture) {
  std::string error;
  std::unique_ptr<X11Desktop> plain = X11Desktop::Connect(display_, &error, {false});
  ASSERT_NE(plain, nullptr) << error;
  EXPECT_FALSE(plain->CapturesThroughSharedMemory());
  EXPECT_EQ(desktop_->CapturesThroughSharedMemory(), desktop_->Capabilities().shared_memory);
  Image shared;
  Image copied;
  ASSERT_TRUE(desktop_->CaptureScreen({-7, -3, 52, 40}, &shared));
  ASSERT_TRUE(plain->CaptureScreen({-7, -3, 52, 40}, &copied));
  EXPECT_EQ(shared, copied);
}

// Where the root cannot be read (XWayland), captures are composed from the
// windows' own contents; on a server whose root can be read the two must
// agree wherever a window is.
std::unique_ptr<X11Desktop> ComposingDesktop(const std::string& display, bool shared_memory) {
  std::string error;
  X11DesktopOptions options;
  options.shared_memory_capture = shared_memory;
  options.compose_from_windows = true;
  std::unique_ptr<X11Desktop> desktop = X11Desktop::Connect(display, &error, options);
  EXPECT_NE(desktop, nullptr) << error;
  return desktop;
}

TEST_F(CornerCaptureTest, ComposedCaptureMatchesTheScreen) {
  for (const bool shared_memory : {true, false}) {
    std::unique_ptr<X11Desktop> composing = ComposingDesktop(display_, shared_memory);
    ASSERT_NE(composing, nullptr);
    EXPECT_TRUE(composing->ComposesFromWindows());
    for (const OffScreenCase& c : kOffScreenCases) {
      SCOPED_TRACE(std::string(c.name) + (shared_memory ? ", shared memory" : ", plain"));
      Image from_root;
      Image composed;
      ASSERT_TRUE(desktop_->CaptureScreen(c.inclusive, &from_root));
      ASSERT_TRUE(composing->CaptureScreen(c.inclusive, &composed));
      EXPECT_EQ(composed, from_root);
    }
  }
}

TEST_F(X11DesktopTest, ComposedCaptureStacksOverlappingWindows) {
  PlainWindowOptions back_options{"velmora back", "VelmoraBack", {300, 200, 700, 500}};
  back_options.background = 0xC02020;
  PlainWindowOptions front_options{"velmora front", "VelmoraFront", {500, 350, 900, 650}};
  front_options.background = 0x2020C0;
  std::unique_ptr<PlainWindow> back = MakeWindow(back_options);
  std::unique_ptr<PlainWindow> front = MakeWindow(front_options);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(front, nullptr);
  ASSERT_TRUE(desktop_->SetForegroundWindow(front->id()));
  ASSERT_TRUE(WaitUntil([&] { return InFrontOf(front->id(), back->id()); }));
  Rect back_outer;
  Rect front_outer;
  ASSERT_TRUE(desktop_->GetWindowRect(back->id(), &back_outer));
  ASSERT_TRUE(desktop_->GetWindowRect(front->id(), &front_outer));
  const Rect block{back_outer.left - 10, back_outer.top - 10, front_outer.right + 10,
                   front_outer.bottom + 10};
  std::unique_ptr<X11Desktop> composing = ComposingDesktop(display_, true);
  ASSERT_NE(composing, nullptr);
  Image from_root;
  Image composed;
  // The window manager may still be drawing its frames: wait for one
  // picture that agrees, and say where the last one did not.
  std::string mismatch;
  const auto holds = [](const Rect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  };
  EXPECT_TRUE(WaitUntil(
      [&] {
        if (!desktop_->CaptureScreen(block, &from_root) ||
            !composing->CaptureScreen(block, &composed)) {
          mismatch = "capture failed";
          return false;
        }
        for (int y = 0; y < composed.height(); ++y) {
          for (int x = 0; x < composed.width(); ++x) {
            const int sx = block.left + x;
            const int sy = block.top + y;
            const bool on_window = holds(back_outer, sx, sy) || holds(front_outer, sx, sy);
            const ColorRef expected = on_window ? from_root.GetPixel(x, y) : kBlack;
            if (composed.GetPixel(x, y) != expected) {
              mismatch = std::to_string(sx) + "," + std::to_string(sy);
              return false;
            }
          }
        }
        return true;
      },
      std::chrono::seconds(10)))
      << "first difference at " << mismatch;
  // The overlap shows the front window.
  EXPECT_EQ(
      composed.GetPixel(front_outer.left + 30 - block.left, back_outer.bottom - 30 - block.top),
      MakeColor(0x20, 0x20, 0xC0));
}

TEST_F(X11DesktopTest, RectanglesWithoutPixelsFail) {
  const Rect kEmpty[] = {{10, 10, 9, 20},
                         {10, 10, 20, 9},
                         {0, 0, -1, -1},
                         {0, 0, 40000, 10},
                         {INT32_MIN, 0, INT32_MAX, 0}};
  for (const Rect& rect : kEmpty) {
    Image image(3, 3);
    EXPECT_FALSE(desktop_->CaptureScreen(rect, &image)) << rect.left << "," << rect.right;
    EXPECT_TRUE(image.empty());
  }
  Image one;
  EXPECT_TRUE(desktop_->CaptureScreen({5, 5, 5, 5}, &one));
  EXPECT_EQ(one.width(), 1);
  EXPECT_EQ(one.height(), 1);
}

}  // namespace
}  // namespace velmora::x11::testing
