// Capture of a window-sized screen rectangle (1000 x 800) into the program's
// picture layout, through shared memory and through the plain connection,
// and the pixel conversion alone. Needs an X server on DISPLAY. Captures are
// timed by the wall clock: most of their time is spent in the X server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/x11/bgrx_conversion.h"
#include "platform/x11/x11_desktop.h"

namespace {

using velmora::Image;
using velmora::Rect;
using velmora::x11::X11Desktop;

constexpr int kWidth = 1000;
constexpr int kHeight = 800;
constexpr Rect kWindow{100, 80, 100 + kWidth - 1, 80 + kHeight - 1};

std::unique_ptr<X11Desktop> ConnectOrSkip(benchmark::State& state, bool shared_memory) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    state.SkipWithError("DISPLAY is not set (scripts/bench starts an X server)");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<X11Desktop> desktop = X11Desktop::Connect(display, &error, {shared_memory});
  if (desktop == nullptr) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  if (desktop->CapturesThroughSharedMemory() != shared_memory) {
    state.SkipWithError("the server does not offer MIT-SHM");
    return nullptr;
  }
  return desktop;
}

// A new picture for every capture, as a fresh window snapshot is.
void BM_CaptureNewImage(benchmark::State& state) {
  std::unique_ptr<X11Desktop> desktop = ConnectOrSkip(state, state.range(0) != 0);
  if (desktop == nullptr) return;
  for (auto _ : state) {
    Image image;
    if (!desktop->CaptureScreen(kWindow, &image)) {
      state.SkipWithError("capture failed");
      return;
    }
    benchmark::DoNotOptimize(image.bits());
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight * 4);
}
BENCHMARK(BM_CaptureNewImage)
    ->ArgName("shm")
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same picture filled again and again.
void BM_CaptureReusedImage(benchmark::State& state) {
  std::unique_ptr<X11Desktop> desktop = ConnectOrSkip(state, state.range(0) != 0);
  if (desktop == nullptr) return;
  Image image;
  for (auto _ : state) {
    if (!desktop->CaptureScreen(kWindow, &image)) {
      state.SkipWithError("capture failed");
      return;
    }
    benchmark::DoNotOptimize(image.bits());
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight * 4);
}
BENCHMARK(BM_CaptureReusedImage)
    ->ArgName("shm")
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The conversion from the server's 32-bit rows alone.
void BM_ConvertBgrx(benchmark::State& state) {
  std::vector<uint8_t> source(size_t{kWidth} * kHeight * 4);
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 131);
  Image image(kWidth, kHeight);
  for (auto _ : state) {
    velmora::x11::CopyBgrxIntoImage(source.data(), kWidth * 4, kWidth, kHeight, &image, 0, 0);
    benchmark::DoNotOptimize(image.bits());
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight * 4);
}
BENCHMARK(BM_ConvertBgrx)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
