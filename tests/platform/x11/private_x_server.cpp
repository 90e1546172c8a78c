#include "platform/x11/private_x_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace velmora::x11::testing {

std::unique_ptr<PrivateXServer> PrivateXServer::Start(int width, int height, std::string* error,
                                                      const std::vector<std::string>& arguments) {
  int ready[2];
  if (pipe(ready) != 0) {
    *error = "pipe failed";
    return nullptr;
  }
  std::vector<std::string> args = {
      "Xvfb",
      "-displayfd",
      std::to_string(ready[1]),
      "-nolisten",
      "tcp",
      "-screen",
      "0",
      std::to_string(width) + "x" + std::to_string(height) + "x24",
  };
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) {
    close(ready[0]);
    close(ready[1]);
    *error = "fork failed";
    return nullptr;
  }
  if (pid == 0) {
    close(ready[0]);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(ready[1]);
  std::unique_ptr<PrivateXServer> server(new PrivateXServer());
  server->pid_ = pid;
  // Xvfb writes its display number once it accepts connections.
  std::string number;
  pollfd wait_for{ready[0], POLLIN, 0};
  while (poll(&wait_for, 1, 60000) > 0) {
    char c;
    if (read(ready[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(ready[0]);
  if (number.empty()) {
    *error = "Xvfb did not start";
    return nullptr;
  }
  server->display_ = ":" + number;
  return server;
}

void PrivateXServer::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

PrivateXServer::~PrivateXServer() {
  Kill();
}

}  // namespace velmora::x11::testing
