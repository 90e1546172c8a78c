// A dialog whose whole client area is the skin picture, with four picture
// buttons and six status texts written straight onto the skin. The main
// window derives from it.
//
// Ownership: owns its buttons (child widgets), its font and the skin.
// Thread-safety: user-interface thread only.
// Failure behaviour: a skin that cannot be loaded leaves the client area
// black; SetStatusText with an index outside 0..5 returns false.
//
// The toolkit paints every widget into a back buffer and shows it in one
// copy, so no separate buffered paint context is needed for the skin or the
// hint display.
#pragma once

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QString>
#include <array>
#include <optional>
#include <string>

#include "ui/bitmap_btn.h"
#include "util/geometry.h"
#include "view/resource_ids.h"
#include "view/skin_layout.h"
#include "view/status_rects.h"

namespace velmora {

class CSkinDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CSkinDialog(int skin_id = kSkinPictureId, QWidget* parent = nullptr);
  ~CSkinDialog() override;

  // Index above 5 (or below 0): false, nothing changes. Otherwise stores the
  // text and, with `repaint`, repaints that text's rectangle.
  bool SetStatusText(int index, const std::string& text, bool repaint);
  const QString& StatusText(int index) const { return statusTexts_[index]; }

  // Running: the AutoPlay button reads STOP, Show Hint and Play Hint are
  // disabled. Stopped: AUTOPLAY, Play Hint enabled, Show Hint enabled only
  // while expanded.
  virtual void ShowAutoPlayState(bool running);
  // The Collapse button reads COLLAPSE (true) or EXPAND (false); `expanded`
  // itself is the caller's to change.
  virtual void ShowExpandedState(bool expanded);

  // The text rectangles for the current client size (right and bottom
  // exclusive, client coordinates).
  Rect StatusRect(int index) const { return statusRects_[index]; }
  // The client area: the part of the window the skin covers, below any menu
  // bar. Client coordinates are measured from its top-left corner.
  QRect ClientArea() const { return contentsRect(); }
  QPoint ClientToWidget(int x, int y) const { return contentsRect().topLeft() + QPoint(x, y); }

  bool expanded() const { return expanded_; }
  int collapse_offset() const { return collapseOffset_; }

  CBitmapBtn& autoPlayButton() { return autoPlayButton_; }
  CBitmapBtn& playHintButton() { return playHintButton_; }
  CBitmapBtn& showHintButton() { return showHintButton_; }
  CBitmapBtn& collapseButton() { return collapseButton_; }

 protected:
  // The dialog's initialisation: expanded, and the buttons' pictures.
  void InitSkinDialog();
  void SetExpanded(bool expanded, int collapse_offset);
  void RecomputeStatusRects();

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  CBitmapBtn autoPlayButton_;
  CBitmapBtn playHintButton_;
  CBitmapBtn showHintButton_;
  CBitmapBtn collapseButton_;
  std::optional<QFont> textFont_;
  std::array<QString, kStatusTextCount> statusTexts_;
  // Changed without a repaint: the screen may still show the text before.
  std::array<bool, kStatusTextCount> statusUnpainted_{};
  std::array<Rect, kStatusTextCount> statusRects_{};
  QImage skinBitmap_;
  QRect clientRect_;
  bool expanded_ = false;
  int collapseOffset_ = 0;
};

// Arial 10 pt at a fixed 96 dots per inch (13 pixels), or a metric-compatible
// face where Arial is not installed.
QFont StatusTextFont();

}  // namespace velmora
