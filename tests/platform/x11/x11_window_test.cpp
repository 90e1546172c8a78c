#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/x11/x11_desktop_test.h"

namespace velmora::x11::testing {
namespace {

// Every window request on `window` must fail quietly and leave the desktop usable.
void ExpectQuietFailures(X11Desktop& desktop, WindowId window) {
  Rect rect{1, 2, 3, 4};
  EXPECT_FALSE(desktop.IsWindow(window));
  EXPECT_FALSE(desktop.IsVisible(window));
  EXPECT_FALSE(desktop.IsMinimized(window));
  EXPECT_EQ(desktop.Title(window), "");
  EXPECT_EQ(desktop.ClassName(window), "");
  EXPECT_FALSE(desktop.GetWindowRect(window, &rect));
  EXPECT_EQ(rect, Rect{});
  EXPECT_EQ(desktop.Parent(window), kNoWindow);
  EXPECT_TRUE(desktop.ChildWindows(window).empty());
  EXPECT_FALSE(desktop.SetForegroundWindow(window));
  EXPECT_FALSE(desktop.ResizeWindow(window, 600, 500));
  EXPECT_FALSE(desktop.ConnectionLost());
  EXPECT_GT(desktop.ScreenSize().width, 0);
}

TEST_F(X11DesktopTest, WindowIdsThatNameNoWindowFailQuietly) {
  // 0x1FFFFFFF is a valid id that no client was given (ids are handed out
  // from the bottom of each client's range); the rest cannot be X ids.
  const WindowId kBogus[] = {kNoWindow, 0x1FFFFFFFu, 0x7FFFFFFFu, 0xFFFFFFFFu, 1ull << 40, ~0ull};
  for (WindowId window : kBogus) {
    SCOPED_TRACE(window);
    ExpectQuietFailures(*desktop_, window);
  }
}

TEST_F(X11DesktopTest, WindowDestroyedAfterListingFailsQuietly) {
  std::unique_ptr<PlainWindow> window =
      MakeWindow({"velmora closing", "VelmoraClosing", {300, 200, 800, 650}});
  ASSERT_NE(window, nullptr);
  const WindowId id = window->id();
  ASSERT_TRUE(Listed(id));
  Rect rect;
  ASSERT_TRUE(desktop_->GetWindowRect(id, &rect));

  window->Destroy();
  ExpectQuietFailures(*desktop_, id);
  EXPECT_NE(desktop_->LastError(), "");
  // Input still goes out after the failures.
  desktop_->SendMouseMove(Point{rect.left + 5, rect.top + 5});
  EXPECT_EQ(desktop_->CursorPos(), (Point{rect.left + 5, rect.top + 5}));
}

TEST_F(X11DesktopTest, ReportsTitleClassAndParentOfAClient) {
  std::unique_ptr<PlainWindow> older =
      MakeWindow({"velmora older", "VelmoraOlder", {200, 100, 600, 500}});
  std::unique_ptr<PlainWindow> window =
      MakeWindow({"velmora caf\xE9", "VelmoraPlain", {250, 150, 750, 600}});
  ASSERT_NE(older, nullptr);
  ASSERT_NE(window, nullptr);
  const WindowId id = window->id();
  EXPECT_TRUE(desktop_->IsWindow(id));
  EXPECT_EQ(desktop_->Title(id), "velmora caf\xC3\xA9");  // WM_NAME is Latin-1
  EXPECT_EQ(desktop_->ClassName(id), "VelmoraPlain");
  // The window manager's frame is not a window of ours: the parent is the desktop.
  EXPECT_EQ(desktop_->Parent(id), desktop_->DesktopWindow());
  EXPECT_EQ(desktop_->Parent(desktop_->DesktopWindow()), kNoWindow);
  EXPECT_TRUE(InFrontOf(id, older->id()));  // the newer window is in front
}

// The desktop keeps a window's title, class and minimised state between
// calls; a rename by the window's program must still reach the next reads,
// and a window that ends must read as gone.
TEST_F(X11DesktopTest, KeptTitleFollowsARenameAndAnEndedWindowReadsAsGone) {
  std::unique_ptr<PlainWindow> window =
      MakeWindow({"velmora first name", "VelmoraRenamed", {220, 120, 720, 520}});
  ASSERT_NE(window, nullptr);
  const WindowId id = window->id();
  EXPECT_EQ(desktop_->Title(id), "velmora first name");
  EXPECT_EQ(desktop_->ClassName(id), "VelmoraRenamed");
  EXPECT_TRUE(desktop_->IsWindow(id));

  // Renamed by another program, in both of the names a window has.
  xcb_connection_t* c = xcb_connect(display_.c_str(), nullptr);
  ASSERT_EQ(xcb_connection_has_error(c), 0);
  const auto atom = [c](const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
  };
  const std::string renamed = "velmora second name";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(id), XCB_ATOM_WM_NAME,
                      XCB_ATOM_STRING, 8, static_cast<uint32_t>(renamed.size()), renamed.data());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(id), atom("_NET_WM_NAME"),
                      atom("UTF8_STRING"), 8, static_cast<uint32_t>(renamed.size()),
                      renamed.data());
  EXPECT_TRUE(RoundTrip(c));
  xcb_disconnect(c);
  EXPECT_TRUE(WaitUntil([&] { return desktop_->Title(id) == renamed; }))
      << "still " << desktop_->Title(id);
  EXPECT_EQ(desktop_->ClassName(id), "VelmoraRenamed");

