// A browser window on the simulated desktop showing one of the practice
// game's screenshots (tests/fixtures/*.png), with a GameScreen looking at it,
// for the benchmarks of whole reads and of engine decisions.
//
// Ownership: owns its desktop and screen; the recognition state is process-
// wide, so only one FixtureDesktop may exist at a time.
// Thread-safety: one thread.
// Failure behaviour: a missing or unreadable screenshot leaves ok() false.
#pragma once

#include <memory>
#include <string>

#include "game/game_screen.h"
#include "imaging/image.h"
#include "platform/sim/sim_desktop.h"
#include "util/geometry.h"

namespace velmora::bench {

// The browser window: 1000 x 800 with the page drawn below a band of browser
// controls, as a browser window sized for the game is.
inline constexpr Rect kWindowRect{100, 50, 1100, 850};
inline constexpr Point kPageOffset{76, 120};

// tests/fixtures/<name>.png, or the empty picture.
Image FixtureScreenshot(const std::string& name);

// An ordinary web page without the game: white, with blocks of colour and
// rows of dark "text" strokes.
Image PlainWebPage(int width, int height);

class FixtureDesktop {
 public:
  // `page` is drawn at kPageOffset on a 1000 x 800 window filled with the
  // browser's grey.
  explicit FixtureDesktop(const Image& page);
  ~FixtureDesktop();
  FixtureDesktop(const FixtureDesktop&) = delete;
  FixtureDesktop& operator=(const FixtureDesktop&) = delete;

  bool ok() const { return ok_; }
  GameScreen& screen() { return *screen_; }

 private:
  bool ok_ = false;
  SimDesktop desktop_;
  std::unique_ptr<GameScreen> screen_;
};

}  // namespace velmora::bench
