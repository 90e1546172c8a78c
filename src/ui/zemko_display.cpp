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
  dirty_ = true;
  update();
}

void ZemkoDisplay::SetMoves(const std::vector<int32_t>& moves) {
  SetHintMoves(model_, moves);
  dirty_ = true;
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
