// The main window's caption and the tray icon's tip, the same in every
// window of the assistant.
// Thread-safety: constants; safe from any thread.
#pragma once

#include "view/build_settings.h"

namespace velmora {

inline constexpr const char* kMainWindowCaption = build::kProgramTitle;
inline constexpr const char* kTrayTip = "Velmora";

}  // namespace velmora
