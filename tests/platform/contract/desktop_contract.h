// What every desktop backend must do, as one parameterised suite. A backend
// joins by implementing BackendUnderTest (the scene-setting and the user's
// hands that the Desktop interface itself does not offer) and instantiating
// the suite in its own test executable:
//
//   INSTANTIATE_TEST_SUITE_P(Sim, DesktopContractTest,
//                            ::testing::Values(ContractBackend{"sim", &MakeSimBackend}),
//                            ContractBackendName);
//
// The suite links as an object library (velmora_desktop_contract) so that its
// cases are kept by the linker. Nothing here knows a backend: the cases talk
// to the backend only through Desktop and BackendUnderTest.
//
// Ownership: a BackendUnderTest owns its desktop and every window it made,
// and removes them (and restores any device setting it changed) when
// destroyed.
// Thread-safety: one thread only.
// Failure behaviour: scene requests return false (or kNoWindow) when they
// could not be made; the cases then fail with the request named.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "imaging/image.h"
#include "platform/desktop.h"
#include "util/geometry.h"

namespace velmora::contract {

struct ContractWindowOptions {
  std::string title;
  std::string class_name;
  // The outer rectangle asked for, in screen coordinates; a window manager
  // may place the window elsewhere, so cases read the rectangle back.
  Rect frame;
  // Every pixel of the client area. Frame decorations, where the window
  // system draws them, have their own colours.
  ColorRef fill = 0xFFFFFF;
};

class BackendUnderTest {
 public:
  virtual ~BackendUnderTest() = default;

  // The backend's own view, as the program sees it.
  virtual Desktop& desktop() = 0;

  // --- The scene: plain top-level windows of the test's own ------------------
  // A new window in front of the others, returned once the backend lists it
  // and shows it; kNoWindow when it could not be made.
  virtual WindowId CreateWindow(const ContractWindowOptions& wanted) = 0;
  // Asks for the outer rectangle's top-left corner at `outer_top_left`,
  // keeping the size.
  virtual bool MoveWindow(WindowId window, Point outer_top_left) = 0;
  // Asks for the window in front of all others.
  virtual bool RaiseWindow(WindowId window) = 0;
  virtual bool MinimizeWindow(WindowId window) = 0;
  // Destroys the window, as its program ending would.
  virtual bool CloseWindow(WindowId window) = 0;

  // --- The user at the real devices ------------------------------------------
  // False when the backend cannot act as the user here; the case then skips.
  virtual bool UserMovesCursor(Point screen) = 0;
  virtual bool UserSetsButton(MouseButton physical, bool down) = 0;
  // Swaps (or restores) the primary and secondary buttons, as the left-handed
  // setting of the system does.
  virtual bool UserSwapsButtons(bool swapped) = 0;

  // --- Time ------------------------------------------------------------------
  // True once `done` holds. A backend whose window system answers later (a
  // window manager, a server) polls for as long as a loaded machine may take;
  // one whose state changes at once asks once.
  virtual bool Eventually(const std::function<bool()>& done) = 0;
};

// Makes the backend under test. nullptr with `skip_reason` set when the
// backend cannot run on this machine (no display, say): the cases skip.
// nullptr with `skip_reason` empty is a failure to set it up.
using ContractBackendFactory = std::unique_ptr<BackendUnderTest> (*)(std::string* skip_reason);

struct ContractBackend {
  const char* name;
  ContractBackendFactory make;
};

void PrintTo(const ContractBackend& backend, std::ostream* out);

// The name of the instantiation's cases ("sim", "x11").
std::string ContractBackendName(const ::testing::TestParamInfo<ContractBackend>& info);

class DesktopContractTest : public ::testing::TestWithParam<ContractBackend> {
 protected:
  void SetUp() override;
  void TearDown() override;

  BackendUnderTest& backend() { return *backend_; }
  Desktop& desktop() { return backend_->desktop(); }

  // A window of the test's own; fails the case when it cannot be made.
  WindowId MakeWindow(const std::string& title, const Rect& frame, ColorRef fill);
  // The window's rectangle; an empty one when it is gone.
  Rect RectOf(WindowId window);
  // The colour of one screen pixel; black when the capture fails.
  ColorRef PixelAt(Point screen);
  // Whether `front` comes before `back` in the front-to-back listing (both
  // listed). Other programs' windows may stand anywhere among them.
  bool ListedInFrontOf(WindowId front, WindowId back);
  bool Listed(WindowId window);

 private:
  std::unique_ptr<BackendUnderTest> backend_;
};

}  // namespace velmora::contract
