// Immutable state objects: rasterizer, blend, depth-stencil and sampler.
#pragma once

#include "Platform/Gpu/DeviceChild.h"
#include "Platform/Gpu/GpuStateDescs.h"

namespace gpu {

// A state object keeps the description it was made from; binding null selects the defaults.
template <class DescT>
class StateObject : public DeviceChild {
 public:
  const DescT& Desc() const { return desc_; }

 protected:
  StateObject(Device& device, const DescT& desc) : DeviceChild(device), desc_(desc) {}
  DescT desc_;
};

class RasterizerState : public StateObject<RasterizerDesc> {
 protected:
  using StateObject::StateObject;
};

class BlendState : public StateObject<BlendDesc> {
 protected:
  using StateObject::StateObject;
};

class DepthStencilState : public StateObject<DepthStencilDesc> {
 protected:
  using StateObject::StateObject;
};

class SamplerState : public StateObject<SamplerDesc> {
 protected:
  using StateObject::StateObject;
};

}  // namespace gpu
