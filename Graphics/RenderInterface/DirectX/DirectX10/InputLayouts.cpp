// The process-wide layouts: creation against an effect pass's program, replacement, release.
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"

gpu::InputLayout* InputLayouts::Pos = nullptr;
gpu::InputLayout* InputLayouts::PosTex = nullptr;
gpu::InputLayout* InputLayouts::PosNormalTex = nullptr;
gpu::InputLayout* InputLayouts::PosColor = nullptr;
gpu::InputLayout* InputLayouts::PosNormalTexTan = nullptr;
gpu::InputLayout* InputLayouts::Skinned = nullptr;
gpu::InputLayout* InputLayouts::Instanced = nullptr;
gpu::InputLayout* InputLayouts::Particle = nullptr;

namespace {

// Stores a new layout in its slot, releasing the one it replaces.
void Replace(gpu::InputLayout*& slot, gpu::InputLayout* layout) {
  if (slot != nullptr) slot->Release();
  slot = layout;
}

}  // namespace

gpu::InputLayout* InputLayouts::Create(gpu::Device* device, const gpu::InputElementDesc* elements, uint32_t count,
                                       const gpu::Program* program) {
  if (device == nullptr || program == nullptr) return nullptr;
  return device->CreateInputLayout(elements, count, *program);
}

void InputLayouts::DestroyAll() {
  for (gpu::InputLayout** slot : {&Pos, &PosTex, &PosNormalTex, &PosColor, &PosNormalTexTan, &Skinned, &Instanced, &Particle})
    Replace(*slot, nullptr);
}
