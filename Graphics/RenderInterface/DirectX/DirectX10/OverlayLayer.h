// A layer drawn over the finished frame; the renderer calls it at its fixed points and it draws nothing yet.
#pragma once

namespace gpu {
class Device;
}

class OverlayLayer {
 public:
  // Called at the end of the renderer's Init.
  void Init(gpu::Device*) {}
  // Called with the client size after Init and at the end of every resize.
  void OnResize(unsigned, unsigned) {}
  // Called after the final composition, before presenting.
  void Draw() {}
};
