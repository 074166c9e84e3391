// Shape placements for the model builders: scale, then turn, then move (row-vector order).
#pragma once

#include "Platform/Math/Math.h"

namespace modelgen {

// Scaling(scale) x rotation x Translation(at).
inline DirectX::XMMATRIX Place(DirectX::XMFLOAT3 scale, const DirectX::XMMATRIX& rotation, DirectX::XMFLOAT3 at) {
  return DirectX::XMMatrixScaling(scale.x, scale.y, scale.z) * rotation *
         DirectX::XMMatrixTranslation(at.x, at.y, at.z);
}

// Unturned.
inline DirectX::XMMATRIX Place(DirectX::XMFLOAT3 scale, DirectX::XMFLOAT3 at) {
  return Place(scale, DirectX::XMMatrixIdentity(), at);
}

// Moved only.
inline DirectX::XMMATRIX At(float x, float y, float z) { return DirectX::XMMatrixTranslation(x, y, z); }

constexpr float kPi = 3.14159265f;

}  // namespace modelgen
