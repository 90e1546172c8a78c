// The verbs of velmora-cli, one file each. A verb gets the arguments after its
// name and returns the process exit code.
#pragma once

#include <string>
#include <vector>

namespace velmora::cli {

using Args = std::vector<std::string>;

struct Verb {
  const char* name;
  const char* usage;
  int (*run)(const Args& args);
};

// The verbs this build offers, in the order `velmora-cli --help` lists them.
const std::vector<Verb>& AllVerbs();

}  // namespace velmora::cli
