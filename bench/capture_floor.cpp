// The floor under the assistant's monitoring: bare captures of one window, as
// many and as far apart as its reads, with nothing done with the pixels.
// scripts/usage runs it beside velmora and compares the processor times.
//
//   capture_floor WINDOW COUNT INTERVAL_MS
//
// WINDOW is the X window id (decimal or 0x hex). Prints
// "captures N failed F cpu-seconds S", S the processor time of the process
// over the captures (clock_gettime, nanoseconds, not the 10 ms ticks of
// /proc/PID/stat). The start-up before the first capture is left out, as
// velmora's own is left out of the span this is compared with.
// Exit status: 0 when every capture succeeded, 1 when one failed, 2 on bad
// arguments or no display.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "imaging/image.h"
#include "platform/create_desktop.h"
#include "platform/window_utils.h"

namespace {

double ProcessCpuSeconds() {
  timespec used{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

bool ParseNumber(const char* text, unsigned long long* out) {
  char* end = nullptr;
  *out = std::strtoull(text, &end, 0);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long window = 0;
  unsigned long long count = 0;
  unsigned long long interval_ms = 0;
  if (argc != 4 || !ParseNumber(argv[1], &window) || !ParseNumber(argv[2], &count) ||
      !ParseNumber(argv[3], &interval_ms)) {
    std::fprintf(stderr, "usage: capture_floor WINDOW COUNT INTERVAL_MS\n");
    return 2;
  }
  std::string error;
  std::unique_ptr<velmora::Desktop> desktop = velmora::CreateDesktop(&error);
  if (desktop == nullptr) {
    std::fprintf(stderr, "capture_floor: %s\n", error.c_str());
    return 2;
  }
  // One picture filled again and again, as the window snapshot is.
  velmora::Image picture;
  unsigned long long failed = 0;
  const auto interval = std::chrono::milliseconds(interval_ms);
  const double cpu_before = ProcessCpuSeconds();
  auto next = std::chrono::steady_clock::now();
  for (unsigned long long i = 0; i < count; ++i) {
    if (!velmora::CaptureWindowArea(*desktop, static_cast<velmora::WindowId>(window), &picture)) {
      ++failed;
    }
    next += interval;
    std::this_thread::sleep_until(next);
  }
  std::printf("captures %llu failed %llu cpu-seconds %.6f\n", count, failed,
              ProcessCpuSeconds() - cpu_before);
  return failed == 0 ? 0 : 1;
}
