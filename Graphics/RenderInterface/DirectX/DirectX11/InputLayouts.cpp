// Creation and release of the second renderer's input layout.
#include "Graphics/RenderInterface/DirectX/DirectX11/InputLayouts.h"

#include "Graphics/RenderInterface/DirectX/DirectX11/FX/EffectRegistry.h"

namespace D3D11 {

gpu::InputLayout* InputLayouts::PosNormalTex = nullptr;

// Each 3-float element takes 12 bytes, so the offsets are 0, 12 and 24, and the stride of 32
// matches PosNormalTexVertex.
const gpu::InputElementDesc InputLayouts::kPosNormalTex[3] = {
    {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0, gpu::InputClassification::PerVertex, 0},
    {"NORMAL", 0, gpu::Format::R32G32B32_Float, 0, 12, gpu::InputClassification::PerVertex, 0},
    {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 24, gpu::InputClassification::PerVertex, 0},
};

void InputLayouts::Create(gpu::Device* device) {
  // Any earlier layout is released first, so calling Create again does not leak it.
  Destroy();
  if (device == nullptr || EffectRegistry::BasicFX == nullptr) return;
  // The layout is checked against the vertex input of Light1's first pass.
  const gpu::EffectPassDesc pass = EffectRegistry::BasicFX->Light1Tech.GetPassByIndex(0).GetDesc();
  // Without an input signature no layout is made, and PosNormalTex stays null.
  if (pass.inputSignature == nullptr) return;
  PosNormalTex = device->CreateInputLayout(kPosNormalTex, 3, *pass.inputSignature);
}

void InputLayouts::Destroy() {
  if (PosNormalTex != nullptr) PosNormalTex->Release();
  PosNormalTex = nullptr;
}

}  // namespace D3D11
