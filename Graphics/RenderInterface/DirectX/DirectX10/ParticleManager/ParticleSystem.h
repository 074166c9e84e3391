// One GPU particle emitter: its particles live in two stream-out buffers that swap every frame.
#pragma once

#include <cstdint>

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/ParticleEffect.h"
#include "Platform/Gpu/Device.h"
#include "Platform/Math/Math.h"

// The vertex the particle buffers hold (the Particle input layout). TYPE 0 is the emitter.
struct Particle {
  DirectX::XMFLOAT3 InitialPos;
  DirectX::XMFLOAT3 CurrentPos;
  DirectX::XMFLOAT3 InitialVel;
  DirectX::XMFLOAT2 Size;
  float Age;
  float RotAngle;
  uint32_t Type;
};
static_assert(sizeof(Particle) == 56, "the particle layout has a 56-byte stride");

// Emission, ageing and culling happen in the effect's "StreamOutTech"; "DrawTech" draws what
// survived. The CPU does the same small amount of work per frame whatever the particle count.
class ParticleSystem {
 public:
  ParticleSystem();
  ~ParticleSystem();
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;

  // Keeps the effect slot (the registry's pointer to this type's effect, read at every draw so a
  // rebuilt or not yet compiled effect is never held), the two views (not owned) and the
  // capacity, and creates the emitter buffer and the two stream-out buffers. Call once.
  void Init(gpu::Device* device, D3D10::ParticleEffect* const* effectSlot, gpu::ShaderResourceView* texArray,
            gpu::ShaderResourceView* randomTex, uint32_t maxParticles);

  // Advances the emitter clock by `dt` seconds; the game time is not used.
  void Update(float dt, float gameTime);

  // Streams last frame's particles through "StreamOutTech" into the other buffer, swaps the
  // two and draws the result with "DrawTech". Does nothing before Init, or while the slot
  // holds no compiled effect (the first run then waits for one).
  void Draw(gpu::Device* device, const DirectX::XMMATRIX* viewProj);

  void SetEyePos(const DirectX::XMFLOAT3& eyePosW);
  void SetEmitPos(const DirectX::XMFLOAT3& emitPosW);
  void SetEmitDir(const DirectX::XMFLOAT3& emitDirW);

  // State, for the manager and tests.
  uint32_t MaxParticles() const { return uMaxParticles_; }
  bool FirstRun() const { return bFirstRun_; }
  float TimeStep() const { return fTimeStep_; }
  float Age() const { return fAge_; }
  const DirectX::XMFLOAT4& EyePos() const { return vEyePosW_; }
  const DirectX::XMFLOAT4& EmitPos() const { return vEmitPosW_; }
  const DirectX::XMFLOAT4& EmitDir() const { return vEmitDirW_; }
  // The effect the next draw would use (null when none is compiled).
  D3D10::ParticleEffect* CurrentEffect() const;
  gpu::Buffer* InitVB() const { return pInitVB_; }
  gpu::Buffer* DrawVB() const { return pDrawVB_; }
  gpu::Buffer* StreamOutVB() const { return pStreamOutVB_; }
  gpu::ShaderResourceView* TexArray() const { return pTexArray_; }

 private:
  void SetVariables(D3D10::ParticleEffect& fx, const DirectX::XMMATRIX& viewProj) const;
  void StreamOut(gpu::Device* device, D3D10::ParticleEffect& fx);
  void DrawParticles(gpu::Device* device, D3D10::ParticleEffect& fx);

  uint32_t uMaxParticles_ = 0;
  bool bFirstRun_ = true;
  float fTimeStep_ = 0.0f;
  float fAge_ = 0.0f;
  DirectX::XMFLOAT4 vEyePosW_;
  DirectX::XMFLOAT4 vEmitPosW_;
  DirectX::XMFLOAT4 vEmitDirW_;
  D3D10::ParticleEffect* const* ppEffect_ = nullptr;
  gpu::Buffer* pInitVB_ = nullptr;
  gpu::Buffer* pDrawVB_ = nullptr;
  gpu::Buffer* pStreamOutVB_ = nullptr;
  gpu::ShaderResourceView* pTexArray_ = nullptr;
  gpu::ShaderResourceView* pRandomTex_ = nullptr;
};
