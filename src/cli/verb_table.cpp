#include "cli/verbs.h"

namespace velmora::cli {

// Each verb's own file defines its entry point; the table is the one place
// that lists them.
int RunSettingsVerb(const Args& args);

const std::vector<Verb>& AllVerbs() {
  static const std::vector<Verb> verbs = {
      {"settings", "settings [--file FILE]", RunSettingsVerb},
  };
  return verbs;
}

}  // namespace velmora::cli
