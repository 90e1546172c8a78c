// The desktop contract over the in-memory desktop.
#include <memory>
#include <string>

#include "platform/contract/desktop_contract.h"
#include "platform/sim/sim_desktop.h"

namespace velmora::contract {
namespace {

class SimBackend final : public BackendUnderTest {
 public:
  Desktop& desktop() override { return sim_; }

  WindowId CreateWindow(const ContractWindowOptions& wanted) override {
    const WindowId window = sim_.AddWindow(wanted.class_name, wanted.title, wanted.frame);
    sim_.SetFill(window, wanted.fill);
    return window;
  }
  bool MoveWindow(WindowId window, Point outer_top_left) override {
    return sim_.MoveWindow(window, outer_top_left.x, outer_top_left.y);
  }
  bool RaiseWindow(WindowId window) override { return sim_.Raise(window); }
  bool MinimizeWindow(WindowId window) override { return sim_.Minimize(window); }
  bool CloseWindow(WindowId window) override { return sim_.Close(window); }

  bool UserMovesCursor(Point screen) override {
    sim_.SetCursorPos(screen);
    return true;
  }
  bool UserSetsButton(MouseButton physical, bool down) override {
    sim_.SetPhysicalButton(physical, down);
    return true;
  }
  bool UserSwapsButtons(bool swapped) override {
    sim_.SetButtonsSwapped(swapped);
    return true;
  }

  // The simulated desktop changes at once.
  bool Eventually(const std::function<bool()>& done) override { return done(); }

 private:
  SimDesktop sim_;
};

std::unique_ptr<BackendUnderTest> MakeSimBackend(std::string* /*skip_reason*/) {
  return std::make_unique<SimBackend>();
}

INSTANTIATE_TEST_SUITE_P(Sim, DesktopContractTest,
                         ::testing::Values(ContractBackend{"sim", &MakeSimBackend}),
                         ContractBackendName);

}  // namespace
}  // namespace velmora::contract
