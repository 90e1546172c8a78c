// The desktop of the machine the program runs on.
//
// Ownership: the caller owns the returned desktop.
// Failure behaviour: returns nullptr and a text for the user in `error` when
// no window system can be reached; never throws.
#pragma once

#include <memory>
#include <string>

#include "platform/desktop.h"

namespace velmora {

// Connects to the X server named by DISPLAY.
std::unique_ptr<Desktop> CreateDesktop(std::string* error);

}  // namespace velmora
