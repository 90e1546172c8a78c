// libFuzzer entry point; the target itself is in decide_target.cpp.
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora::fuzz::RunDecideInput(data, size);
  return 0;
}