  window->Destroy();
  EXPECT_TRUE(WaitUntil([&] { return !desktop_->IsWindow(id); }));
  ExpectQuietFailures(*desktop_, id);
}

TEST_F(X11DesktopTest, FrameRectangleIncludesTheWindowManagersFrame) {
  std::unique_ptr<PlainWindow> window =
      MakeWindow({"velmora framed", "VelmoraFramed", {260, 160, 760, 560}});
  ASSERT_NE(window, nullptr);
  const WindowId id = window->id();
  Rect outer;
  ASSERT_TRUE(desktop_->GetWindowRect(id, &outer));
  // openbox draws a title bar, so the outer rectangle is larger than the
  // 500 x 400 client.
  EXPECT_GT(outer.Height(), 400);
  EXPECT_GE(outer.Width(), 500);

  // Resizing sets the outer size and keeps the position.
  ASSERT_TRUE(desktop_->ResizeWindow(id, 640, 520));
  Rect resized;
  EXPECT_TRUE(WaitUntil([&] {
    return desktop_->GetWindowRect(id, &resized) && resized.Width() == 640 &&
           resized.Height() == 520;
  })) << resized.Width()
      << " x " << resized.Height();
  EXPECT_EQ(resized.left, outer.left);
  EXPECT_EQ(resized.top, outer.top);
  EXPECT_FALSE(desktop_->ResizeWindow(id, 0, 0));  // no room for a client inside the frame
}

TEST_F(X11DesktopTest, ChildWindowsComeParentFirstAndWindowFromPointFindsTheDeepest) {
  std::unique_ptr<PlainWindow> window =
      MakeWindow({"velmora parent", "VelmoraParent", {320, 220, 820, 620}});
  ASSERT_NE(window, nullptr);
  const WindowId id = window->id();
  const xcb_window_t child = window->AddChild(window->id(), {10, 10, 210, 210}, 0x00FF00);
  const xcb_window_t grandchild = window->AddChild(child, {20, 20, 60, 60}, 0x0000FF);
  const xcb_window_t second = window->AddChild(window->id(), {300, 10, 350, 60}, 0xFF0000);

  // Front to back; each window before its children.
  EXPECT_EQ(desktop_->ChildWindows(id), (std::vector<WindowId>{second, child, grandchild}));
  EXPECT_EQ(desktop_->Parent(grandchild), child);
  EXPECT_EQ(desktop_->Parent(child), id);

  Rect client;
  ASSERT_TRUE(desktop_->GetWindowRect(child, &client));
  EXPECT_EQ(client.Width(), 200);
  EXPECT_EQ(desktop_->WindowFromPoint({client.left + 30, client.top + 30}), grandchild);
  EXPECT_EQ(desktop_->WindowFromPoint({client.left + 5, client.top + 5}), child);
  EXPECT_EQ(desktop_->WindowFromPoint({client.left + 250, client.top + 250}), id);
}

