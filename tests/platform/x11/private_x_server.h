// An Xvfb of the test's own, with no window manager, on a display number the
// server picks itself (so parallel tests never collide).
//
// Ownership: owns the server process; the destructor kills it.
// Failure behaviour: Start() returns nullptr with a reason; nothing throws.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace velmora::x11::testing {

class PrivateXServer {
 public:
  // A server with one screen of width x height at 24 bits; `arguments` are
  // added to its command line (e.g. {"-extension", "XTEST"}).
  static std::unique_ptr<PrivateXServer> Start(int width, int height, std::string* error,
                                               const std::vector<std::string>& arguments = {});
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  const std::string& display() const { return display_; }
  // Ends the server at once, as a crash would.
  void Kill();

 private:
  PrivateXServer() = default;
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace velmora::x11::testing
