// The particle emitter's buffers, its clock and the stream-out-then-draw sequence of each frame.
#include "Graphics/RenderInterface/DirectX/DirectX10/ParticleManager/ParticleSystem.h"

#include <utility>

#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SafeRelease.h"

using namespace DirectX;

namespace {

// 56 bytes per particle. This stride is used for every vertex binding and for sizing the
// stream-out buffers.
constexpr uint32_t kStride = sizeof(Particle);

// Default-usage buffer. With null data no initial contents are passed, so the buffer's contents
// are undefined until something writes them.
gpu::Buffer* MakeBuffer(gpu::Device* device, uint32_t bytes, uint32_t bindFlags, const void* data) {
  gpu::BufferDesc desc;
  desc.byteWidth = bytes;
  desc.usage = gpu::Usage::Default;
  desc.bindFlags = bindFlags;
  gpu::SubresourceData initial{data, 0, 0};
  return device->CreateBuffer(desc, data != nullptr ? &initial : nullptr);
}

void BindVertices(gpu::Device* device, gpu::Buffer* buffer) {
  const uint32_t stride = kStride, offset = 0;
  device->SetVertexBuffers(0, 1, &buffer, &stride, &offset);
}

}  // namespace

// The eye and emit positions are points (w = 1) at the origin. The emit direction is a vector (w =
// 0) pointing up.
ParticleSystem::ParticleSystem()
    : vEyePosW_(0.0f, 0.0f, 0.0f, 1.0f), vEmitPosW_(0.0f, 0.0f, 0.0f, 1.0f), vEmitDirW_(0.0f, 1.0f, 0.0f, 0.0f) {}

ParticleSystem::~ParticleSystem() {
  D3D10::SafeRelease(pInitVB_);
  D3D10::SafeRelease(pDrawVB_);
  D3D10::SafeRelease(pStreamOutVB_);
}

void ParticleSystem::Init(gpu::Device* device, D3D10::ParticleEffect* const* effectSlot,
                          gpu::ShaderResourceView* texArray, gpu::ShaderResourceView* randomTex,
                          uint32_t maxParticles) {
  ppEffect_ = effectSlot;
  pTexArray_ = texArray;
  pRandomTex_ = randomTex;
  uMaxParticles_ = maxParticles;
  // Without a device no buffers are created, and Draw then returns at its buffer check.
  if (device == nullptr) return;
  // The one emitter particle: all zero, so age 0 and type 0.
  const Particle emitter{};
  pInitVB_ = MakeBuffer(device, kStride, gpu::BindVertexBuffer, &emitter);
  // Both buffers take the full capacity because they trade roles every frame: 1000 particles give
  // 56000 bytes each, and Blink's 200 give 11200.
  const uint32_t bytes = uMaxParticles_ * kStride;
  pDrawVB_ = MakeBuffer(device, bytes, gpu::BindVertexBuffer | gpu::BindStreamOutput, nullptr);
  pStreamOutVB_ = MakeBuffer(device, bytes, gpu::BindVertexBuffer | gpu::BindStreamOutput, nullptr);
}

// The time step is the latest dt, and the age sums all of them: three frames of 0.016 s give an
// age of 0.048 s.
void ParticleSystem::Update(float dt, float) {
  fTimeStep_ = dt;
  fAge_ += dt;
}

void ParticleSystem::SetEyePos(const XMFLOAT3& eyePosW) { vEyePosW_ = XMFLOAT4(eyePosW.x, eyePosW.y, eyePosW.z, 1.0f); }

void ParticleSystem::SetEmitPos(const XMFLOAT3& emitPosW) {
  vEmitPosW_ = XMFLOAT4(emitPosW.x, emitPosW.y, emitPosW.z, 1.0f);
}

void ParticleSystem::SetEmitDir(const XMFLOAT3& emitDirW) {
  vEmitDirW_ = XMFLOAT4(emitDirW.x, emitDirW.y, emitDirW.z, 0.0f);
}

D3D10::ParticleEffect* ParticleSystem::CurrentEffect() const {
  // The slot is dereferenced on every call, so a rebuilt effect is picked up at the next draw.
  D3D10::ParticleEffect* fx = ppEffect_ != nullptr ? *ppEffect_ : nullptr;
  return fx != nullptr && fx->GetEffect() != nullptr ? fx : nullptr;
}

void ParticleSystem::Draw(gpu::Device* device, const XMMATRIX* viewProj) {
  if (device == nullptr || viewProj == nullptr) return;
  if (pInitVB_ == nullptr || pDrawVB_ == nullptr || pStreamOutVB_ == nullptr) return;
  D3D10::ParticleEffect* fx = CurrentEffect();
  if (fx == nullptr) return;
  // The swap after stream-out makes the freshly written buffer the one drawn now, and the input to
  // next frame's stream-out.
  SetVariables(*fx, *viewProj);
  StreamOut(device, *fx);
  std::swap(pDrawVB_, pStreamOutVB_);
  DrawParticles(device, *fx);
}

void ParticleSystem::SetVariables(D3D10::ParticleEffect& fx, const XMMATRIX& viewProj) const {
  fx.ViewProj.SetMatrix(&viewProj.r[0].f[0]);
  fx.GameTime.SetFloat(fAge_);
  fx.TimeStep.SetFloat(fTimeStep_);
  fx.EyePosW.SetFloatVector(&vEyePosW_.x);
  fx.EmitPosW.SetFloatVector(&vEmitPosW_.x);
  fx.EmitDirW.SetFloatVector(&vEmitDirW_.x);
  fx.TexArray.SetResource(pTexArray_);
  fx.RandomTex.SetResource(pRandomTex_);
}

void ParticleSystem::StreamOut(gpu::Device* device, D3D10::ParticleEffect& fx) {
  device->SetInputLayout(InputLayouts::Particle);
  device->SetPrimitiveTopology(gpu::PrimitiveTopology::PointList);
  // On the first run nothing has been streamed yet, so the single zero emitter vertex is drawn
  // with an explicit count of 1. After that, DrawAuto uses the vertex count the GPU recorded for
  // the draw buffer.
  BindVertices(device, bFirstRun_ ? pInitVB_ : pDrawVB_);
  device->SetStreamOutTarget(pStreamOutVB_, 0);
  const uint32_t passes = fx.StreamOutTech.GetDesc().passes;
  for (uint32_t p = 0; p < passes; ++p) {
    fx.StreamOutTech.GetPassByIndex(p).Apply();
    if (bFirstRun_) {
      device->Draw(1, 0);
      bFirstRun_ = false;
    } else {
      device->DrawAuto();
    }
  }
  // Unbinding the target lets the same buffer be bound as vertex input in DrawParticles; Direct3D
  // refuses that while it is still a stream-out target.
  device->SetStreamOutTarget(nullptr, 0);
}

// The input layout and point topology are left as StreamOut set them. DrawAuto draws as many
// particles as the stream-out pass wrote.
void ParticleSystem::DrawParticles(gpu::Device* device, D3D10::ParticleEffect& fx) {
  BindVertices(device, pDrawVB_);
  const uint32_t passes = fx.DrawTech.GetDesc().passes;
  for (uint32_t p = 0; p < passes; ++p) {
    fx.DrawTech.GetPassByIndex(p).Apply();
    device->DrawAuto();
  }
}
