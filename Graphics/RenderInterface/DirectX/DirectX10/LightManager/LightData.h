// Reading lights from their "Light" components, and the view, projection and shadow transform of each kind.
#pragma once

#include "Core/Database.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightRecord.h"
#include "Platform/Math/Math.h"

// Colours and direction of a directional light from the "Light" of `object`. False, with `out`
// untouched and the object's refusal printed once, when it lacks what content::kLightReader reads
// of it, or its "type" is no longer the directional kind.
bool ReadDirectionalLight(Database& object, DirectionalLight& out);
// Every spot key, and the position: the object's "Transform" plus the light's offsets. False as
// above, for the spot kind.
bool ReadSpotLight(Database& object, SpotLight& out);

// A light's matrices as its shadow map holds them.
struct ShadowMatrices {
  DirectX::XMMATRIX view;
  DirectX::XMMATRIX projection;
  DirectX::XMMATRIX shadowTransform;  // view x projection x the texture-space matrix
};

// A directional light seen from 150 units back along `direction`, through a 300 x 300 box from
// depth 1 to 500. A direction parallel to y takes (0, 0, 1) as its up reference.
ShadowMatrices DirectionalShadowMatrices(const DirectX::XMFLOAT3& direction);
// A spot light seen from `position` along `direction` with a 90-degree square frustum from 1 to 150.
ShadowMatrices SpotShadowMatrices(const DirectX::XMFLOAT3& position, const DirectX::XMFLOAT3& direction);
