#include "ui/bitmap_btn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include "imaging/bitmap_ops.h"
#include "ui_fixture.h"

namespace velmora {
namespace {

using testing::MismatchesWithPicture;
using testing::Render;
using Look = CBitmapBtn::Look;

// Show Hint's pictures: normal, hover, pressed, disabled.
constexpr int kNormal = 147, kHover = 148, kPressed = 149, kDisabled = 163;

class BitmapBtnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(200, 100);
    plain_ = new CBitmapBtn(&window_);
    default_ = new CBitmapBtn(&window_, /*default_button=*/true);
    for (CBitmapBtn* b : {plain_, default_}) {
      b->SetBitmaps(kNormal, kHover, kPressed, kDisabled);
      b->resize(94, 29);
      b->setText("Show Hint");  // never drawn
    }
    default_->move(0, 40);
    window_.show();
  }

  void Activate(bool active) {
    if (active) {
      window_.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    } else {
      QT_WARNING_PUSH
      QT_WARNING_DISABLE_DEPRECATED
      QApplication::setActiveWindow(nullptr);
      QT_WARNING_POP
      ASSERT_EQ(QApplication::activeWindow(), nullptr);
    }
  }

  static void Enter(CBitmapBtn* button) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(button->mapToGlobal(QPoint(5, 5))));
    QApplication::sendEvent(button, &enter);
  }
  static void Leave(CBitmapBtn* button) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
  }

  // The button's pixels are exactly the picture `id`.
  static bool Shows(CBitmapBtn* button, int id) {
    return MismatchesWithPicture(Render(*button), LoadResourceBitmap(id), QPoint(0, 0), false) == 0;
  }

  QWidget window_;
  CBitmapBtn* plain_ = nullptr;
  CBitmapBtn* default_ = nullptr;
};

TEST_F(BitmapBtnTest, EachLookDrawsItsPicture) {
  struct Case {
    const char* name;
    bool enabled;
    bool down;
    bool hovered;
    Look look;
    int picture;
  };
  const Case cases[] = {
      {"normal", true, false, false, Look::kNormal, kNormal},
      {"hover", true, false, true, Look::kHover, kHover},
      {"pressed while hovered", true, true, true, Look::kPressed, kPressed},
      {"pressed", true, true, false, Look::kPressed, kPressed},
      {"disabled", false, false, false, Look::kDisabled, kDisabled},
  };
  Activate(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plain_->SetBitmaps(kNormal, kHover, kPressed, kDisabled);
    if (c.hovered) Enter(plain_);
    plain_->setDown(c.down);
    plain_->setEnabled(c.enabled);
    EXPECT_EQ(plain_->CurrentLook(), c.look);
    EXPECT_TRUE(Shows(plain_, c.picture));
    plain_->setDown(false);
    plain_->setEnabled(true);
  }
}

TEST_F(BitmapBtnTest, HoverFollowsTheMouseInAnActiveWindow) {
  Activate(true);
  Enter(plain_);
  EXPECT_TRUE(plain_->mouse_over());
  Leave(plain_);
  EXPECT_FALSE(plain_->mouse_over());
  EXPECT_TRUE(Shows(plain_, kNormal));
}

TEST_F(BitmapBtnTest, NoHoverWhileAnotherApplicationIsActive) {
  Activate(false);
  Enter(plain_);
  EXPECT_FALSE(plain_->mouse_over());
  EXPECT_TRUE(Shows(plain_, kNormal));
}

TEST_F(BitmapBtnTest, DefaultButtonStartsHoveredUntilTheMousePassesOver) {
  Activate(true);
  EXPECT_TRUE(default_->isDefault());
  EXPECT_TRUE(Shows(default_, kHover));
  default_->SetBitmaps(kNormal, kHover, kPressed, kDisabled);
  EXPECT_TRUE(Shows(default_, kHover)) << "the dialog sets the pictures after marking it";
  Enter(default_);
  EXPECT_TRUE(Shows(default_, kHover));
  Leave(default_);
  EXPECT_TRUE(Shows(default_, kNormal));
  default_->SetBitmaps(kNormal, kHover, kPressed, kDisabled);
  EXPECT_TRUE(Shows(default_, kNormal)) << "once left, new pictures drop the hover";
}

TEST_F(BitmapBtnTest, DisabledDefaultButtonStillShowsItsHoverLook) {
  default_->setEnabled(false);
  EXPECT_EQ(default_->CurrentLook(), Look::kHover);
  EXPECT_TRUE(Shows(default_, kHover));
}

TEST_F(BitmapBtnTest, NewPicturesDropTheHoverLook) {
  Activate(true);
  Enter(plain_);
  plain_->SetBitmaps(150, 151, 152, 164);
  EXPECT_FALSE(plain_->mouse_over());
  EXPECT_TRUE(Shows(plain_, 150));
}

TEST_F(BitmapBtnTest, LosingTheFocusDropsTheHoverLook) {
  Activate(true);
  plain_->setFocus(Qt::MouseFocusReason);
  Enter(plain_);
  default_->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(plain_->mouse_over());
}

TEST_F(BitmapBtnTest, HandCursorAndNoTabStop) {
  EXPECT_EQ(plain_->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(plain_->focusPolicy() & Qt::TabFocus, 0);
}

}  // namespace
}  // namespace velmora
