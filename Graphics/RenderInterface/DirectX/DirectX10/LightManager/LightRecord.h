// The light data the lit effects read as raw bytes, and the light manager's record of one light.
#pragma once

#include "Platform/Math/Math.h"

class ShadowMap;

// One element of the effects' "gDirLights" array (64 bytes).
struct DirectionalLight {
  DirectX::XMFLOAT4 Ambient;
  DirectX::XMFLOAT4 Diffuse;
  DirectX::XMFLOAT4 Specular;
  DirectX::XMFLOAT3 Direction;
  float Pad = 0.0f;  // not written
};

// One element of the effects' "gSpotLights" array (112 bytes).
struct SpotLight {
  DirectX::XMFLOAT4 Ambient;
  DirectX::XMFLOAT4 Diffuse;
  DirectX::XMFLOAT4 Specular;
  DirectX::XMFLOAT3 Position;
  float Range = 0.0f;
  DirectX::XMFLOAT3 Direction;
  float Spot = 0.0f;      // spot exponent
  DirectX::XMFLOAT3 Att;  // attenuation factors
  float InnerAngle = 0.0f;
  float OuterAngle = 0.0f;
  float Pad[3] = {0.0f, 0.0f, 0.0f};  // not written
};

static_assert(sizeof(DirectionalLight) == 64, "gDirLights element layout");
static_assert(sizeof(SpotLight) == 112, "gSpotLights element layout");

// Light kinds as "type" gives them.
enum LightKind : int { LIGHT_DIRECTIONAL = 0, LIGHT_SPOT = 2 };

// One light object's record: its data (a DirectionalLight or SpotLight by kind, null for other
// kinds) and its 256 x 256 shadow map (null for other kinds). The light manager owns both.
struct LightRecord {
  void* pLightData = nullptr;
  ShadowMap* pShadowMap = nullptr;
  int iKind = -1;
  // The data was read whole at the last read: a light its object's content cannot give lights
  // nothing and casts no shadow until it can.
  bool bRead = false;

  DirectionalLight* Directional() const {
    return iKind == LIGHT_DIRECTIONAL ? static_cast<DirectionalLight*>(pLightData) : nullptr;
  }
  SpotLight* Spot() const { return iKind == LIGHT_SPOT ? static_cast<SpotLight*>(pLightData) : nullptr; }
};
