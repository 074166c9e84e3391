// The Direct3D 10 renderer's state catalogue: every selection reaches the device.
#pragma once

#include "Graphics/RenderInterface/DirectX/RenderStateSetBase.h"

class RenderStateSet final : public RenderStateSetBase {
 public:
  // Empty lists of 4, 4 and 5 entries, nothing selected.
  RenderStateSet() : RenderStateSetBase(false) {}
};
