// What the GPU driver reported as errors: a count for tests and start-up checks.
#pragma once

namespace gpu {

// Errors (and undefined-behaviour reports) the driver delivered through its debug output since
// the process started, over every device. Each was printed as a "GPU: GL error" line. Stays 0
// on a driver without debug output and on the recording back end.
unsigned GetGpuErrorCount();

// Makes devices created from now on report an error inside the call that caused it, so the
// printed line and the count follow the faulty call at once (tests). Slower on real drivers.
void SetSynchronousGpuErrors(bool synchronous);

}  // namespace gpu
