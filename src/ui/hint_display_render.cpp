#include "ui/hint_display_render.h"

#include <QPainter>

#include "game/recognition_state.h"
#include "ui/qt_image.h"

namespace velmora {

namespace {

constexpr int kSkinId = 156;
constexpr int kGemId = 158;

}  // namespace

HintDisplayPictures LoadHintDisplayPictures() {
  HintDisplayPictures pictures;
  pictures.background = LoadResourceQImage(kSkinId);
  pictures.gem.SetPicture(LoadResourceQImage(kGemId));
  return pictures;
}

HintPaintPlan RenderHintDisplay(HintDisplayModel& model, bool always_hint,
                                const HintDisplayPictures& pictures, QImage* out) {
  const HintPaintPlan plan = PlanHintPaint(model, always_hint);
  QPainter painter(out);
  painter.fillRect(out->rect(), Qt::black);
  if (!pictures.background.isNull()) {
    painter.drawImage(QPoint(0, 0), pictures.background,
                      QRect(kDisplayOrigin.x, kDisplayOrigin.y, out->width(), out->height()));
  }
  if (plan.background_only) return plan;

  if (plan.button_picture >= 0) {
    const Point at = kButtonPlaces[plan.button_picture];
    CTransBmp(g_buttonPictures[plan.button_picture]).DrawTransparent(painter, at.x, at.y);
  } else if (plan.board_preview) {
    CTransBmp(g_boardPreview)
        .DrawTransparentStretched(painter, kPreviewOrigin.x, kPreviewOrigin.y,
                                  plan.preview_size.width, plan.preview_size.height);
  }
  for (const Point& gem : plan.gems) pictures.gem.DrawTransparent(painter, gem.x, gem.y);
  return plan;
}

}  // namespace velmora
