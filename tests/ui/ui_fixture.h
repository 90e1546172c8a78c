// Helpers for the widget tests: fresh process-wide state, pictures made to
// order, and pixel comparisons between the program's pictures and rendered
// images.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>
#include <string>

#include "imaging/image.h"
#include "platform/sim/sim_desktop.h"
#include "ui/base_template_dlg.h"
#include "util/geometry.h"

namespace velmora::testing {

// What the process-state guard resets before each case (ResetProcessState),
// plus the hint display's blink, and points the settings file at a path that
// does not exist, so the defaults load.
void ResetProgramState();

// The main window on an empty simulated desktop, initialised as the program
// initialises it, from the program's start state; the state is put back
// after the case.
class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  SimDesktop desktop_;
  std::unique_ptr<CBaseTemplateDlg> window_;
};

// A width x height picture of `fill` whose top-left pixel is `corner`.
Image MarkedPicture(int width, int height, ColorRef fill, ColorRef corner);

// The pixel of a rendered image as 0x00BBGGRR, like the program's pictures.
ColorRef PixelAt(const QImage& image, int x, int y);

// The widget as it would appear on the screen, one image pixel per widget
// pixel.
QImage Render(QWidget& widget);  // its client area (contentsRect)

// The pixels of `b` that differ from `a` (same size) as a bounding box, or a
// null QRect when none does.
QRect DifferenceBox(const QImage& a, const QImage& b);

// Counts the pixels of `image` in `area` (image coordinates) that differ from
// `picture` placed with its top-left corner at `at`; pixels of `picture` that
// are pure white are skipped when `skip_white` is set.
int MismatchesWithPicture(const QImage& image, const Image& picture, QPoint at, bool skip_white);

}  // namespace velmora::testing
