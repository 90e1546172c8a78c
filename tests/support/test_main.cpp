// The main of the test programs: GoogleTest with the process-state guard.
#include <gtest/gtest.h>

#include "support/process_state_guard.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  velmora::testing::InstallProcessStateGuard();
  return RUN_ALL_TESTS();
}
