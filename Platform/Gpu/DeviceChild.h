// Base of every object a device creates: keeps its device alive while the object lives.
#pragma once

#include "Platform/Gpu/GpuObject.h"

namespace gpu {

class Device;

// An object made by a device. Objects may outlive the caller's reference to the device
// (the device is destroyed after its last object), so every object can be released
// in any order and its device-side storage is freed while the device still exists.
class DeviceChild : public GpuObject {
 public:
  // The device that made the object (no reference added).
  Device& GetDevice() const { return *device_; }

 protected:
  explicit DeviceChild(Device& device);
  ~DeviceChild() override;

 private:
  Device* device_;
};

}  // namespace gpu
