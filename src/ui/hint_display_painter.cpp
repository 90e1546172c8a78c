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
  DrawHintPaint(plan, pictures, out);
  return plan;
}

const Image* HintPaintPicture(const HintPaintPlan& plan) {
  if (plan.background_only) return nullptr;
  if (plan.button_picture >= 0) return &g_buttonPictures[plan.button_picture];
  return plan.board_preview ? &BoardPreview() : nullptr;
}

void DrawHintPaint(const HintPaintPlan& plan, const HintDisplayPictures& pictures, QImage* out) {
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
}

void DrawHintGems(const HintPaintPlan& plan, const HintDisplayPictures& pictures, QImage* out) {
  QPainter painter(out);
  for (const Point& at : plan.gems) pictures.gem.DrawTransparent(painter, at.x, at.y);
}

}  // namespace velmora
