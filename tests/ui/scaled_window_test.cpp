// Built to run at 120 dots per inch (s = 240): the window grows by the
// high-resolution rule.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "platform/sim/sim_desktop.h"
#include "ui/base_template_dlg.h"
#include "ui_fixture.h"

namespace velmora {
namespace {

TEST(ScaledWindowTest, HighResolutionScreenGetsTheTallerWindow) {
  testing::ResetProgramState();
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(static_cast<int>(screen->logicalDotsPerInchX() + screen->logicalDotsPerInchY()), 240);
  SimDesktop desktop;
  CBaseTemplateDlg window(desktop);
  window.InitDialog();
  // No frame before the window is first shown: the outer size is the client
  // size, 227 x 1.03 by 328 x 1.18.
  EXPECT_EQ(window.ClientArea().size(), QSize(233, 387));
  EXPECT_EQ(window.display().geometry().translated(-window.ClientArea().topLeft()),
            QRect(8, 11, 220, 180));
  EXPECT_EQ(window.StatusRect(0), (Rect{9, 368, 158, 385})) << "texts hang from the bottom";
}

}  // namespace
}  // namespace velmora
