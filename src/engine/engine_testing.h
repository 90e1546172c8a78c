// Test hooks of the move engine. Not for use by the assistant itself.
// Thread-safety: user-interface thread only.
#pragma once

namespace velmora {

// While set, every worker launch fails as a refused thread start would.
// ResetEngineState clears it.
void FailWorkerStartsForTesting(bool fail);

}  // namespace velmora
