// What every GPU-device renderer adds to the renderer base: the swap chain and the 4x MSAA quality.
#pragma once

#include "Graphics/RenderInterface/RenderInterface.h"

namespace gpu {
class DepthStencilView;
class Device;
class RenderTargetView;
class SwapChain;
class Texture2D;
struct Viewport;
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
  // Rebuilds what depends on the client size: releases the old back-buffer view, depth buffer
  // and depth view, resizes the swap chain's one buffer, makes a view of it and a depth-stencil
  // buffer (D24S8, sampled like the swap chain) with its view, binds both on `device` and sets
  // `viewport` to the whole client area. A view that cannot be made stays null. Needs the swap
  // chain; the caller handles a zero client size.
  void ResizeBackBuffers(gpu::Device* device, gpu::RenderTargetView*& renderTarget, gpu::Texture2D*& depthBuffer,
                         gpu::DepthStencilView*& depthView, gpu::Viewport& viewport);

  // The sample count and quality the swap chain and its depth buffer share (they cannot be bound
  // together otherwise). A device without 4x support reports 0 levels: stay single-sampled rather
  // than ask for quality -1.
  unsigned SampleCount() const { return UsesMsaa() ? 4u : 1u; }
  unsigned SampleQuality() const { return UsesMsaa() ? u4xMsaaQuality_ - 1 : 0u; }

  gpu::SwapChain* pSwapChain_ = nullptr;  // one reference owned
  unsigned u4xMsaaQuality_ = 0;           // quality levels of 4-sample R8G8B8A8_UNORM

 private:
  bool UsesMsaa() const { return bEnable4xMsaa_ && u4xMsaaQuality_ > 0; }
};
