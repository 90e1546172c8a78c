// The X backend learns at connection whether the server takes synthetic
// input (XTEST); without it InputAvailable() is false and every Send* call
// fails, so that no caller takes an event that never arrived for a click.
// Each case runs a server of its own, with and without the extension.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/x11/private_x_server.h"
#include "platform/x11/x11_desktop.h"

namespace velmora::x11::testing {
namespace {

struct ServerCase {
  const char* name;
  std::vector<std::string> arguments;
  bool input;  // whether the server takes synthetic input
};

class X11InputCapabilityTest : public ::testing::TestWithParam<ServerCase> {};

TEST_P(X11InputCapabilityTest, InputAvailableAndEverySendFollowTheServer) {
  const ServerCase& c = GetParam();
  std::string error;
  auto server = PrivateXServer::Start(640, 480, &error, c.arguments);
  if (server == nullptr) GTEST_SKIP() << "no Xvfb to start: " << error;
  std::unique_ptr<X11Desktop> desktop = X11Desktop::Connect(server->display(), &error);
  ASSERT_NE(desktop, nullptr) << error;

  EXPECT_EQ(desktop->Capabilities().test_input, c.input);
  EXPECT_EQ(desktop->InputAvailable(), c.input);
  const Point start = desktop->CursorPos();
  const Point target{start.x == 100 ? 200 : 100, 150};
  EXPECT_EQ(desktop->SendMouseMove(target), c.input);
  EXPECT_EQ(desktop->CursorPos(), c.input ? target : start) << "a move arrives only when sent";
  EXPECT_EQ(desktop->SendMouseButton(MouseButton::kLeft, true), c.input);
  EXPECT_EQ(desktop->IsPhysicalButtonDown(MouseButton::kLeft), c.input);
  EXPECT_EQ(desktop->SendMouseButton(MouseButton::kLeft, false), c.input);
  EXPECT_EQ(desktop->SendMouseButton(MouseButton::kRight, true), c.input);
  EXPECT_EQ(desktop->SendMouseButton(MouseButton::kRight, false), c.input);
  EXPECT_EQ(desktop->SendKey(kKeyControl, true), c.input);
  EXPECT_EQ(desktop->SendKey(kKeyControl, false), c.input);
  EXPECT_EQ(desktop->SendKey(kKeyDigit0, true), c.input);
  EXPECT_EQ(desktop->SendKey(kKeyDigit0, false), c.input);
  // A missing extension is no lost connection: everything else still works.
  EXPECT_FALSE(desktop->ConnectionLost());
  EXPECT_EQ(desktop->ScreenSize(), (Size{640, 480}));
  Image capture;
  EXPECT_TRUE(desktop->CaptureScreen(Rect{0, 0, 9, 9}, &capture));
}

INSTANTIATE_TEST_SUITE_P(
    Servers, X11InputCapabilityTest,
    ::testing::Values(ServerCase{"WithXtest", {"+extension", "XTEST"}, true},
                      ServerCase{"WithoutXtest", {"-extension", "XTEST"}, false}),
    [](const ::testing::TestParamInfo<ServerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::x11::testing
