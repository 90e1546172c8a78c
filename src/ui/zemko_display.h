// The hint display on the main window's DISPLAY panel: the picture of the
// button about to be pressed or the shrunken board, with a red gem on each
// place the next move clicks.
//
// Ownership: a child widget of the main window; owns its model and pictures.
// Thread-safety: user-interface thread only.
// Failure behaviour: missing pictures draw nothing.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/hint_display_painter.h"
#include "view/hint_display_model.h"

namespace velmora {

class ZemkoDisplay : public QWidget {
  Q_OBJECT

 public:
  explicit ZemkoDisplay(QWidget* parent = nullptr);

  void SetState(const std::string& state);
  void SetMoves(const std::vector<int32_t>& moves);

  const HintDisplayModel& model() const { return model_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Called after the changes of one turn of the event loop, where the
  // toolkit would paint them: plans the next paint once, and draws and
  // repaints it only when it differs from the one shown.
  void Settle();
  void Changed();
  // Plans the next paint (advancing the blink) and draws it into lastPaint_
  // unless it is the paint already there; the part that changed, empty when
  // nothing did.
  QRect PaintNext();

  HintDisplayModel model_;
  HintDisplayPictures pictures_;
  // The last paint. The toolkit also repaints the display when a neighbour of
  // the window is updated or the window is uncovered; those repaints show
  // this picture, so the gems blink at the pace of the display's own updates.
  QImage lastPaint_;
  // lastPaint_ without its gems: a blinking gem is drawn again over it
  // instead of the whole display.
  QImage basePaint_;
  // What lastPaint_ was drawn from: the plan, and the reader's picture it
  // drew (kept as a copy: the reader overwrites its pictures in place).
  std::optional<HintPaintPlan> shownPlan_;
  Image shownPicture_;
  bool dirty_ = true;
  bool settlePending_ = false;
};

}  // namespace velmora
