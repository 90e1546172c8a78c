// velmora-cli: the assistant's companion for users and tests. The assistant
// itself takes no command line; this tool runs the same libraries on files.
#include <cstdio>
#include <cstring>

#include "cli/verbs.h"
#include "util/portable/utf8_main.h"

namespace {

void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: velmora-cli VERB [ARGS...]\n\nverbs:\n");
  for (const auto& verb : velmora::cli::AllVerbs()) {
    std::fprintf(out, "  %s\n", verb.usage);
  }
  std::fprintf(out, "\n  --version    the program's version\n");
}

}  // namespace

// The arguments arrive as UTF-8 on every platform, file names included.
int velmora::Utf8Main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    PrintUsage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("velmora-cli %s\n", VELMORA_VERSION);
    return 0;
  }
  for (const auto& verb : velmora::cli::AllVerbs()) {
    if (std::strcmp(argv[1], verb.name) == 0) {
      return verb.run(velmora::cli::Args(argv + 2, argv + argc));
    }
  }
  std::fprintf(stderr, "velmora-cli: unknown verb '%s'\n", argv[1]);
  PrintUsage(stderr);
  return 2;
}
