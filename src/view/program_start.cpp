#include "view/program_start.h"

namespace velmora {

std::string DisplayLostMessage(const std::string& display) {
  return "velmora: lost the connection to the X display \"" + display + "\"; ending.";
}

}  // namespace velmora
