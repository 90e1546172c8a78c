// libFuzzer entry point; the target itself is in read_screen_target.cpp.
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora::fuzz::RunReadScreenInput(data, size);
  return 0;
}
