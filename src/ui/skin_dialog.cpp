#include "ui/skin_dialog.h"

#include <QPainter>
#include <QResizeEvent>

#include "ui/qt_image.h"

namespace velmora {

namespace {

void SetLooks(CBitmapBtn& button, const ButtonLooks& looks) {
  button.SetBitmaps(looks.normal, looks.hover, looks.pressed, looks.disabled);
}

QRect ToQRect(const Rect& r) {
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

QFont StatusTextFont() {
  QFont font;
  // Liberation Sans has Arial's metrics, so the texts fit their rectangles
  // the same way where Arial is missing.
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setPixelSize(10 * 96 / 72);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  font.setStyleStrategy(QFont::PreferQuality);
  return font;
}

CSkinDialog::CSkinDialog(int skin_id, QWidget* parent)
    : QDialog(parent),
      autoPlayButton_(this),
      playHintButton_(this),
      showHintButton_(this, /*default_button=*/true),
      collapseButton_(this),
      skinBitmap_(LoadResourceQImage(skin_id)) {
  // The paint covers the whole client area; erasing first would flash.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

CSkinDialog::~CSkinDialog() = default;

void CSkinDialog::InitSkinDialog() {
  expanded_ = true;
  clientRect_ = ClientArea();
  SetLooks(autoPlayButton_, kAutoPlayLooks);
  SetLooks(playHintButton_, kPlayHintLooks);
  SetLooks(showHintButton_, kShowHintLooks);
  SetLooks(collapseButton_, kCollapseLooks);
}

void CSkinDialog::SetExpanded(bool expanded, int collapse_offset) {
  expanded_ = expanded;
  collapseOffset_ = collapse_offset;
}

bool CSkinDialog::SetStatusText(int index, const std::string& text, bool repaint) {
  if (index < 0 || index >= kStatusTextCount) return false;
  QString value = QString::fromStdString(text);
  // The play cycle sets its status at every tick, nearly always to the text
  // already on the screen; repainting it would redraw the same pixels and
  // send them to the display twice a second.
  if (value == statusTexts_[index] && (!statusUnpainted_[index] || !repaint)) return true;
  statusTexts_[index] = std::move(value);
  statusUnpainted_[index] = !repaint;
  if (repaint) {
    update(ToQRect(statusRects_[index]).translated(ClientArea().topLeft()));
  }
  return true;
}

void CSkinDialog::ShowAutoPlayState(bool running) {
  const SkinButtonStates states = ButtonStatesFor(running, expanded_);
  SetLooks(autoPlayButton_, states.auto_play_looks);
  showHintButton_.setEnabled(states.show_hint_enabled);
  playHintButton_.setEnabled(states.play_hint_enabled);
  update();
}

void CSkinDialog::ShowExpandedState(bool expanded) {
  SetLooks(collapseButton_, CollapseButtonLooks(expanded));
  update();
}

void CSkinDialog::RecomputeStatusRects() {
  clientRect_ = ClientArea();
  if (clientRect_.height() <= 0) return;
  statusRects_ = StatusRectsFor(Size{clientRect_.width(), clientRect_.height()});
}

void CSkinDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  RecomputeStatusRects();
}

void CSkinDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  clientRect_ = ClientArea();
  const QPoint origin = clientRect_.topLeft();
  painter.fillRect(rect(), Qt::black);
  const int skin_top = SkinLayoutFor(expanded_, collapseOffset_).skin_top;
  if (!skinBitmap_.isNull()) {
    painter.drawImage(origin, skinBitmap_,
                      QRect(0, skin_top, clientRect_.width(), clientRect_.height()));
  }
  if (!textFont_) textFont_ = StatusTextFont();
  painter.setFont(*textFont_);
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::TransparentMode);
  for (int i = 0; i < kStatusTextCount; ++i) {
    if (statusTexts_[i].isEmpty()) continue;
    const QRect box = ToQRect(statusRects_[i]).translated(origin);
    painter.save();
    painter.setClipRect(box);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, statusTexts_[i]);
    painter.restore();
  }
}

}  // namespace velmora
