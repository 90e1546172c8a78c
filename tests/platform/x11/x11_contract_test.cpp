// The desktop contract over the X backend, on DISPLAY with its window manager
// (scripts/test starts Xvfb and openbox). The user's hands are a connection of
// their own: the pointer is warped and the buttons pressed through XTEST, which
// the server takes for the real devices.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/contract/desktop_contract.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x_session.h"

namespace velmora::contract {
namespace {

using x11::X11Desktop;
using x11::testing::DisplayLock;
using x11::testing::PlainWindow;
using x11::testing::PlainWindowOptions;
using x11::testing::RoundTrip;
using x11::testing::XPixelOf;

class X11Backend final : public BackendUnderTest {
 public:
  static std::unique_ptr<BackendUnderTest> Make(std::string* skip_reason) {
    const std::string display = x11::testing::TestDisplay();
    if (display.empty()) {
      *skip_reason =
          "DISPLAY is not set: the X tests need an X server with a window manager "
          "(scripts/test starts Xvfb and openbox).";
      return nullptr;
    }
    std::unique_ptr<X11Backend> backend(new X11Backend(display));
    std::string error;
    backend->desktop_ = X11Desktop::Connect(display, &error);
    EXPECT_NE(backend->desktop_, nullptr) << error;
    backend->user_ = xcb_connect(display.c_str(), nullptr);
    EXPECT_EQ(xcb_connection_has_error(backend->user_), 0) << "cannot connect to " << display;
    if (backend->desktop_ == nullptr || xcb_connection_has_error(backend->user_) != 0) {
      return nullptr;
    }
    backend->root_ = xcb_setup_roots_iterator(xcb_get_setup(backend->user_)).data->root;
    backend->original_mapping_ = backend->PointerMapping();
    backend->frame_extents_ = backend->Atom("_NET_FRAME_EXTENTS");
    return backend;
  }

  ~X11Backend() override {
    // Leave the display as it was found: no window, no held button, the
    // buttons in their own order.
    windows_.clear();
    if (user_ != nullptr) {
      for (uint8_t button : held_) {
        xcb_test_fake_input(user_, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, root_, 0, 0, 0);
      }
      if (!original_mapping_.empty()) SetPointerMapping(original_mapping_);
      xcb_disconnect(user_);
    }
  }

  Desktop& desktop() override { return *desktop_; }

  WindowId CreateWindow(const ContractWindowOptions& wanted) override {
    PlainWindowOptions options;
    options.title = wanted.title;
    options.class_name = wanted.class_name;
    options.frame_hint = wanted.frame;
    options.background = XPixelOf(wanted.fill);
    std::string error;
    std::unique_ptr<PlainWindow> window = PlainWindow::Create(display_, options, &error);
    if (window == nullptr) {
      ADD_FAILURE() << error;
      return kNoWindow;
    }
    const WindowId id = window->id();
    windows_[id] = std::move(window);
    // Ready once the window manager lists it, shows it and has framed it: its
    // outer rectangle only holds still after the frame's extents are set.
    const bool shown = Eventually([&] {
      const std::vector<WindowId> listed = desktop_->TopLevelWindows();
      return std::find(listed.begin(), listed.end(), id) != listed.end() &&
             desktop_->IsVisible(id) && !desktop_->IsMinimized(id) && HasFrameExtents(id);
    });
    return shown ? id : kNoWindow;
  }

  bool MoveWindow(WindowId window, Point outer_top_left) override {
    PlainWindow* w = Find(window);
    if (w == nullptr) return false;
    w->Move(outer_top_left);
    return true;
  }
  bool RaiseWindow(WindowId window) override {
    PlainWindow* w = Find(window);
    if (w == nullptr) return false;
    w->Raise();
    return true;
  }
  bool MinimizeWindow(WindowId window) override {
    PlainWindow* w = Find(window);
    if (w == nullptr) return false;
    w->Minimize();
    return true;
  }
  bool CloseWindow(WindowId window) override {
    PlainWindow* w = Find(window);
    if (w == nullptr) return false;
    w->Destroy();
    return true;
  }

