// The process-wide layouts: creation against an effect pass's program, replacement, release.
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"

// Each slot starts null and holds one layout reference. Replace releases that reference when
// InitLayouts, CreateSceneLayouts or DestroyAll stores over it.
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
  // Releasing before overwriting keeps a second InitLayouts or CreateSceneLayouts call from
  // leaking the previous layout. A null slot, never made or failed, is passed over.
  if (slot != nullptr) slot->Release();
  slot = layout;
}

}  // namespace

gpu::InputLayout* InputLayouts::Create(gpu::Device* device, const gpu::InputElementDesc* elements, uint32_t count,
                                       const gpu::Program* program) {
  // The program is null when its effect is not registered or its technique is invalid. Replace
  // then stores this null, freeing the old layout, so the slot goes empty rather than stale.
  if (device == nullptr || program == nullptr) return nullptr;
  return device->CreateInputLayout(elements, count, *program);
}

void InputLayouts::DestroyAll() {
  // Storing null releases every slot and leaves it null, so a repeated DestroyAll or a later
  // InitLayouts has nothing left to release twice.
  for (gpu::InputLayout** slot :
       {&Pos, &PosTex, &PosNormalTex, &PosColor, &PosNormalTexTan, &Skinned, &Instanced, &Particle})
    Replace(*slot, nullptr);
}

namespace {

// Pass 0 of an effect's first technique: the signature its layout is made against.
const gpu::Program* Signature(const D3D10::Effect* effect, const D3D10::EffectTechnique& technique) {
  if (effect == nullptr || !technique.IsValid()) return nullptr;
  // Only pass 0's input signature is used, so the layout is made to fit that pass alone.
  return technique.GetPassByIndex(0).GetDesc().inputSignature;
}

}  // namespace

void InputLayouts::InitLayouts(gpu::Device* device) {
  using R = D3D10::EffectRegistry;
  // Each count must equal its table's declared size in the header (kPos[1] here). The ternary
  // checks the effect pointer before its technique member is read.
  Replace(Pos, Create(device, kPos, 1, R::SkyFX ? Signature(R::SkyFX, R::SkyFX->SkyTech) : nullptr));
  Replace(PosTex, Create(device, kPosTex, 2, R::SpriteFX ? Signature(R::SpriteFX, R::SpriteFX->TextHUDTech) : nullptr));
  Replace(PosNormalTex, Create(device, kPosNormalTex, 3,
                               R::DrawQuadFX ? Signature(R::DrawQuadFX, R::DrawQuadFX->DrawImageTech) : nullptr));
  Replace(Particle, Create(device, kParticle, 7,
                           R::ExplosionFX ? Signature(R::ExplosionFX, R::ExplosionFX->StreamOutTech) : nullptr));
}

// These layouts depend on the scene effects, so this can run again once they are loaded. Replace
// frees the previous layouts.
void InputLayouts::CreateSceneLayouts(gpu::Device* device) {
  using R = D3D10::EffectRegistry;
  Replace(PosNormalTexTan, Create(device, kPosNormalTexTan, 4,
                                  R::BasicFX ? Signature(R::BasicFX, R::BasicFX->TexSpecNormTech) : nullptr));
  Replace(PosColor, Create(device, kPosColor, 2, R::ColorFX ? Signature(R::ColorFX, R::ColorFX->ColorTech) : nullptr));
  // Skinned takes its signature from NormalMapFX's TexSpecNormTech rather than from a skinning
  // effect.
  Replace(Skinned, Create(device, kSkinned, 14,
                          R::NormalMapFX ? Signature(R::NormalMapFX, R::NormalMapFX->TexSpecNormTech) : nullptr));
  Replace(Instanced,
          Create(device, kInstanced, 8,
                 R::BasicInstancedFX ? Signature(R::BasicInstancedFX, R::BasicInstancedFX->TexSpecNormTech) : nullptr));
}