TEST_F(X11DesktopTest, MinimizedWindowIsStillShownButNotUnderThePoint) {
  std::unique_ptr<PlainWindow> back =
      MakeWindow({"velmora back", "VelmoraBack", {300, 200, 800, 600}});
  std::unique_ptr<PlainWindow> front =
      MakeWindow({"velmora front", "VelmoraFront", {300, 200, 800, 600}});
  ASSERT_NE(back, nullptr);
  ASSERT_NE(front, nullptr);
  Rect rect;
  ASSERT_TRUE(desktop_->GetWindowRect(front->id(), &rect));
  const Point middle = RectCenter(rect.left, rect.top, rect.right - 1, rect.bottom - 1);
  ASSERT_EQ(desktop_->WindowFromPoint(middle), front->id());

  front->Minimize();
  ASSERT_TRUE(WaitUntil([&] { return desktop_->IsMinimized(front->id()); }));
  EXPECT_TRUE(desktop_->IsVisible(front->id()));
  EXPECT_TRUE(desktop_->IsWindow(front->id()));
  EXPECT_EQ(desktop_->WindowFromPoint(middle), back->id());
  EXPECT_FALSE(desktop_->IsMinimized(back->id()));
}

TEST_F(X11DesktopTest, ForegroundFollowsActivationRequests) {
  std::unique_ptr<PlainWindow> first =
      MakeWindow({"velmora first", "VelmoraFirst", {200, 150, 700, 550}});
  std::unique_ptr<PlainWindow> second =
      MakeWindow({"velmora second", "VelmoraSecond", {250, 200, 750, 600}});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  struct Step {
    const PlainWindow* raised;
    const PlainWindow* other;
  };
  for (const Step& step : {Step{first.get(), second.get()}, Step{second.get(), first.get()},
                           Step{first.get(), second.get()}}) {
    ASSERT_TRUE(desktop_->SetForegroundWindow(step.raised->id()));
    EXPECT_TRUE(WaitUntil([&] { return desktop_->ForegroundWindow() == step.raised->id(); }));
    // Activation also raises the window in the stacking order.
    EXPECT_TRUE(WaitUntil([&] { return InFrontOf(step.raised->id(), step.other->id()); }));
  }
  EXPECT_FALSE(desktop_->SetForegroundWindow(desktop_->DesktopWindow()));
}

TEST_F(X11DesktopTest, ButtonStateReadsThePhysicalButtons) {
  // Pressed over a plain window, where a press starts nothing.
  std::unique_ptr<PlainWindow> window =
      MakeWindow({"velmora buttons", "VelmoraButtons", {300, 200, 700, 500}});
  ASSERT_NE(window, nullptr);
  Rect rect;
  ASSERT_TRUE(desktop_->GetWindowRect(window->id(), &rect));
  desktop_->SendMouseMove({rect.left + 100, rect.bottom - 100});
  EXPECT_FALSE(desktop_->ButtonsSwapped());
  desktop_->SendMouseButton(MouseButton::kLeft, true);
  EXPECT_TRUE(desktop_->IsPhysicalButtonDown(MouseButton::kLeft));
  EXPECT_FALSE(desktop_->IsPhysicalButtonDown(MouseButton::kRight));
  desktop_->SendMouseButton(MouseButton::kLeft, false);
  // The window manager's click binding may hold the pointer for a moment.
  EXPECT_TRUE(WaitUntil([&] { return !desktop_->IsPhysicalButtonDown(MouseButton::kLeft); }));
}

TEST_F(X11DesktopTest, TickCountAdvancesAcrossASleep) {
  const uint32_t before = desktop_->TickCount();
  desktop_->Sleep(30);
  EXPECT_GE(static_cast<uint32_t>(desktop_->TickCount() - before), 30u);
}

}  // namespace
}  // namespace velmora::x11::testing
