// Shared fixture of the scene tests on the recording device: the game's effects, a level, failed checks.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Core/Assert.h"
#include "Graphics/MeshCompHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "RendererFixture.h"
#include "SceneBuilder.h"
#include "Support/WorkingFolder.h"

namespace graphics_test {

// Details of the failed checks since the fixture started (the handler returns, so the code
// under test goes on past them).
inline std::vector<std::string>& FailedChecks() {
  static std::vector<std::string> details;
  return details;
}

class SceneRecordingTest : public RendererFixture {
 protected:
  SceneRecordingTest() {
    FailedChecks().clear();
    previousHandler_ = SetAssertHandler(
        +[](const char*, const char* details, const char*, int) { FailedChecks().push_back(details); });
  }
  ~SceneRecordingTest() override { SetAssertHandler(previousHandler_); }

  // The renderer on the recording device with the game's effect files, the scene effects loaded
  // unless asked otherwise, and an empty current level "Arena".
  void Start(bool sceneEffects = true) {
    StartRenderer();
    if (sceneEffects) bus_->SendImmediate("LoadShaders");
    scene_ = std::make_unique<SceneBuilder>(*root_);
  }

  gpu::Device* Device() { return renderer_->GetDevice(); }
  MeshCompHandler& Meshes() { return renderer_->Meshes(); }

  // An object at (x, y, z) with a "Mesh" naming `file`, handed to the mesh handler.
  DataHandle<Database> AddMeshObject(const std::string& name, const std::string& file, float x = 0, float y = 0,
                                     float z = 0) {
    DataHandle<Database> object = scene_->AddObject(name, x, y, z);
    SceneBuilder::AddMesh(object, file);
    Meshes().CreateMeshComponent(Device(), object, name);
    return object;
  }

  // Log lines that contain `text`.
  std::vector<std::string> LinesWith(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : Recorder().Log())
      if (line.find(text) != std::string::npos) lines.push_back(line);
    return lines;
  }

  // Element `index` of a float array of `fx`'s variable block (arrays have a 16-byte stride).
  static float ArrayFloat(const D3D10::Effect& fx, const char* name, unsigned index) {
    const int32_t offset = fx.GetEffect()->VariableOffset(name);
    EXPECT_GE(offset, 0) << name;
    float value = -1.0f;
    if (offset >= 0) std::memcpy(&value, fx.GetEffect()->VariableBytes() + offset + 16 * index, 4);
    return value;
  }

  // `count` bytes of a variable of `fx` from its start.
  static std::vector<uint8_t> VariableBytes(const D3D10::Effect& fx, const char* name, size_t count) {
    const int32_t offset = fx.GetEffect()->VariableOffset(name);
    EXPECT_GE(offset, 0) << name;
    if (offset < 0) return {};
    const uint8_t* start = fx.GetEffect()->VariableBytes() + offset;
    return std::vector<uint8_t>(start, start + count);
  }

  template <class T>
  static std::vector<uint8_t> BytesOf(const T* values, size_t count) {
    const auto* start = reinterpret_cast<const uint8_t*>(values);
    return std::vector<uint8_t>(start, start + sizeof(T) * count);
  }

  WorkingFolder folder_{std::string(std::getenv("HP_SOURCE_DIR")) + "/Game"};
  std::unique_ptr<SceneBuilder> scene_;
  AssertHandler previousHandler_ = nullptr;
};

}  // namespace graphics_test
