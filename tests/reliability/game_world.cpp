#include "reliability/game_world.h"

#include "app/play_state.h"
#include "engine/engine_state.h"
#include "game/objects.h"
#include "game/play_flags.h"
#include "game/recognition_state.h"
#include "game/window_search.h"
#include "input/move_execution.h"
#include "settings/settings.h"

namespace velmora::testing {

GameWorld::GameWorld(const Rect& frame, uint32_t start_tick, uint32_t seed)
    : random(seed), frame_(frame) {
  ResetProcessState();
  sim.SetScreenSize(kWorldScreen);
  sim.SetTickCount(start_tick);
  browser = AddChromeWindow(sim, frame, "Cakes - Chromium");
  sim.Activate(browser.frame);
  desktop.set_game_window(browser.frame);
  screen = std::make_unique<GameScreen>(desktop);
  engine = std::make_unique<Engine>();
}

GameWorld::~GameWorld() {
  engine->WaitForWorker();
  cycle_.reset();
  engine.reset();
  screen.reset();
  ResetProcessState();
}

void GameWorld::Show(const Image& page) {
  sim.SetContent(browser.frame, page);
}

bool GameWorld::Locate(int reads) {
  for (int k = 0; k < reads && !screen->IsGameAreaKnown(); ++k) screen->ReadScreen();
  return screen->IsGameAreaKnown();
}

std::string GameWorld::PlayOneStep() {
  const std::string state = screen->ReadScreen();
  MoveList moves = engine->NextMoves(state);
  if (engine->ResultPending()) {
    engine->WaitForWorker();
    engine->TakeResult();
    moves.clear();
    if (g_targetPoints[0].x > -1 && g_targetPoints[0].y > -1) moves.push_back(kClickTargetsMove);
  }
  ExecuteMoves(*screen, desktop, random, moves);
  return state;
}

FakeTimers& GameWorld::timers() {
  if (!timers_) timers_ = std::make_unique<FakeTimers>(sim);
  return *timers_;
}

PlayCycle& GameWorld::cycle() {
  if (!cycle_) {
    cycle_ =
        std::make_unique<PlayCycle>(desktop, *screen, *engine, timers(), view, timers(), random);
    timers().before_fire = [this] { engine->WaitForWorker(); };
  }
  return *cycle_;
}

void GameWorld::Run(uint64_t ms) {
  cycle();
  timers().RunFor(ms, [this](int id) { cycle_->OnTimer(id); });
}

}  // namespace velmora::testing
