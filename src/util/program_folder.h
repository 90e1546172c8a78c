#pragma once

#include <string>

namespace velmora {

// The folder of the running executable, without a trailing separator; empty
// when it cannot be told.
std::string ProgramFolder();

}  // namespace velmora
