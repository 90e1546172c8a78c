#include "ui/bitmap_btn.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/qt_image.h"

namespace velmora {

CBitmapBtn::CBitmapBtn(QWidget* parent, bool default_button) : QPushButton(parent) {
  setAutoDefault(false);
  setDefault(default_button);
  mouseOver_ = default_button;
  startHoverPending_ = default_button;
  // Out of the tab order, but a click still takes the focus, so that clicking
  // another button drops this one's hover look.
  setFocusPolicy(Qt::ClickFocus);
  setCursor(Qt::PointingHandCursor);
  // The picture covers the whole button: nothing to erase below it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CBitmapBtn::SetBitmaps(int normal_id, int hover_id, int pressed_id, int disabled_id) {
  normalBitmap_ = LoadResourceQImage(normal_id);
  hoverBitmap_ = LoadResourceQImage(hover_id);
  pressedBitmap_ = LoadResourceQImage(pressed_id);
  disabledBitmap_ = LoadResourceQImage(disabled_id);
  // The dialog gives the buttons their pictures after it has marked the
  // default one as hovered; that first look is kept.
  mouseOver_ = startHoverPending_;
  update();
}

CBitmapBtn::Look CBitmapBtn::CurrentLook() const {
  return ChooseButtonLook(isDown(), mouseOver_, isEnabled());
}

void CBitmapBtn::paintEvent(QPaintEvent*) {
  const QImage* picture = &normalBitmap_;
  switch (CurrentLook()) {
    case Look::kPressed:
      picture = &pressedBitmap_;
      break;
    case Look::kHover:
      picture = &hoverBitmap_;
      break;
    case Look::kDisabled:
      picture = &disabledBitmap_;
      break;
    case Look::kNormal:
      break;
  }
  if (picture->isNull()) return;
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), *picture, QRect(0, 0, width(), height()));
}

void CBitmapBtn::enterEvent(QEnterEvent* event) {
  QPushButton::enterEvent(event);
  // A disabled button takes no mouse input; a drag that started elsewhere
  // does not light it up; and while another application is active the
  // buttons keep their looks.
  if (!isEnabled()) return;
  if ((QApplication::mouseButtons() & Qt::LeftButton) && !mouseOver_) return;
  if (QApplication::activeWindow() == nullptr) return;
  SetMouseOver(true);
}

void CBitmapBtn::leaveEvent(QEvent* event) {
  QPushButton::leaveEvent(event);
  if (!isEnabled()) return;
  SetMouseOver(false);
}

void CBitmapBtn::mouseMoveEvent(QMouseEvent* event) {
  QPushButton::mouseMoveEvent(event);
  // While the button is held the toolkit keeps sending moves here even off
  // the button: leaving drops the hover look, coming back does not restore
  // it until the next entry with the button up.
  if (!rect().contains(event->position().toPoint())) SetMouseOver(false);
}

void CBitmapBtn::focusOutEvent(QFocusEvent* event) {
  QPushButton::focusOutEvent(event);
  SetMouseOver(false);
}

void CBitmapBtn::SetMouseOver(bool over) {
  if (!over) startHoverPending_ = false;
  if (mouseOver_ == over) return;
  mouseOver_ = over;
  update();
}

}  // namespace velmora
