// The process's DPI awareness, asked for at run time as well as in the
// manifest: Wine 8 stops at the manifest's first per-monitor setting it does
// not know (PerMonitorV2) and leaves the process unaware, so that window
// sizes, captures and clicks would all be scaled.
//
// Thread-safety: call once, from the main thread, before any window opens.
// Failure behaviour: returns false when the process stays DPI-unaware.
#pragma once

namespace velmora::win32 {

// Makes the process at least system DPI-aware unless it is already aware
// (through its manifest, which then stays in force); true when it is aware.
bool DeclareDpiAware();

}  // namespace velmora::win32
