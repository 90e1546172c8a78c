// The fuzz targets' assertion: prints the broken condition and aborts.
#pragma once

#include <cstdio>
#include <cstdlib>

#define VELMORA_FUZZ_CHECK(condition)                                                    \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)
