// The surface colours a mesh or model hands to an effect's "gMaterial" as 64 raw bytes.
#pragma once

#include "Platform/Math/Math.h"

// Four RGBA colours in the order the lit effects' material record lays them out.
struct Material {
  // Pink-on-blue defaults, so an object whose colours were never set stands out.
  Material()
      : Ambient(0.0f, 0.41f, 0.71f, 1.0f),
        Diffuse(1.0f, 0.41f, 0.71f, 1.0f),
        Specular(1.0f, 0.41f, 0.71f, 1.0f),
        Reserved(0.0f, 0.0f, 0.0f, 1.0f) {}

  DirectX::XMFLOAT4 Ambient;
  DirectX::XMFLOAT4 Diffuse;
  DirectX::XMFLOAT4 Specular;  // w is the specular power
  DirectX::XMFLOAT4 Reserved;  // nothing sets it from data
};

static_assert(sizeof(Material) == 64, "the effects read the material as 64 raw bytes");
