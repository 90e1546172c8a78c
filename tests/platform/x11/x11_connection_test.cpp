#include <gtest/gtest.h>
#include <stdlib.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <vector>

#include "platform/create_desktop.h"
#include "platform/x11/private_x_server.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x_session.h"

namespace velmora::x11::testing {
namespace {

// A server of the test's own: it can be killed, and it has no window manager.
class PrivateServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    server_ = PrivateXServer::Start(640, 480, &error);
    if (server_ == nullptr) GTEST_SKIP() << "no Xvfb to start: " << error;
    desktop_ = X11Desktop::Connect(server_->display(), &error);
    ASSERT_NE(desktop_, nullptr) << error;
  }

  std::unique_ptr<PrivateXServer> server_;
  std::unique_ptr<X11Desktop> desktop_;
};

TEST_F(PrivateServerTest, ProbesTheServerOnce) {
  EXPECT_EQ(desktop_->ScreenSize(), (Size{640, 480}));
  EXPECT_TRUE(desktop_->Capabilities().test_input);
  EXPECT_TRUE(desktop_->Capabilities().shared_memory);
  EXPECT_EQ(desktop_->LogicalDpi(), 96);
  EXPECT_FALSE(desktop_->ConnectionLost());
}

TEST_F(PrivateServerTest, WithoutWindowManagerTheRootsChildrenAreTopLevel) {
  std::string error;
  std::unique_ptr<PlainWindow> back =
      PlainWindow::Create(server_->display(), {"back", "Back", {10, 10, 110, 110}}, &error);
  std::unique_ptr<PlainWindow> front =
      PlainWindow::Create(server_->display(), {"front", "Front", {50, 50, 150, 150}}, &error);
  ASSERT_NE(front, nullptr) << error;
  EXPECT_EQ(desktop_->TopLevelWindows(), (std::vector<WindowId>{front->id(), back->id()}));
  EXPECT_EQ(desktop_->WindowFromPoint({20, 20}), back->id());
  EXPECT_EQ(desktop_->WindowFromPoint({60, 60}), front->id());
  EXPECT_EQ(desktop_->WindowFromPoint({300, 300}), kNoWindow);
  Rect rect;
  ASSERT_TRUE(desktop_->GetWindowRect(front->id(), &rect));
  EXPECT_EQ(rect, (Rect{50, 50, 150, 150}));
  ASSERT_TRUE(desktop_->SetForegroundWindow(back->id()));
  EXPECT_EQ(desktop_->ForegroundWindow(), back->id());
  EXPECT_EQ(desktop_->TopLevelWindows().front(), back->id());
}

TEST_F(PrivateServerTest, SwappedButtonsAreReadFromThePointerMapping) {
  xcb_connection_t* c = xcb_connect(server_->display().c_str(), nullptr);
  ASSERT_EQ(xcb_connection_has_error(c), 0);
  auto* current = xcb_get_pointer_mapping_reply(c, xcb_get_pointer_mapping(c), nullptr);
  ASSERT_NE(current, nullptr);
  std::vector<uint8_t> map(
      xcb_get_pointer_mapping_map(current),
      xcb_get_pointer_mapping_map(current) + xcb_get_pointer_mapping_map_length(current));
  free(current);
  ASSERT_GE(map.size(), 3u);
  EXPECT_FALSE(desktop_->ButtonsSwapped());
  std::swap(map[0], map[2]);  // what a left-handed setup does
  auto* set = xcb_set_pointer_mapping_reply(
      c, xcb_set_pointer_mapping(c, static_cast<uint8_t>(map.size()), map.data()), nullptr);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->status, XCB_MAPPING_STATUS_SUCCESS);
  free(set);

  EXPECT_TRUE(desktop_->ButtonsSwapped());
  // The physical left button is held although the server reports button 3.
  desktop_->SendMouseButton(MouseButton::kLeft, true);
  EXPECT_TRUE(desktop_->IsPhysicalButtonDown(MouseButton::kLeft));
  EXPECT_FALSE(desktop_->IsPhysicalButtonDown(MouseButton::kRight));
  desktop_->SendMouseButton(MouseButton::kLeft, false);
  EXPECT_FALSE(desktop_->IsPhysicalButtonDown(MouseButton::kLeft));
  xcb_disconnect(c);
}

