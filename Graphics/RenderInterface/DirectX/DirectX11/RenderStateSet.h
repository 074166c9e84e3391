// The Direct3D 11 flavour of the state catalogue: a selection of the current index is skipped.
#pragma once

#include "Graphics/RenderInterface/DirectX/RenderStateSetBase.h"

namespace D3D11 {

class RenderStateSet final : public RenderStateSetBase {
 public:
  // Empty lists of 4, 4 and 5 entries, nothing selected.
  RenderStateSet() : RenderStateSetBase(true) {}
};

}  // namespace D3D11
