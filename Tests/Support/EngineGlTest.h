// Shared fixture of the GL tests that drive engine graphics parts without the renderer: the GL device
// in a copy of the game's working folder, with the pools, keys, database and bus those parts read.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/KnownKeys.h"
#include "Core/MemoryManager.h"
#include "Core/MessageHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Support/GpuTestSupport.h"
#include "Support/WorkingFolder.h"

namespace gpu::test {

class EngineGlTest : public GlDeviceTest {
 protected:
  // The window and device, then the pools, the known keys, an empty root database and a bus,
  // published as the core services.
  void SetUp() override {
    GlDeviceTest::SetUp();
    SetMemoryManagers(&pools_);
    InternKnownKeys();
    root_ = std::make_unique<Database>();
    bus_ = std::make_unique<MessageHandler>();
    GetCoreServices().pRootDatabase = root_.get();
    GetCoreServices().pMessageHandler = bus_.get();
  }
  // Destroys the registries' effects and layouts while the device lives, then the services;
  // a fixture that holds objects of its own releases them first.
  void TearDown() override {
    D3D10::EffectRegistry::DestroyAll();
    InputLayouts::DestroyAll();
    bus_.reset();
    root_.reset();
    GetCoreServices() = CoreServices{};
    DestroyMemoryManagers();
    SetMemoryManagers(nullptr);
    GlDeviceTest::TearDown();
  }

  // The effects and input layouts the renderer makes at start-up.
  void LoadStartUpEffects() {
    D3D10::EffectRegistry::InitEffects(device_.Get());
    InputLayouts::InitLayouts(device_.Get());
  }
  // The scene set of effects and its input layouts.
  void LoadSceneEffects() {
    D3D10::EffectRegistry::LoadSceneEffects(device_.Get());
    InputLayouts::CreateSceneLayouts(device_.Get());
  }

  WorkingFolder folder_{std::string(std::getenv("HP_SOURCE_DIR")) + "/Game"};
  MemoryManagerTable pools_;
  std::unique_ptr<Database> root_;
  std::unique_ptr<MessageHandler> bus_;
};

}  // namespace gpu::test
