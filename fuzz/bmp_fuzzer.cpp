// libFuzzer entry point; the target itself is in bmp_target.cpp.
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora::fuzz::RunBmpInput(data, size);
  return 0;
}
