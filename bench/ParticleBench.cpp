// Cost of five particle emitters of 1000 particles each per frame (stream-out and draw) on GL and recording.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "bench/Support/GlBenchSetup.h"

using namespace DirectX;

namespace {

constexpr int kEmitters = 5;
constexpr uint32_t kCapacity = 1000;

// The renderer's device, textures and scene texture with five rain emitters side by side, run
// until their buffers are full (rain keeps releasing faster than its drops die).
class Emitters {
 public:
  explicit Emitters(bool onGl) : rig_(HP_GAME_FOLDER, "ParticleBench", onGl) {
    gpu::Device* device = rig_.Renderer().GetDevice();
    if (device == nullptr) return;
    query_ = gpu::GpuRef<gpu::Query>::Adopt(device->CreateQuery(gpu::QueryKind::StreamOutStatistics));
    ParticleManager& manager = rig_.Renderer().Particles();
    for (int i = 0; i < kEmitters; ++i) {
      (*systems_)[i].Init(device, &D3D10::EffectRegistry::RainFX, manager.Textures(ParticleManager::kExplosionTextures),
                          manager.RandomTexture(), kCapacity);
      (*systems_)[i].SetEmitPos(XMFLOAT3(static_cast<float>(i) * 4.0f - 8.0f, -4.0f, 0.0f));
      (*systems_)[i].SetEyePos(XMFLOAT3(0, 0, -20));
    }
    viewProj_ =
        XMMatrixMultiply(XMMatrixLookAtRH(XMVectorSet(0, 0, -20, 1), XMVectorSet(0, 0, 0, 1), XMVectorSet(0, 1, 0, 0)),
                         XMMatrixPerspectiveFovRH(0.25f * 3.14159f, 16.0f / 9.0f, 1.0f, 1000.0f));
    for (int frame = 0; frame < 90; ++frame) Frame();
  }
  ~Emitters() {
    query_.Reset();
    systems_.reset();  // buffers go while the window and its context still exist
  }

  // One frame of the five emitters (or, for the baseline, none) into the scene texture; returns
  // the particles streamed out (0 on the recording device, which measures nothing), after the
  // device has finished them.
  uint64_t Frame(bool emitters = true) {
    gpu::Device* device = rig_.Renderer().GetDevice();
    RenderTexture& scene = rig_.Renderer().SceneTexture();
    scene.Begin(false);
    query_->Begin();
    for (ParticleSystem& system : *systems_) {
      if (!emitters) break;
      system.Update(0.016f, 0.0f);
      system.Draw(device, &viewProj_);
    }
    query_->End();
    scene.End();
    gpu::StreamOutStatistics stats;
    return query_->GetData(&stats) ? stats.primitivesWritten : 0;
  }
  gpu::RecordingDevice* Recorder() { return static_cast<gpu::RecordingDevice*>(rig_.Renderer().GetDevice()); }
  bool Ok() const { return rig_.Renderer().GetDevice() != nullptr && query_; }

 private:
  bench::BenchRenderer rig_;
  std::unique_ptr<std::array<ParticleSystem, kEmitters>> systems_ =
      std::make_unique<std::array<ParticleSystem, kEmitters>>();
  gpu::GpuRef<gpu::Query> query_;
  XMMATRIX viewProj_;
};

void BM_FiveEmittersGl(benchmark::State& state) {
  Emitters emitters(true);
  if (!emitters.Ok()) {
    state.SkipWithError("the renderer did not start");
    return;
  }
  uint64_t streamed = 0;
  for (auto _ : state) streamed = emitters.Frame();
  state.counters["particles"] = static_cast<double>(streamed);
}
BENCHMARK(BM_FiveEmittersGl)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same frame without the emitters: clearing the scene texture and building its mip chain,
// the part of the figure above that particles do not cause.
void BM_SceneTextureAloneGl(benchmark::State& state) {
  Emitters emitters(true);
  if (!emitters.Ok()) {
    state.SkipWithError("the renderer did not start");
    return;
  }
  for (auto _ : state) emitters.Frame(false);
}
BENCHMARK(BM_SceneTextureAloneGl)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_FiveEmittersRecording(benchmark::State& state) {
  Emitters emitters(false);
  if (!emitters.Ok()) {
    state.SkipWithError("the renderer did not start");
    return;
  }
  for (auto _ : state) {
    emitters.Frame();
    emitters.Recorder()->ClearLog();
  }
}
BENCHMARK(BM_FiveEmittersRecording)->Unit(benchmark::kMicrosecond);

}  // namespace
