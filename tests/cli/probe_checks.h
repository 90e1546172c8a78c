// What the probe's output must say on every desktop, whichever platform
// showed it the windows: shared by the X11 and the Windows probe tests, which
// differ only in how they put the windows there.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "util/geometry.h"

namespace velmora::testing {

using ProbeJson = nlohmann::ordered_json;

// The entry of `probe`'s window list for `id`; null when it is not listed.
const ProbeJson* ListedWindow(const ProbeJson& probe, WindowId id);

// No window chosen and no game located; `decoy` is listed as not a browser.
void ExpectNothingChosen(const ProbeJson& probe, WindowId decoy);
// The text form of that probe, where standard output ends its lines with
// `line_end`.
void ExpectNothingChosenInText(const std::string& text, const std::string& line_end);

struct ExpectedWindow {
  WindowId id;
  const char* verdict;
  const char* class_name;
};
// Each window listed with its verdict, class and the title `desktop` gives.
void ExpectWindowsListed(const ProbeJson& probe, Desktop& desktop,
                         const std::vector<ExpectedWindow>& expected);
// The list runs front to back: `front` comes before `behind`.
void ExpectListedInFrontOf(const ProbeJson& probe, WindowId front, WindowId behind);
// The window's rectangle as listed.
void ExpectListedRect(const ProbeJson& probe, WindowId id, const Rect& frame);
// The keys of a probe that located the game, in their order.
void ExpectLocatedProbeKeys(const ProbeJson& probe);

}  // namespace velmora::testing
