// What every GPU-device renderer adds to the renderer base: the swap chain and the 4x MSAA quality.
#pragma once

#include "Graphics/RenderInterface/RenderInterface.h"

namespace gpu {
class Device;
class SwapChain;
}  // namespace gpu

class iDirectX : public RenderInterface {
 public:
  using RenderInterface::RenderInterface;

  // (Re)creates the swap chain of the client size for `device`: leaves full screen on the old
  // one and releases it first; windowed exactly when the full-screen flag is clear, then
  // switched to full screen when it is set; 4 samples (quality count - 1) with multisampling,
  // else 1 sample of quality 0. The back-buffer views are stale afterwards: OnResize rebuilds
  // them. On failure the swap chain pointer stays null.
  void CreateSwapChain(gpu::Device* device);

  // The swap chain (no reference added); null before Init.
  gpu::SwapChain* GetSwapChain() const { return pSwapChain_; }

 protected:
  gpu::SwapChain* pSwapChain_ = nullptr;  // one reference owned
  unsigned u4xMsaaQuality_ = 0;           // quality levels of 4-sample R8G8B8A8_UNORM
};