  bool UserMovesCursor(Point screen) override {
    xcb_warp_pointer(user_, XCB_NONE, root_, 0, 0, 0, 0, static_cast<int16_t>(screen.x),
                     static_cast<int16_t>(screen.y));
    return RoundTrip(user_);
  }
  bool UserSetsButton(MouseButton physical, bool down) override {
    const uint8_t button = physical == MouseButton::kLeft ? 1 : 3;
    xcb_test_fake_input(user_, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, button,
                        XCB_CURRENT_TIME, root_, 0, 0, 0);
    if (down) {
      held_.push_back(button);
    } else {
      held_.erase(std::remove(held_.begin(), held_.end(), button), held_.end());
    }
    return RoundTrip(user_);
  }
  bool UserSwapsButtons(bool swapped) override {
    std::vector<uint8_t> mapping = original_mapping_;
    if (mapping.size() < 3) return false;
    if (swapped) std::swap(mapping[0], mapping[2]);
    return SetPointerMapping(mapping);
  }

  bool Eventually(const std::function<bool()>& done) override {
    return x11::testing::WaitUntil(done, std::chrono::seconds(30));
  }

 private:
  explicit X11Backend(std::string display) : display_(std::move(display)), lock_(display_) {}

  PlainWindow* Find(WindowId window) {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second.get();
  }

  xcb_atom_t Atom(const std::string& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        user_, xcb_intern_atom(user_, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
  }

  bool HasFrameExtents(WindowId window) {
    if (frame_extents_ == XCB_ATOM_NONE) return false;
    xcb_get_property_reply_t* extents =
        xcb_get_property_reply(user_,
                               xcb_get_property(user_, 0, static_cast<xcb_window_t>(window),
                                                frame_extents_, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr);
    const bool known = extents != nullptr && xcb_get_property_value_length(extents) == 16;
    free(extents);
    return known;
  }

  std::vector<uint8_t> PointerMapping() {
    xcb_get_pointer_mapping_reply_t* reply =
        xcb_get_pointer_mapping_reply(user_, xcb_get_pointer_mapping(user_), nullptr);
    if (reply == nullptr) return {};
    const uint8_t* map = xcb_get_pointer_mapping_map(reply);
    std::vector<uint8_t> mapping(map, map + xcb_get_pointer_mapping_map_length(reply));
    free(reply);
    return mapping;
  }

  bool SetPointerMapping(const std::vector<uint8_t>& mapping) {
    xcb_set_pointer_mapping_reply_t* reply = xcb_set_pointer_mapping_reply(
        user_, xcb_set_pointer_mapping(user_, static_cast<uint8_t>(mapping.size()), mapping.data()),
        nullptr);
    // The server refuses a new mapping ("busy") while a button it changes is held.
    const bool done = reply != nullptr && reply->status == XCB_MAPPING_STATUS_SUCCESS;
    free(reply);
    return done;
  }

  std::string display_;
  DisplayLock lock_;
  std::unique_ptr<X11Desktop> desktop_;
  xcb_connection_t* user_ = nullptr;
  xcb_window_t root_ = 0;
  // Asked for once: CreateWindow polls the window's frame extents.
  xcb_atom_t frame_extents_ = XCB_ATOM_NONE;
  std::vector<uint8_t> original_mapping_;
  std::vector<uint8_t> held_;
  // Destroyed before the desktop that lists them.
  std::map<WindowId, std::unique_ptr<PlainWindow>> windows_;
};

INSTANTIATE_TEST_SUITE_P(X11, DesktopContractTest,
                         ::testing::Values(ContractBackend{"x11", &X11Backend::Make}),
                         ContractBackendName);

}  // namespace
}  // namespace velmora::contract
