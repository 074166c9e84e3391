// Platform-internal: the driver's debug output routed to our printed lines and error count.
#pragma once

namespace gpu {

// Installs the debug-message callback on the current context when it offers one (OpenGL 4.3
// or KHR_debug). Returns false, installing nothing, when it does not.
bool InstallGlDebugOutput();

}  // namespace gpu
