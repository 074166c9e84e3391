// The swap chain: the back buffer the frame is composed into and its presentation in the window.
#pragma once

#include <cstdint>

#include "Platform/Gpu/DeviceChild.h"
#include "Platform/Gpu/GpuFormat.h"

namespace gpu {

class Texture2D;

struct SwapChainDesc {
  uint32_t width = 0;  // back buffer size; 0 takes the window's drawable size
  uint32_t height = 0;
  uint32_t refreshNumerator = 60;
  uint32_t refreshDenominator = 1;
  Format format = Format::R8G8B8A8_Unorm;
  uint32_t sampleCount = 1;
  uint32_t sampleQuality = 0;
  uint32_t bufferCount = 1;
  bool windowed = true;
};

// Result of Present.
enum class PresentStatus : uint32_t {
  Ok,
  Occluded,  // the window is minimised: nothing was shown
  Failed,    // the window or the device is gone
};

// Presents into the window of the device that made it.
class SwapChain : public DeviceChild {
 public:
  const SwapChainDesc& Desc() const { return desc_; }

  // The back buffer (index 0 only) with one reference added for the caller; null otherwise.
  virtual Texture2D* GetBuffer(uint32_t index) = 0;

  // Remakes the back buffer at a new size and format (Unknown keeps the format).
  // Views of the old back buffer keep the old texture alive but no longer reach the window.
  // Returns false, changing nothing, for a zero size.
  virtual bool ResizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, Format format) = 0;

  // Enters (desktop full screen) or leaves full-screen mode. Returns false when the window refuses.
  virtual bool SetFullscreenState(bool fullscreen) = 0;
  virtual bool GetFullscreenState() const = 0;

  // Shows the back buffer in the window, fitted to its drawable size. `syncInterval` 0 does
  // not wait for the display.
  virtual PresentStatus Present(uint32_t syncInterval) = 0;

 protected:
  SwapChain(Device& device, const SwapChainDesc& desc) : DeviceChild(device), desc_(desc) {}
  SwapChainDesc desc_;
};

}  // namespace gpu
