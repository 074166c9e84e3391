// The renderer's CPU time per frame (Update and Render) for 200 boxes and 4 lights, on the recording device and on GL.
#include <benchmark/benchmark.h>

#include <string>

#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "Tests/Support/SceneObjects.h"
#include "bench/Support/GlBenchSetup.h"

namespace {

namespace so = scene_objects;

// A renderer drawing one level: 200 boxes on a 20 x 10 grid, two directional and two spot
// lights (each with its shadow map), a camera looking over them.
class World {
 public:
  explicit World(bool onGl) : rig_(HP_GAME_FOLDER, "RendererBench", onGl) {
    rig_.Bus().SendImmediate("FullScreenMSG");
    rig_.Bus().SendImmediate("LoadShaders");
    DataHandle<Database> level = so::AddLevel(rig_.Root(), "Arena");
    so::AddMainCamera(level, {0, 25, -45}, {0, -0.5f, 1});
    for (int i = 0; i < 200; ++i) {
      const float x = static_cast<float>(i % 20) * 3.0f - 28.5f, z = static_cast<float>(i / 20) * 3.0f;
      so::AddMeshObject(level, "Box" + std::to_string(i), "Box.mesh", {x, 1, z}, {1.5f, 1.5f, 1.5f},
                        {0.2f + 0.004f * i, 0.5f, 0.8f - 0.004f * i, 1});
    }
    so::AddMeshObject(level, "Floor", "Grid.mesh", {0, 0, 15}, {80, 1, 60}, {0.5f, 0.5f, 0.5f, 1});
    so::AddDirectionalLight(level, "Sun", {0.3f, -1, 0.4f});
    so::AddDirectionalLight(level, "Sky", {-0.5f, -1, -0.2f});
    so::AddSpotLight(level, "LampA", {-15, 12, 10}, {0.3f, -1, 0.1f});
    so::AddSpotLight(level, "LampB", {15, 12, 20}, {-0.3f, -1, -0.1f});
    so::AnnounceLevel(rig_.Bus(), level, "Arena");
  }

  void Frame() {
    rig_.Renderer().Update(0.016f);
    rig_.Renderer().Render(0.016f);
  }
  gpu::RecordingDevice* Recorder() { return static_cast<gpu::RecordingDevice*>(rig_.Renderer().GetDevice()); }
  bool Ok() const { return rig_.Renderer().GetDevice() != nullptr && !rig_.Renderer().IsMinimized(); }

 private:
  bench::BenchRenderer rig_;
};

void BM_FrameRecording(benchmark::State& state) {
  World world(false);
  for (auto _ : state) {
    world.Frame();
    // The log is the recording device's only cost that grows; a frame's lines are dropped with it.
    world.Recorder()->ClearLog();
  }
  if (!world.Ok()) state.SkipWithError("the renderer did not start");
}
BENCHMARK(BM_FrameRecording)->Unit(benchmark::kMicrosecond);

void BM_FrameGl(benchmark::State& state) {
  World world(true);
  world.Frame();  // first use of every program and texture
  for (auto _ : state) world.Frame();
  if (!world.Ok()) state.SkipWithError("the renderer did not start");
}
BENCHMARK(BM_FrameGl)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
