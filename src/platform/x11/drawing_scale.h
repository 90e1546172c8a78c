// The device scale factor a Chromium-family browser on X11 draws its pages
// at, worked out from what the browser itself reads when it starts: the
// --force-device-scale-factor switch, else the X resource Xft.dpi times the
// environment's GDK_SCALE.
//
// Thread-safety: pure functions, and reads of /proc. Failure behaviour: what
// cannot be read counts as unset; the result is 1 when nothing says
// otherwise.
#pragma once

#include <sys/types.h>

#include <string>

namespace velmora::x11 {

struct DrawingScaleSources {
  // The process's arguments and environment as /proc gives them: each entry
  // ends with a NUL byte.
  std::string command_line;
  std::string environment;
  // Xft.dpi of the display's resources; 0 when unset.
  int xft_dpi = 0;
};

double DrawingScaleFrom(const DrawingScaleSources& sources);

// /proc/<pid>/cmdline and /proc/<pid>/environ; false when the process is
// gone or not ours to read.
bool ReadProcessSources(pid_t pid, DrawingScaleSources* sources);

}  // namespace velmora::x11
