#include "view/hint_display_render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// One step as text, so that a wrong order, place or picture reads plainly.
std::string Describe(const HintDrawStep& step) {
  auto at = [](Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
  switch (step.kind) {
    case HintDrawStep::Kind::kSkin:
      return "skin from " + at(step.source) + " at " + at(step.at);
    case HintDrawStep::Kind::kButtonPicture:
      return "button " + std::to_string(step.picture) + " at " + at(step.at);
    case HintDrawStep::Kind::kBoardPreview:
      return "preview " + std::to_string(step.size.width) + "x" + std::to_string(step.size.height) +
             " at " + at(step.at);
    case HintDrawStep::Kind::kGem:
      return "gem at " + at(step.at);
  }
  return "?";
}

std::vector<std::string> DescribeAll(const std::vector<HintDrawStep>& steps) {
  std::vector<std::string> out;
  for (const HintDrawStep& step : steps) out.push_back(Describe(step));
  return out;
}

HintPaintPlan Plan(bool background_only, int button, bool preview, Size size,
                   std::vector<Point> gems) {
  HintPaintPlan plan;
  plan.background_only = background_only;
  plan.button_picture = button;
  plan.board_preview = preview;
  plan.preview_size = size;
  plan.gems = std::move(gems);
  return plan;
}

TEST(HintDrawStepsTest, EachPlanIsDrawnOverTheSkinInOrder) {
  struct Case {
    const char* name;
    HintPaintPlan plan;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"empty state: the skin alone, whatever else the plan holds",
       Plan(true, 3, true, Size{50, 40}, {Point{1, 2}}),
       {"skin from 8,11 at 0,0"}},
      {"a button picture at its place, then its gem",
       Plan(false, 0, false, Size{}, {Point{48, 48}}),
       {"skin from 8,11 at 0,0", "button 0 at 60,60", "gem at 48,48"}},
      {"button 7 sits higher than its neighbours",
       Plan(false, 7, false, Size{}, {}),
       {"skin from 8,11 at 0,0", "button 7 at 60,60"}},
      {"a button picture wins over the board preview",
       Plan(false, 3, true, Size{210, 160}, {}),
       {"skin from 8,11 at 0,0", "button 3 at 60,80"}},
      {"the preview at its size, then every gem in the plan's order",
       Plan(false, -1, true, Size{105, 80}, {Point{20, 30}, Point{5, 6}}),
       {"skin from 8,11 at 0,0", "preview 105x80 at 1,6", "gem at 20,30", "gem at 5,6"}},
      {"gems with neither picture nor preview",
       Plan(false, -1, false, Size{}, {Point{9, 9}}),
       {"skin from 8,11 at 0,0", "gem at 9,9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DescribeAll(HintDrawSteps(c.plan)), c.steps);
  }
}

}  // namespace
}  // namespace velmora
