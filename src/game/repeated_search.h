// Finding every occurrence of a picture in one picture: each hit is painted
// over before the next search, so one crop serves all the searches.
// Thread-safety: user-interface thread only (reads g_colorTolerance).
#pragma once

#include <functional>

#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora {

// Loose-searches `templ` in `area` at `percent`; after each hit at (x, y)
// blanks (x - half, y - half, x + half, y + half) of `area` and calls
// `on_hit` with the hit in `area`'s coordinates. Ends at the first miss, or
// when a hit comes back at a place already blanked (a template that matches
// the blanking itself), so it always ends.
void FindEachOccurrence(Image area, const Image& templ, int percent, int half,
                        const std::function<void(Point)>& on_hit);

}  // namespace velmora
