#include "ui/hint_display_painter.h"

#include <QPainter>

#include "game/board_preview.h"
#include "game/recognition_state.h"
#include "ui/qt_image.h"
#include "view/hint_display_render.h"

namespace velmora {

HintDisplayPictures LoadHintDisplayPictures() {
  HintDisplayPictures pictures;
  pictures.background = LoadResourceQImage(kHintSkinPictureId);
  pictures.gem.SetPicture(LoadResourceQImage(kHintGemPictureId));
  return pictures;
}

HintPaintPlan RenderHintDisplay(HintDisplayModel& model, bool always_hint,
                                const HintDisplayPictures& pictures, QImage* out) {
  const HintPaintPlan plan = PlanHintPaint(model, always_hint);
  QPainter painter(out);
  painter.fillRect(out->rect(), Qt::black);
  for (const HintDrawStep& step : HintDrawSteps(plan)) {
    switch (step.kind) {
      case HintDrawStep::Kind::kSkin:
        if (!pictures.background.isNull()) {
          painter.drawImage(QPoint(step.at.x, step.at.y), pictures.background,
                            QRect(step.source.x, step.source.y, out->width(), out->height()));
        }
        break;
      case HintDrawStep::Kind::kButtonPicture:
        CTransBmp(g_buttonPictures[step.picture]).DrawTransparent(painter, step.at.x, step.at.y);
        break;
      case HintDrawStep::Kind::kBoardPreview:
        CTransBmp(BoardPreview())
            .DrawTransparentStretched(painter, step.at.x, step.at.y, step.size.width,
                                      step.size.height);
        break;
      case HintDrawStep::Kind::kGem:
        pictures.gem.DrawTransparent(painter, step.at.x, step.at.y);
        break;
    }
  }
  return plan;
}

}  // namespace velmora
