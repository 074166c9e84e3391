// The processor's flush-to-zero mode for float arithmetic on the calling thread.
#pragma once

namespace Dynamics {

// Sets the SSE flush-to-zero bit (MXCSR 0x8000) of the calling thread; it stays set. Does
// nothing on processors without SSE control.
void SetFlushToZero();

// True when the calling thread computes with flush-to-zero set.
bool FlushToZeroIsSet();

}  // namespace Dynamics
