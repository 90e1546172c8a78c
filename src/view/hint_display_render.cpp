#include "view/hint_display_render.h"

namespace velmora {

std::vector<HintDrawStep> HintDrawSteps(const HintPaintPlan& plan) {
  std::vector<HintDrawStep> steps;
  HintDrawStep skin;
  skin.kind = HintDrawStep::Kind::kSkin;
  skin.source = kDisplayOrigin;
  steps.push_back(skin);
  if (plan.background_only) return steps;

  if (plan.button_picture >= 0) {
    HintDrawStep button;
    button.kind = HintDrawStep::Kind::kButtonPicture;
    button.at = kButtonPlaces[plan.button_picture];
    button.picture = plan.button_picture;
    steps.push_back(button);
  } else if (plan.board_preview) {
    HintDrawStep preview;
    preview.kind = HintDrawStep::Kind::kBoardPreview;
    preview.at = kPreviewOrigin;
    preview.size = plan.preview_size;
    steps.push_back(preview);
  }
  for (const Point& at : plan.gems) {
    HintDrawStep gem;
    gem.kind = HintDrawStep::Kind::kGem;
    gem.at = at;
    steps.push_back(gem);
  }
  return steps;
}

}  // namespace velmora
