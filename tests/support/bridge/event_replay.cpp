#include "bridge/event_replay.h"

namespace velmora::bridge {

const char* ToString(ReplayOutcome outcome) {
  switch (outcome) {
    case ReplayOutcome::kReplayed:
      return "replayed";
    case ReplayOutcome::kOutsidePage:
      return "outside the page";
    case ReplayOutcome::kNotHeld:
      return "not held";
    case ReplayOutcome::kRefused:
      return "refused";
  }
  return "?";
}

ReplayOutcome EventReplayer::Replay(const BrowserEvent& event, const Rect& page) {
  if (event.kind == BrowserEvent::Kind::kKey) {
    if (!event.down && !held_keys_.contains(event.key)) return ReplayOutcome::kNotHeld;
    if (!event.down) held_keys_.erase(event.key);
    if (!desktop_.SendKey(event.key, event.down)) return ReplayOutcome::kRefused;
    if (event.down) held_keys_.insert(event.key);
    return ReplayOutcome::kReplayed;
  }

  if (!event.down) {
    if (!held_buttons_.contains(event.button)) return ReplayOutcome::kNotHeld;
    held_buttons_.erase(event.button);
    // The release is made where the press was, without moving: Wine may
    // report a release at an earlier cursor place (its X driver learns of
    // pointer warps late), and the assistant never drags.
    return desktop_.SendMouseButton(event.button, false) ? ReplayOutcome::kReplayed
                                                         : ReplayOutcome::kRefused;
  }
  const Point p = event.page_point;
  if (p.x < 0 || p.y < 0 || p.x >= page.Width() || p.y >= page.Height()) {
    return ReplayOutcome::kOutsidePage;
  }
  if (!desktop_.SendMouseMove(Point{page.left + p.x, page.top + p.y})) {
    return ReplayOutcome::kRefused;
  }
  if (!desktop_.SendMouseButton(event.button, true)) return ReplayOutcome::kRefused;
  held_buttons_.insert(event.button);
  return ReplayOutcome::kReplayed;
}

void EventReplayer::ReleaseAll() {
  for (MouseButton button : held_buttons_) desktop_.SendMouseButton(button, false);
  for (KeyCode key : held_keys_) desktop_.SendKey(key, false);
  held_buttons_.clear();
  held_keys_.clear();
}

}  // namespace velmora::bridge
