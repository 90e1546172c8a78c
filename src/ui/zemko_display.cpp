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
  // is shown again; that paint plans what is due then, as before.
  if (!dirty_ || !isVisible() || window()->isMinimized()) return;
  // Every update plans the next blink of the gems, as a paint did; drawing
  // and sending the picture to the screen are spared when the monitored
  // game and the hint are as they were, and a blinking gem alone repaints
  // only its own place.
  const QRect changed = PaintNext();
  if (!changed.isEmpty()) update(changed);
}

QRect ZemkoDisplay::PaintNext() {
  const HintPaintPlan plan = PlanHintPaint(model_, g_settings.AlwaysHint);
  dirty_ = false;
  const Image* picture = HintPaintPicture(plan);
  const Image none;
  const Image& drawn = picture != nullptr ? *picture : none;
  HintPaintPlan base = plan;
  base.gems.clear();
  const bool same_size = basePaint_.size() == size();
  bool same_base = same_size && shownPlan_.has_value() && shownPicture_ == drawn;
  if (same_base) {
    HintPaintPlan shown_base = *shownPlan_;
    shown_base.gems.clear();
    same_base = shown_base == base;
  }
  if (same_base && shownPlan_->gems == plan.gems) return QRect();
  QRect changed = rect();
  if (same_base) {
    const Size gem = pictures_.gem.GetSize();
    changed = QRect();
    const auto add = [&](const std::vector<Point>& gems) {
      for (const Point& at : gems) changed |= QRect(at.x, at.y, gem.width, gem.height);
    };
    add(shownPlan_->gems);
    add(plan.gems);
  } else {
    if (!same_size) basePaint_ = QImage(size(), QImage::Format_RGB32);
    DrawHintPaint(base, pictures_, &basePaint_);
    shownPicture_ = drawn;
  }
  lastPaint_ = basePaint_;
  if (!plan.gems.empty()) DrawHintGems(plan, pictures_, &lastPaint_);
  shownPlan_ = plan;
  return changed & rect();
}

void ZemkoDisplay::paintEvent(QPaintEvent*) {
  if (dirty_ || lastPaint_.size() != size()) PaintNext();
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), lastPaint_);
}

}  // namespace velmora
