#include "game/wayland_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sim/sim_desktop.h"

namespace velmora {
namespace {

struct SessionCase {
  const char* wayland_display;  // nullptr: unset
  const char* session_type;     // nullptr: unset
  bool wayland;
};

class IsWaylandSessionTest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(IsWaylandSessionTest, ASetWaylandDisplayOrAWaylandSessionTypeMakeItWayland) {
  const SessionCase& c = GetParam();
  SCOPED_TRACE(std::string(c.wayland_display ? c.wayland_display : "(unset)") + " / " +
               (c.session_type ? c.session_type : "(unset)"));
  EXPECT_EQ(IsWaylandSession(c.wayland_display, c.session_type), c.wayland);
}

INSTANTIATE_TEST_SUITE_P(
    Environment, IsWaylandSessionTest,
    ::testing::Values(SessionCase{nullptr, nullptr, false}, SessionCase{"", "", false},
                      SessionCase{nullptr, "x11", false}, SessionCase{nullptr, "tty", false},
                      SessionCase{"wayland-0", nullptr, true},
                      SessionCase{"wayland-0", "x11", true}, SessionCase{"", "wayland", true},
                      SessionCase{nullptr, "wayland", true},
                      SessionCase{nullptr, "Wayland-ish", false}));

struct SceneCase {
  const char* what;
  const char* class_name;
  bool hidden;
  bool minimized;
  bool wayland;
  bool due;
};

class WaylandNoticeDueTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(WaylandNoticeDueTest, OnlyAWaylandSessionWithNoBrowserShownToXIsTold) {
  const SceneCase& c = GetParam();
  SCOPED_TRACE(c.what);
  SimDesktop desktop;
  desktop.AddWindow("Xterm", "a terminal", {0, 0, 800, 600});
  if (c.class_name != nullptr) {
    const WindowId window = desktop.AddWindow(c.class_name, "A page - Chromium", {0, 0, 1000, 800});
    if (c.hidden) desktop.Hide(window);
    if (c.minimized) desktop.Minimize(window);
  }
  EXPECT_EQ(WaylandNoticeDue(c.wayland, desktop), c.due);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, WaylandNoticeDueTest,
    ::testing::Values(
        SceneCase{"Wayland, no browser", nullptr, false, false, true, true},
        SceneCase{"Wayland, an X Chromium", "Chromium", false, false, true, false},
        SceneCase{"Wayland, an X Chrome", "Google-chrome", false, false, true, false},
        SceneCase{"Wayland, a hidden X Chromium", "Chromium", true, false, true, true},
        SceneCase{"Wayland, a minimised X Chromium", "Chromium", false, true, true, true},
        SceneCase{"Wayland, another program titled like a browser", "Gedit", false, false, true,
                  true},
        SceneCase{"X11, no browser", nullptr, false, false, false, false},
        SceneCase{"X11, an X Chromium", "Chromium", false, false, false, false}));

}  // namespace
}  // namespace velmora
