// Runs the widget tests with a QApplication on the offscreen platform, so
// they need no X server, at a fixed resolution (96 dots per inch unless the
// test program is built for another).
#include <gtest/gtest.h>

#include <QApplication>

#include "support/process_state_guard.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
#ifndef VELMORA_TEST_DPI
#define VELMORA_TEST_DPI "96"
#endif
  qputenv("QT_FONT_DPI", VELMORA_TEST_DPI);
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  velmora::testing::InstallProcessStateGuard();
  return RUN_ALL_TESTS();
}
