#include "view/skin_layout.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(SkinLayoutTest, ExpandedAndCollapsedGeometry) {
  struct Case {
    const char* name;
    bool expanded;
    int offset;
    Size client;
    int skin_top;
    bool display_visible;
    Rect show_hint, play_hint, auto_play, collapse;
    Rect game_status, wins;
  };
  const Case cases[] = {
      {"expanded: the whole skin", true, 232, Size{227, 328}, 0, true, Rect{8, 238, 102, 267},
       Rect{8, 266, 102, 295}, Rect{126, 238, 220, 267}, Rect{126, 266, 220, 295},
       Rect{9, 309, 152, 326}, Rect{9, 208, 111, 223}},
      {"collapsed: the display panel left out, everything up by the offset", false, 232,
       Size{227, 96}, 232, false, Rect{8, 6, 102, 35}, Rect{8, 34, 102, 63}, Rect{126, 6, 220, 35},
       Rect{126, 34, 220, 63}, Rect{9, 77, 152, 94}, Rect{9, -24, 111, -9}},
      {"the offset is the caller's: a scaled one moves by its own amount", false, 116,
       Size{227, 212}, 116, false, Rect{8, 122, 102, 151}, Rect{8, 150, 102, 179},
       Rect{126, 122, 220, 151}, Rect{126, 150, 220, 179}, Rect{9, 193, 152, 210},
       Rect{9, 92, 111, 107}},
      {"an offset past the skin leaves no client area", false, 400, Size{227, 0}, 400, false,
       Rect{8, -162, 102, -133}, Rect{8, -134, 102, -105}, Rect{126, -162, 220, -133},
       Rect{126, -134, 220, -105}, Rect{9, -19, 152, -2}, Rect{9, -120, 111, -105}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SkinLayout layout = SkinLayoutFor(c.expanded, c.offset);
    EXPECT_EQ(layout.client, c.client);
    EXPECT_EQ(layout.skin_top, c.skin_top);
    EXPECT_EQ(layout.display_visible, c.display_visible);
    EXPECT_EQ(layout.buttons[static_cast<int>(SkinButton::kShowHint)], c.show_hint);
    EXPECT_EQ(layout.buttons[static_cast<int>(SkinButton::kPlayHint)], c.play_hint);
    EXPECT_EQ(layout.buttons[static_cast<int>(SkinButton::kAutoPlay)], c.auto_play);
    EXPECT_EQ(layout.buttons[static_cast<int>(SkinButton::kCollapse)], c.collapse);
    EXPECT_EQ(layout.status[0], c.game_status);
    EXPECT_EQ(layout.status[4], c.wins);
  }
}

TEST(SkinLayoutTest, StatusRectanglesHangFromTheBottomEdge) {
  struct Case {
    Size client;
    std::array<Rect, kStatusTextCount> rects;
  };
  const Case cases[] = {
      {Size{227, 328},
       {{{9, 309, 152, 326},
         {168, 309, 227, 324},
         {9, 190, 111, 203},
         {112, 190, 222, 203},
         {9, 208, 111, 223},
         {112, 203, 222, 218}}}},
      {Size{227, 96},
       {{{9, 77, 152, 94},
         {168, 77, 227, 92},
         {9, -42, 111, -29},
         {112, -42, 222, -29},
         {9, -24, 111, -9},
         {112, -29, 222, -14}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.client.width << "x" << c.client.height);
    EXPECT_EQ(StatusRectsFor(c.client), c.rects);
  }
}

TEST(SkinLayoutTest, ButtonStatesFollowAutomaticPlayAndCollapse) {
  struct Case {
    bool running, expanded;
    ButtonLooks auto_play;
    bool show_hint, play_hint;
  };
  const Case cases[] = {
      {false, true, kAutoPlayLooks, true, true},
      {false, false, kAutoPlayLooks, false, true},
      {true, true, kStopLooks, false, false},
      {true, false, kStopLooks, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "running " << c.running << " expanded " << c.expanded);
    const SkinButtonStates states = ButtonStatesFor(c.running, c.expanded);
    EXPECT_EQ(states.auto_play_looks, c.auto_play);
    EXPECT_EQ(states.show_hint_enabled, c.show_hint);
    EXPECT_EQ(states.play_hint_enabled, c.play_hint);
  }
}

TEST(SkinLayoutTest, CollapseButtonFollowsTheWindowsState) {
  EXPECT_STREQ(CollapseButtonText(true), "Collapse");
  EXPECT_STREQ(CollapseButtonText(false), "Expand");
  EXPECT_EQ(CollapseButtonLooks(true), kCollapseLooks);
  EXPECT_EQ(CollapseButtonLooks(false), kExpandLooks);
}

TEST(ButtonLookTest, PressedBeatsHoverBeatsDisabled) {
  const struct {
    bool pressed, mouse_over, enabled;
    ButtonLook look;
  } cases[] = {{false, false, true, ButtonLook::kNormal},
               {false, true, true, ButtonLook::kHover},
               {true, true, true, ButtonLook::kPressed},
               {true, false, false, ButtonLook::kPressed},
               {false, false, false, ButtonLook::kDisabled},
               // A disabled button the mouse still counts as over keeps its hover look.
               {false, true, false, ButtonLook::kHover}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pressed << c.mouse_over << c.enabled);
    EXPECT_EQ(ChooseButtonLook(c.pressed, c.mouse_over, c.enabled), c.look);
  }
}

}  // namespace
}  // namespace velmora
