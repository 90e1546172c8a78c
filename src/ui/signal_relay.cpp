#include "ui/signal_relay.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace velmora {
namespace {

constexpr std::array<int, 3> kEndSignals = {SIGTERM, SIGINT, SIGHUP};

// Written once before the handlers are installed, read by them afterwards.
volatile std::sig_atomic_t g_writeEnd = -1;
int g_readEnd = -1;
std::string g_installError;

// Runs in signal context: only async-signal-safe calls, errno kept for the
// code it interrupted.
void OnEndSignal(int signal_number) {
  const int saved_errno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal_number);
  // The pipe does not block: when it is full, a request to end is already
  // waiting in it, and one more adds nothing.
  const ssize_t written = ::write(g_writeEnd, &byte, 1);
  (void)written;
  errno = saved_errno;
}

bool Install(std::string* error) {
  int ends[2];
  if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
    *error = std::string("pipe2: ") + std::strerror(errno);
    return false;
  }
  g_readEnd = ends[0];
  g_writeEnd = ends[1];
  struct sigaction action {};
  action.sa_handler = &OnEndSignal;
  sigemptyset(&action.sa_mask);
  // Restarted calls: a signal in the middle of a click's pause or of an X
  // request must not turn it into a failure.
  action.sa_flags = SA_RESTART;
  for (const int number : kEndSignals) {
    if (::sigaction(number, &action, nullptr) != 0) {
      *error = std::string("sigaction: ") + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace

bool InstallEndSignalHandlers(std::string* error) {
  static const bool installed = Install(&g_installError);
  if (!installed && error != nullptr) *error = g_installError;
  return installed;
}

EndSignalRelay::EndSignalRelay(QObject* parent) : QObject(parent) {
  if (g_readEnd < 0) return;
  notifier_ = new QSocketNotifier(g_readEnd, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { Drain(); });
}

void EndSignalRelay::Drain() {
  unsigned char bytes[16];
  for (;;) {
    const ssize_t n = ::read(g_readEnd, bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) emit endRequested(bytes[i]);
  }
}

}  // namespace velmora