TEST_F(PrivateServerTest, LossCheckAsksOnlyWhenNothingWasAnsweredSince) {
  EXPECT_FALSE(desktop_->ConnectionLost());
  const uint64_t quiet = desktop_->RoundTripCount();
  EXPECT_FALSE(desktop_->ConnectionLost());
  EXPECT_EQ(desktop_->RoundTripCount(), quiet + 1) << "nothing answered since the last check";
  desktop_->CursorPos();
  const uint64_t after_reply = desktop_->RoundTripCount();
  EXPECT_FALSE(desktop_->ConnectionLost());
  EXPECT_EQ(desktop_->RoundTripCount(), after_reply) << "a reply came since the last check";
  // A server that ends right after a reply is still seen at the next check.
  desktop_->CursorPos();
  server_->Kill();
  EXPECT_TRUE(desktop_->ConnectionLost());
}

// The handle a program waits on instead of asking on a timer: quiet while
// nothing is sent, readable once the server has something to say (here an
// event the desktop watches for) and quiet again once the loss check took it,
// and readable when the server ends.
TEST_F(PrivateServerTest, TheHandleTurnsReadableWhenTheServerSpeaksOrEnds) {
  const auto readable = [&](int wait_ms) {
    pollfd watched{desktop_->ConnectionHandle(), POLLIN, 0};
    return poll(&watched, 1, wait_ms) == 1 && (watched.revents & (POLLIN | POLLHUP)) != 0;
  };
  ASSERT_GE(desktop_->ConnectionHandle(), 0);
  EXPECT_FALSE(desktop_->ConnectionLost());
  EXPECT_FALSE(readable(0)) << "nothing sent since the check";

  // The desktop watches the root's properties (the active window, the
  // stacking); another client sets one.
  xcb_connection_t* c = xcb_connect(server_->display().c_str(), nullptr);
  ASSERT_EQ(xcb_connection_has_error(c), 0);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const char kName[] = "_NET_ACTIVE_WINDOW";
  auto atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
  ASSERT_NE(atom, nullptr);
  const uint32_t none = 0;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_WINDOW, 32, 1, &none);
  free(atom);
  xcb_flush(c);
  EXPECT_TRUE(readable(5000)) << "the property change was not told";
  const uint64_t trips = desktop_->RoundTripCount();
  EXPECT_FALSE(desktop_->ConnectionLost());
  EXPECT_FALSE(readable(0)) << "the loss check left what arrived unread";
  EXPECT_EQ(desktop_->RoundTripCount(), trips) << "the event said the server was there";
  xcb_disconnect(c);

  server_->Kill();
  EXPECT_TRUE(readable(5000)) << "the end of the server was not told";
  EXPECT_TRUE(desktop_->ConnectionLost());
}

TEST_F(PrivateServerTest, LostServerMakesEveryCallFailQuietly) {
  std::string error;
  std::unique_ptr<PlainWindow> window =
      PlainWindow::Create(server_->display(), {"gone", "Gone", {10, 10, 110, 110}}, &error);
  ASSERT_NE(window, nullptr) << error;
  const WindowId id = window->id();
  Image image;
  ASSERT_TRUE(desktop_->CaptureScreen({0, 0, 99, 99}, &image));  // sets up the segment

  server_->Kill();
  Rect rect;
  EXPECT_TRUE(desktop_->TopLevelWindows().empty());
  EXPECT_FALSE(desktop_->IsWindow(id));
  EXPECT_FALSE(desktop_->GetWindowRect(id, &rect));
  EXPECT_EQ(desktop_->Title(id), "");
  EXPECT_EQ(desktop_->WindowFromPoint({20, 20}), kNoWindow);
  EXPECT_EQ(desktop_->ForegroundWindow(), kNoWindow);
  EXPECT_FALSE(desktop_->SetForegroundWindow(id));
  EXPECT_FALSE(desktop_->ResizeWindow(id, 300, 300));
  EXPECT_FALSE(desktop_->CaptureScreen({0, 0, 99, 99}, &image));
  EXPECT_TRUE(image.empty());
  EXPECT_EQ(desktop_->ScreenSize(), Size{});
  EXPECT_FALSE(desktop_->IsPhysicalButtonDown(MouseButton::kLeft));
  desktop_->SendMouseMove({5, 5});
  desktop_->SendMouseButton(MouseButton::kLeft, true);
  desktop_->SendKey(kKeyControl, true);
  EXPECT_TRUE(desktop_->ConnectionLost());
  window.reset();
  desktop_.reset();  // releases the segment without a server
}

TEST(CreateDesktopTest, WithoutDisplayAsksForIt) {
  const std::string saved = TestDisplay();
  unsetenv("DISPLAY");
  std::string error;
  EXPECT_EQ(CreateDesktop(&error), nullptr);
  EXPECT_NE(error.find("Set DISPLAY"), std::string::npos) << error;

  // A display nobody serves.
  setenv("DISPLAY", "/nonexistent/velmora:0", 1);
  error.clear();
  EXPECT_EQ(CreateDesktop(&error), nullptr);
  EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;

  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace velmora::x11::testing
