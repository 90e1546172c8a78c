#include "cli/verbs.h"

namespace velmora::cli {

// Each verb's own file defines its entry point; the table is the one place
// that lists them.
int RunDecideVerb(const Args& args);
int RunSettingsVerb(const Args& args);
int RunInspectVerb(const Args& args);
int RunCutVerb(const Args& args);
int RunPathsVerb(const Args& args);
int RunProbeVerb(const Args& args);

const std::vector<Verb>& AllVerbs() {
  static const std::vector<Verb> verbs = {
      {"decide", "decide FILE.json|-", RunDecideVerb},
      {"settings", "settings [--file FILE]", RunSettingsVerb},
      {"inspect", "inspect IMAGE [--settings FILE] [--json] [--annotate OUT.png]", RunInspectVerb},
      {"cut", "cut IMAGE --id N --at X,Y [--out DIR]", RunCutVerb},
      {"paths", "paths", RunPathsVerb},
      {"probe", "probe [--json] [--save DIR]", RunProbeVerb},
  };
  return verbs;
}

}  // namespace velmora::cli
