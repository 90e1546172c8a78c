#include "check.h"
#include "cli/verbs.h"
#include "engine/engine_state.h"
#include "game/objects.h"
#include "game/play_flags.h"
#include "targets.h"
#include "temp_file.h"

namespace velmora::cli {
// decide_verb.cpp defines it; the verb table is its only other caller.
int RunDecideVerb(const Args& args);
}  // namespace velmora::cli

namespace velmora::fuzz {

void RunDecideInput(const uint8_t* data, size_t size) {
  const std::string& path = WriteScratchFile(data, size);
  ClearObjectLists();
  g_autoPlayActive = false;
  const int code = cli::RunDecideVerb(cli::Args{path});
  // 0 decided, 2 refused; nothing else, and never a crash or a hang.
  VELMORA_FUZZ_CHECK(code == 0 || code == 2);
  ResetEngineState();
  ClearObjectLists();
  g_autoPlayActive = false;
}

}  // namespace velmora::fuzz
