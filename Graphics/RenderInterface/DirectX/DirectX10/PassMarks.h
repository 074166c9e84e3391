// Where each pass of the renderer's frame begins, told to a profiler that times the passes.
#pragma once

namespace D3D10 {

// Called with a pass's name as the frame reaches it (the name lives for the whole run), and
// with null after the frame's last pass.
using PassListener = void (*)(const char* pass);

// Makes `listener` hear every pass mark from now on (null: nobody does, the frame's default).
// Returns the previous listener. Main thread only.
PassListener SetPassListener(PassListener listener);

// Tells the listener, if any, that the pass `pass` begins and the one before ends; null ends
// the frame's last pass.
void MarkPass(const char* pass);

}  // namespace D3D10
