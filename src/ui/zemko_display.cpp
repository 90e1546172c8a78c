#include "ui/zemko_display.h"

#include <QPainter>

#include "settings/settings.h"

namespace velmora {

ZemkoDisplay::ZemkoDisplay(QWidget* parent)
    : QWidget(parent), pictures_(LoadHintDisplayPictures()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ZemkoDisplay::SetState(const std::string& state) {
  model_.state = state;
  Changed();
}

void ZemkoDisplay::SetMoves(const std::vector<int32_t>& moves) {
  SetHintMoves(model_, moves);
  Changed();
}

void ZemkoDisplay::Changed() {
  dirty_ = true;
  if (settlePending_) return;
  // The play cycle sets the state at every read, and the moves right after
  // it: like the toolkit's own update requests, the changes of one turn are
  // painted once.
  settlePending_ = true;
  QMetaObject::invokeMethod(this, &ZemkoDisplay::Settle, Qt::QueuedConnection);
}

void ZemkoDisplay::Settle() {
  settlePending_ = false;
  // A hidden display, or one in a minimised window, is not painted until it
  // is shown again; that paint draws what is due then, as before.
  if (!dirty_ || !isVisible() || window()->isMinimized()) return;
  // Every paint plans the next blink of the gems, so the picture is drawn
  // as often as before; only sending it to the screen is spared when the
  // monitored game and the hint are as they were.
  if (nextPaint_.size() != size()) nextPaint_ = QImage(size(), QImage::Format_RGB32);
  RenderHintDisplay(model_, g_settings.AlwaysHint, pictures_, &nextPaint_);
  dirty_ = false;
  if (nextPaint_ == lastPaint_) return;
  std::swap(lastPaint_, nextPaint_);
  update();
}

void ZemkoDisplay::paintEvent(QPaintEvent*) {
  if (dirty_ || lastPaint_.size() != size()) {
    lastPaint_ = QImage(size(), QImage::Format_RGB32);
    RenderHintDisplay(model_, g_settings.AlwaysHint, pictures_, &lastPaint_);
    dirty_ = false;
  }
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), lastPaint_);
}

}  // namespace velmora
