// A push button drawn entirely from four pictures (normal, hover, pressed,
// disabled); its caption is never drawn, the lettering is in the pictures.
// The hover look follows the mouse only while one of the program's windows is
// active, and the dialog's default button starts in its hover look until the
// mouse has passed over it and left.
//
// Ownership: a child widget owned by its dialog; owns its pictures.
// Thread-safety: user-interface thread only.
// Failure behaviour: a look whose picture cannot be loaded paints nothing.
#pragma once

#include <QImage>
#include <QPushButton>

#include "view/skin_layout.h"

namespace velmora {

class CBitmapBtn : public QPushButton {
  Q_OBJECT

 public:
  // A default button (Enter presses it) starts with the hover look.
  explicit CBitmapBtn(QWidget* parent, bool default_button = false);

  // Loads the four looks from the resource pictures and drops the hover
  // look, except the default button's first one, which lasts until the mouse
  // has passed over the button and left it.
  void SetBitmaps(int normal_id, int hover_id, int pressed_id, int disabled_id);

  using Look = ButtonLook;
  // The look the next paint draws: pressed while held down, else hover while
  // the mouse counts as over the button (even when disabled), else disabled,
  // else normal.
  Look CurrentLook() const;
  bool mouse_over() const { return mouseOver_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void SetMouseOver(bool over);

  QImage normalBitmap_;
  QImage hoverBitmap_;
  QImage pressedBitmap_;
  QImage disabledBitmap_;
  bool mouseOver_ = false;
  // The default button has not yet lost its starting hover look.
  bool startHoverPending_ = false;
};

}  // namespace velmora
