// Model manager CPU time: gathering and uploading 500 static instances, and posing and drawing a 4-bone skinned model.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/ModelManager.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "Tests/Support/SceneObjects.h"
#include "bench/Support/GlBenchSetup.h"

namespace {

namespace fs = std::filesystem;
namespace so = scene_objects;
using namespace DirectX;

// A working folder holding the game's effects and the test models, a level and a model manager
// on the recording device (the CPU side of every call, without a GPU).
class ModelWorld {
 public:
  ModelWorld() {
    folder_ = fs::temp_directory_path() / ("hp-model-bench-" + std::to_string(getpid()));
    fs::create_directories(folder_ / "Assets/Models/Static");
    fs::create_directories(folder_ / "Assets/Models/Skinned");
    fs::create_directory_symlink(fs::path(HP_GAME_FOLDER) / "shaders", folder_ / "shaders");
    fs::copy_file(fs::path(HP_FIXTURES_FOLDER) / "Models/tile.mdl", folder_ / "Assets/Models/Static/tile.mdl");
    fs::copy_file(fs::path(HP_FIXTURES_FOLDER) / "Models/figure.smdl", folder_ / "Assets/Models/Skinned/figure.smdl");
    chdir(folder_.c_str());
    device_ = gpu::GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
    D3D10::EffectRegistry::LoadSceneEffects(device_.Get());
    InputLayouts::CreateSceneLayouts(device_.Get());
    level_ = so::AddLevel(core_.Root(), "Arena");
    models_ = std::make_unique<ModelManager>();
  }
  ~ModelWorld() {
    models_.reset();
    D3D10::EffectRegistry::DestroyAll();
    InputLayouts::DestroyAll();
    device_ = {};
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  DataHandle<Database> AddObject(const std::string& name, XMFLOAT3 at) { return so::AddObject(level_, name, at); }
  void Create(const DataHandle<Database>& object, const std::string& name) {
    models_->CreateModelComponent(device_.Get(), textures_, object, name);
  }

  void LoadSkinned(const std::string& model) { models_->LoadSkinnedModel(device_.Get(), textures_, model); }

  ModelManager& Models() { return *models_; }
  gpu::RecordingDevice* Device() { return device_.Get(); }

 private:
  bench::BenchCore core_;
  fs::path folder_;
  gpu::GpuRef<gpu::RecordingDevice> device_;
  TextureCache textures_;
  DataHandle<Database> level_;
  std::unique_ptr<ModelManager> models_;
};

// One frame's gathering: 500 objects' world matrices into the model's list and one upload.
void BM_GatherAndUpload500Instances(benchmark::State& state) {
  ModelWorld world;
  for (int i = 0; i < 500; ++i) {
    const std::string name = "Crate" + std::to_string(i);
    DataHandle<Database> object = world.AddObject(name, {static_cast<float>(i % 25), 0, static_cast<float>(i / 25)});
    object->Add<Database>("ModelStatic")->Add<std::string>("tile", "Name");
    world.Create(object, name);
  }
  const XMMATRIX viewProj = XMMatrixIdentity();
  for (auto _ : state) {
    world.Models().UpdateInstances(world.Device(), &viewProj, 0.016f);
    world.Device()->ClearLog();
  }
  if (world.Models().FindStaticModel("tile")->InstanceWorlds.size() != 500) state.SkipWithError("not 500 instances");
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_GatherAndUpload500Instances)->Unit(benchmark::kMicrosecond);

// The bone matrices of the 4-bone figure at one time of its clip: what each object costs per frame.
void BM_Pose4BoneModel(benchmark::State& state) {
  ModelWorld world;
  world.LoadSkinned("figure");
  const SkeletonData& skeleton = *world.Models().FindSkinnedModel("figure")->Skeleton;
  std::vector<XMFLOAT4X4> poses(skeleton.BoneCount());
  float time = 0.0f;
  for (auto _ : state) {
    time = time > 1.0f ? 0.0f : time + 0.016f;
    skeleton.GetFinalTransforms("Wave", time, poses);
    benchmark::DoNotOptimize(poses.data());
  }
}
BENCHMARK(BM_Pose4BoneModel)->Unit(benchmark::kNanosecond);

// The scene pass for one skinned object: advance, pose, bone upload, material and draw calls.
void BM_DrawSkinned4BoneModel(benchmark::State& state) {
  ModelWorld world;
  DataHandle<Database> object = world.AddObject("Figure", {0, 0, 0});
  DataHandle<Database> component = object->Add<Database>("ModelSkinned");
  component->Add<std::string>("figure", "Name");
  component->Add<std::string>("Wave", "AnimationName");
  component->Add<float>(0.0f, "TimeMarker");
  component->Add<std::vector<XMFLOAT4X4>>("FinalTransformations");
  world.Create(object, "Figure");
  const XMMATRIX viewProj = XMMatrixIdentity();
  for (auto _ : state) {
    world.Models().Draw(world.Device(), &viewProj, 0.016f, false);
    world.Device()->ClearLog();
  }
}
BENCHMARK(BM_DrawSkinned4BoneModel)->Unit(benchmark::kMicrosecond);

}  // namespace
