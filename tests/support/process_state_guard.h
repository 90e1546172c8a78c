// Every test case starts from the process-wide state the program starts with:
// the settings record, the play flags, the play cycle's counters, the
// reader's and the engine's values, the object lists, the locked game window,
// the snapshot and the colour tolerance. A case that changes them cannot
// hand its changes to the next one, whatever order the cases run in.
//
// The test programs' main (test_main.cpp, or a main of their own that calls
// InstallProcessStateGuard) installs the guard once; it resets before each
// case starts, before the case's fixture is built.
#pragma once

namespace velmora::testing {

// Puts every process-wide value of the libraries below the window back to its
// start value. A running engine worker is waited for first.
void ResetProcessState();

// Adds the listener that calls ResetProcessState before each case. Call after
// ::testing::InitGoogleTest, before RUN_ALL_TESTS; a second call does nothing.
void InstallProcessStateGuard();

}  // namespace velmora::testing
