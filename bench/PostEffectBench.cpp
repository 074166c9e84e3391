// The GPU-layer cost of the glow post effect's passes per frame at the game's render size, on the GL device.
#include <benchmark/benchmark.h>

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_Glow.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/VertexRecords.h"
#include "bench/Support/GlBenchSetup.h"

namespace {

using D3D10::DrawQuadEffect;
using D3D10::EffectRegistry;

// The renderer started on a hidden window at 1280 x 720 in the game's working folder, with a
// full-screen quad bound and a 1 x 1 target whose read-back waits for the GPU's work.
class GlowRig {
 public:
  GlowRig() : rig_(HP_GAME_FOLDER, "PostEffectBench", true) {
    device_ = rig_.Renderer().GetDevice();
    if (!Ok()) return;
    // clang-format off
    const PosNormalTexVertex quad[4] = {{{-1, 1, 0}, {0, 0, 0}, {0, 0}}, {{-1, -1, 0}, {0, 0, 0}, {0, 1}},
                                        {{1, -1, 0}, {0, 0, 0}, {1, 1}},  {{1, 1, 0}, {0, 0, 0}, {1, 0}}};
    // clang-format on
    const uint32_t indices[6] = {0, 1, 3, 1, 2, 3};
    vb_ = MakeBuffer(quad, sizeof(quad), gpu::BindVertexBuffer);
    ib_ = MakeBuffer(indices, sizeof(indices), gpu::BindIndexBuffer);
    probe_.Init(device_, 1, 1, true, gpu::Format::R8G8B8A8_Unorm);
    gpu::Texture2DDesc desc = probe_.GetColorTexture()->Desc();
    desc.mipLevels = 1;
    desc.usage = gpu::Usage::Staging;
    desc.bindFlags = 0;
    desc.cpuAccessFlags = gpu::CpuAccessRead;
    desc.miscFlags = 0;
    staging_ = gpu::GpuRef<gpu::Texture2D>::Adopt(device_->CreateTexture2D(desc, nullptr));
  }
  ~GlowRig() {
    staging_.Reset();
    vb_.Reset();
    ib_.Reset();
  }

  bool Ok() const {
    return device_ != nullptr && EffectRegistry::DrawQuadFX != nullptr && InputLayouts::PosNormalTex != nullptr;
  }

  // As the frame binds it before the post effects.
  void BindQuad() {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EffectRegistry::DrawQuadFX->WorldViewProj.SetMatrix(identity);
    const uint32_t stride = sizeof(PosNormalTexVertex), offset = 0;
    gpu::Buffer* vbs[1] = {vb_.Get()};
    device_->SetInputLayout(InputLayouts::PosNormalTex);
    device_->SetVertexBuffers(0, 1, vbs, &stride, &offset);
    device_->SetIndexBuffer(ib_.Get(), gpu::Format::R32_Uint, 0);
    device_->SetPrimitiveTopology(gpu::PrimitiveTopology::TriangleList);
  }

  // One glow application as in a running frame: both glow maps set, so all six passes run.
  RenderTexture* ApplyGlow() {
    auto* glow = static_cast<PostEffect_Glow*>(EffectRegistry::DrawQuadFX->vecAll_[DrawQuadEffect::GLOW]);
    glow->SetGlowMaps(&rig_.Renderer().GlowTextureA(), &rig_.Renderer().GlowTextureB());
    return glow->Apply(device_, &rig_.Renderer().SceneTexture());
  }

  // Draws `source` into the 1 x 1 probe and reads it back: returns once the GPU has done every
  // earlier command.
  uint8_t Wait(RenderTexture* source) {
    probe_.Begin(false);
    EffectRegistry::DrawQuadFX->Texture.SetResource(source->GetColorMap());
    EffectRegistry::DrawQuadFX->DrawImageTech.GetPassByIndex(0).Apply();
    device_->DrawIndexed(6, 0, 0);
    device_->CopyResource(staging_.Get(), probe_.GetColorTexture());
    gpu::MappedSubresource mapped;
    uint8_t red = 0;
    if (staging_->Map(0, gpu::MapType::Read, &mapped)) {
      red = static_cast<const uint8_t*>(mapped.data)[0];
      staging_->Unmap(0);
    }
    return red;
  }

  RenderTexture& Scene() { return rig_.Renderer().SceneTexture(); }

 private:
  gpu::GpuRef<gpu::Buffer> MakeBuffer(const void* data, uint32_t bytes, uint32_t bind) {
    gpu::BufferDesc desc;
    desc.byteWidth = bytes;
    desc.usage = gpu::Usage::Immutable;
    desc.bindFlags = bind;
    gpu::SubresourceData initial{data, 0, 0};
    return gpu::GpuRef<gpu::Buffer>::Adopt(device_->CreateBuffer(desc, &initial));
  }

  bench::BenchRenderer rig_;
  gpu::Device* device_ = nullptr;  // the renderer's
  gpu::GpuRef<gpu::Buffer> vb_, ib_;
  RenderTexture probe_;
  gpu::GpuRef<gpu::Texture2D> staging_;
};

// The glow's six full-screen passes at 1280 x 720, finished on the GPU, plus the wait.
void BM_GlowPassGl(benchmark::State& state) {
  GlowRig rig;
  if (!rig.Ok()) {
    state.SkipWithError("the renderer did not start");
    return;
  }
  rig.BindQuad();
  rig.Wait(rig.ApplyGlow());  // first use of every program
  for (auto _ : state) benchmark::DoNotOptimize(rig.Wait(rig.ApplyGlow()));
}
BENCHMARK(BM_GlowPassGl)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The wait alone (a 1 x 1 draw and its read-back): subtract it from the glow's time.
void BM_WaitOnlyGl(benchmark::State& state) {
  GlowRig rig;
  if (!rig.Ok()) {
    state.SkipWithError("the renderer did not start");
    return;
  }
  rig.BindQuad();
  rig.Wait(&rig.Scene());
  for (auto _ : state) benchmark::DoNotOptimize(rig.Wait(&rig.Scene()));
}
BENCHMARK(BM_WaitOnlyGl)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
