#include "platform/x11/xft_dpi.h"

#include <gtest/gtest.h>

namespace velmora::x11 {
namespace {

struct DpiCase {
  const char* resources;
  int dpi;
};

constexpr DpiCase kDpiCases[] = {
    {"", 0},
    {"Xft.dpi:\t96\n", 96},
    {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
    {"Xft.dpi: 120.6\n", 121},
    {"Xcursor.size:\t24\n", 0},
    {"MyXft.dpi:\t200\nXft.dpi:\t192\n", 192},  // only a whole entry name counts
    {"Xft.dpi:\tlarge\n", 0},
    {"Xft.dpi:\t0\n", 0},
    {"Xft.dpi:\t-96\n", 0},
};

TEST(XftDpiTest, ReadsTheWholeEntryOrNothing) {
  for (const DpiCase& c : kDpiCases) {
    EXPECT_EQ(XftDpi(c.resources), c.dpi) << c.resources;
  }
}

}  // namespace
}  // namespace velmora::x11
