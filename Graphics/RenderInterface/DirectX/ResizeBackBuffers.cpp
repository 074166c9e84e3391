// The size-dependent views shared by the GPU-device renderers: back-buffer view, depth buffer, viewport.
#include "Graphics/RenderInterface/DirectX/iDirectX.h"
#include "Platform/Gpu/Device.h"

namespace {

template <class T>
void Release(T*& object) {
  // Nulling after the release means a creation that fails later leaves null here rather than a
  // released object.
  if (object != nullptr) object->Release();
  object = nullptr;
}

}  // namespace

void iDirectX::ResizeBackBuffers(gpu::Device* device, gpu::RenderTargetView*& renderTarget,
                                 gpu::Texture2D*& depthBuffer, gpu::DepthStencilView*& depthView,
                                 gpu::Viewport& viewport) {
  // The old views hold the old buffers: they go before the swap chain may resize them.
  Release(renderTarget);
  Release(depthView);
  Release(depthBuffer);
  // One buffer at the new client size, in R8G8B8A8_Unorm, the format whose 4-sample quality levels
  // u4xMsaaQuality_ holds.
  pSwapChain_->ResizeBuffers(1, uClientWidth_, uClientHeight_, gpu::Format::R8G8B8A8_Unorm);
  if (gpu::Texture2D* backBuffer = pSwapChain_->GetBuffer(0)) {
    renderTarget = device->CreateRenderTargetView(backBuffer, nullptr);
    // The reference from GetBuffer is given back once the view is made. If GetBuffer returns null,
    // renderTarget stays null from the release above.
    backBuffer->Release();
  }
  gpu::Texture2DDesc depth;
  depth.width = uClientWidth_;
  depth.height = uClientHeight_;
  depth.mipLevels = 1;
  depth.arraySize = 1;
  depth.format = gpu::Format::D24_Unorm_S8_Uint;
  // Same count and quality as the swap chain, because the depth view is bound together with its
  // target.
  depth.sampleCount = SampleCount();
  depth.sampleQuality = SampleQuality();
  depth.usage = gpu::Usage::Default;
  depth.bindFlags = gpu::BindDepthStencil;
  depthBuffer = device->CreateTexture2D(depth, nullptr);
  if (depthBuffer != nullptr) depthView = device->CreateDepthStencilView(depthBuffer, nullptr);
  gpu::RenderTargetView* targets[1] = {renderTarget};
  device->SetRenderTargets(1, targets, depthView);
  // Covers the whole client area with depth range 0 to 1; a 1280 x 720 client gives width 1280 and
  // height 720.
  viewport =
      gpu::Viewport{0.0f, 0.0f, static_cast<float>(uClientWidth_), static_cast<float>(uClientHeight_), 0.0f, 1.0f};
  device->SetViewports(1, &viewport);
}
