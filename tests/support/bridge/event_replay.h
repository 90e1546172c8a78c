// Replays the clicks and keys the fake browser received into the real
// browser's page, at the same page point, through the desktop's synthetic
// input.
//
// Ownership: borrows the desktop, which must outlive the replayer.
// Thread-safety: not thread-safe; one thread, as the desktop.
// Failure behaviour: every replay says what became of the event; a press the
// window system refused is not counted as held.
#pragma once

#include <set>
#include <utility>

#include "bridge/browser_event.h"
#include "platform/desktop.h"
#include "util/geometry.h"

namespace velmora::bridge {

enum class ReplayOutcome {
  kReplayed,
  kOutsidePage,  // a press beyond the real page: nothing is sent
  kNotHeld,      // a release of a button or key that was never pressed here
  kRefused,      // the window system did not take the input
};

const char* ToString(ReplayOutcome outcome);

class EventReplayer {
 public:
  explicit EventReplayer(Desktop& desktop) : desktop_(desktop) {}
  ~EventReplayer() { ReleaseAll(); }
  EventReplayer(const EventReplayer&) = delete;
  EventReplayer& operator=(const EventReplayer&) = delete;

  // `page` is the real page area on the screen, right and bottom exclusive.
  ReplayOutcome Replay(const BrowserEvent& event, const Rect& page);

  // Lets go of every button and key pressed here and not yet released, so
  // that the bridge never leaves the real browser with a button held.
  void ReleaseAll();

 private:
  Desktop& desktop_;
  std::set<MouseButton> held_buttons_;
  std::set<KeyCode> held_keys_;
};

}  // namespace velmora::bridge
