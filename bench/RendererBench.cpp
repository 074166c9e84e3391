// The renderer's CPU time per frame (Update and Render) for 200 boxes and 4 lights, on the recording device and on GL.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/MessageHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "Platform/Window/Window.h"
#include "Tests/Support/SceneObjects.h"

namespace {

namespace so = scene_objects;

gpu::Device* MakeRecordingDevice(HWND) { return new gpu::RecordingDevice(); }
LRESULT BenchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// A renderer drawing one level: 200 boxes on a 20 x 10 grid, two directional and two spot
// lights (each with its shadow map), a camera looking over them.
class World {
 public:
  explicit World(bool onGl) {
    chdir(HP_GAME_FOLDER);
    SetMemoryManagers(&table_);
    InternKnownKeys();
    root_ = std::make_unique<Database>();
    bus_ = std::make_unique<MessageHandler>();
    GetCoreServices().pRootDatabase = root_.get();
    GetCoreServices().pMessageHandler = bus_.get();
    root_->Add<bool>(false, "isGamePaused");
    root_->Add<Database>("GlobalVariables")->Add<double>(0.0, "DrawSceneOverMenu");
    if (onGl) {
      RegisterWindowClass(WindowClass{"RendererBench", &BenchWindowProc});
      window_ = CreateWindow("RendererBench", "bench", 1280, 720);
    }
    D3D10::DirectX10Interface::SetDeviceFactory(onGl ? nullptr : &MakeRecordingDevice);
    renderer_ = std::make_unique<D3D10::DirectX10Interface>(1280, 720);
    renderer_->Init(window_);
    bus_->ProcessMessages(-1);
    bus_->SendImmediate("FullScreenMSG");
    bus_->SendImmediate("LoadShaders");
    DataHandle<Database> level = so::AddLevel(*root_, "Arena");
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
    so::AnnounceLevel(*bus_, level, "Arena");
  }
  ~World() {
    renderer_.reset();
    if (window_ != nullptr) {
      DestroyWindow(window_);
      UnregisterWindowClass("RendererBench");
    }
    bus_.reset();
    root_.reset();
    GetCoreServices() = CoreServices{};
    DestroyMemoryManagers();
    SetMemoryManagers(nullptr);
  }

  void Frame() {
    renderer_->Update(0.016f);
    renderer_->Render(0.016f);
  }
  gpu::RecordingDevice* Recorder() { return static_cast<gpu::RecordingDevice*>(renderer_->GetDevice()); }
  bool Ok() const { return renderer_->GetDevice() != nullptr && !renderer_->IsMinimized(); }

 private:
  MemoryManagerTable table_;
  std::unique_ptr<Database> root_;
  std::unique_ptr<MessageHandler> bus_;
  HWND window_ = nullptr;
  std::unique_ptr<D3D10::DirectX10Interface> renderer_;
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
