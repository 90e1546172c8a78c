#include "app/tray_activation.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct TrayCase {
  TrayClick click;
  TrayKind tray;
  TrayAction action;
};

class TrayActivationTest : public ::testing::TestWithParam<TrayCase> {};

TEST_P(TrayActivationTest, RestoresOnTheClickTheTrayCanReport) {
  const TrayCase& c = GetParam();
  EXPECT_EQ(ActionForTrayClick(c.click, c.tray), c.action);
}

constexpr TrayKind kDoubleClickTray = TrayKind::kReportsDoubleClick;
constexpr TrayKind kSniTray = TrayKind::kSingleActivation;

INSTANTIATE_TEST_SUITE_P(Clicks, TrayActivationTest,
                         ::testing::Values(
                             // A tray that reports double clicks: only the double click restores,
                             // a single click is the first half of it.
                             TrayCase{TrayClick::kDouble, kDoubleClickTray,
                                      TrayAction::kRestoreToFront},
                             TrayCase{TrayClick::kSingle, kDoubleClickTray, TrayAction::kNone},
                             TrayCase{TrayClick::kMiddle, kDoubleClickTray, TrayAction::kNone},
                             TrayCase{TrayClick::kContextMenu, kDoubleClickTray, TrayAction::kNone},
                             TrayCase{TrayClick::kOther, kDoubleClickTray, TrayAction::kNone},
                             // A StatusNotifierItem tray sends one activation instead.
                             TrayCase{TrayClick::kSingle, kSniTray, TrayAction::kRestoreToFront},
                             TrayCase{TrayClick::kDouble, kSniTray, TrayAction::kRestoreToFront},
                             TrayCase{TrayClick::kMiddle, kSniTray, TrayAction::kNone},
                             TrayCase{TrayClick::kContextMenu, kSniTray, TrayAction::kNone},
                             TrayCase{TrayClick::kOther, kSniTray, TrayAction::kNone}));

}  // namespace
}  // namespace velmora
