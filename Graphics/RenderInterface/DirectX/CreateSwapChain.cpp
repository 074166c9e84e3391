// Swap-chain (re)creation shared by the GPU-device renderers.

#include "Core/Print.h"
#include "Graphics/RenderInterface/DirectX/iDirectX.h"
#include "Platform/Gpu/Device.h"

// Releases any existing swap chain, leaving fullscreen first, then builds a new one if a device is
// given; a null device leaves no swap chain. The new one uses the client size, one buffer, a 60/1
// refresh, and the renderer's sample count and quality. It is windowed unless bFullScreen_ is set,
// and enters fullscreen only after creation succeeds. On failure it prints one line and leaves
// pSwapChain_ null.
void iDirectX::CreateSwapChain(gpu::Device* device) {
  if (pSwapChain_ != nullptr) {
    pSwapChain_->SetFullscreenState(false);
    pSwapChain_->Release();
    pSwapChain_ = nullptr;
  }
  if (device == nullptr) return;
  gpu::SwapChainDesc desc;
  desc.width = uClientWidth_;
  desc.height = uClientHeight_;
  desc.refreshNumerator = 60;
  desc.refreshDenominator = 1;
  desc.format = gpu::Format::R8G8B8A8_Unorm;
  desc.sampleCount = SampleCount();
  desc.sampleQuality = SampleQuality();
  desc.bufferCount = 1;
  desc.windowed = !bFullScreen_;
  pSwapChain_ = device->CreateSwapChain(desc);
  if (pSwapChain_ == nullptr) {
    Print(PrintArea::Renderer, "the swap chain could not be created\n");
    return;
  }
  if (bFullScreen_) pSwapChain_->SetFullscreenState(true);
}
