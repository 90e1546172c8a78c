#include "engine/engine_worker.h"

#include <system_error>
#include <thread>
#include <utility>

#include "engine/engine.h"
#include "engine/engine_testing.h"

namespace velmora {
namespace {

struct WorkerSlot {
  std::thread thread;
  // Written by the worker before it clears g_engineBusy with release; read by
  // the user-interface thread only after it has seen the flag clear.
  TargetDecision decision;
  // User-interface thread only.
  bool pending = false;
  bool failStarts = false;

  // A worker still running at exit finishes before the process state goes.
  ~WorkerSlot() {
    if (thread.joinable()) thread.join();
  }
};

WorkerSlot& Slot() {
  static WorkerSlot slot;
  return slot;
}

}  // namespace

void FailWorkerStartsForTesting(bool fail) {
  Slot().failStarts = fail;
}

namespace engine_worker {

bool Start(EngineBoard board) {
  WorkerSlot& slot = Slot();
  if (slot.thread.joinable()) slot.thread.join();
  slot.pending = false;
  g_engineBusy.store(true, std::memory_order_relaxed);
  try {
    if (slot.failStarts) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                              "worker start refused for testing");
    }
    TargetDecision* out = &slot.decision;
    slot.thread = std::thread([out, board = std::move(board)] {
      *out = Engine::ChooseTargets(board);
      g_engineBusy.store(false, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    g_engineBusy.store(false, std::memory_order_relaxed);
    return false;
  }
  slot.pending = true;
  return true;
}

bool ResultPending() {
  return Slot().pending;
}

std::optional<TargetDecision> Take() {
  WorkerSlot& slot = Slot();
  if (!slot.pending || g_engineBusy.load(std::memory_order_acquire)) return std::nullopt;
  // The flag is clear, so the worker is past its last write; joining only
  // releases the thread.
  if (slot.thread.joinable()) slot.thread.join();
  slot.pending = false;
  return slot.decision;
}

void Wait() {
  WorkerSlot& slot = Slot();
  if (slot.thread.joinable()) slot.thread.join();
}

void Discard() {
  Wait();
  Slot().pending = false;
}

}  // namespace engine_worker
}  // namespace velmora
