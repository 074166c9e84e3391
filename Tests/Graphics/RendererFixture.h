// Shared fixture of the renderer tests: root database, bus, window sizes, a device factory, posted-message capture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/KnownKeys.h"
#include "Core/MessageHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "Support/Pools.h"
#include "Support/SceneObjects.h"

namespace graphics_test {

// Names of the window messages the renderer posted, in delivery order.
inline std::vector<std::string>& Posted() {
  static std::vector<std::string> names;
  return names;
}

// A device factory handing out recording devices.
inline gpu::Device* MakeRecordingDevice(HWND) { return new gpu::RecordingDevice(); }
// A device factory for a machine without a usable GPU.
inline gpu::Device* MakeNoDevice(HWND) { return nullptr; }

class RendererFixture : public PoolTest {
 protected:
  RendererFixture() {
    InternKnownKeys();
    root_ = std::make_unique<Database>();
    bus_ = std::make_unique<MessageHandler>();
    GetCoreServices().pRootDatabase = root_.get();
    GetCoreServices().pMessageHandler = bus_.get();
    root_->Add<unsigned>(1280u, "WindowWidth");
    root_->Add<unsigned>(720u, "WindowHeight");
    root_->Add<HWND>(nullptr, "MainWindowHandle");
    root_->Add<bool>(true, "isGamePaused");
    // What the scripting system's Load provides: the composition reads it every frame.
    root_->Add<Database>("GlobalVariables")->Add<double>(0.0, "DrawSceneOverMenu");
    // An empty current level, as after start-up: the frame's lights and meshes look for it.
    scene_objects::AddLevel(*root_, "SplashScreens");
    Posted().clear();
    bus_->AddListener(
        "ShowWindow",
        +[](AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) { Posted().push_back("ShowWindow"); });
    bus_->AddListener(
        "WindowActivated", +[](AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
          Posted().push_back("WindowActivated");
        });
    bus_->AddListener(
        "MinimizeWindow", +[](AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
          Posted().push_back("MinimizeWindow");
        });
    previousFactory_ = D3D10::DirectX10Interface::SetDeviceFactory(&MakeRecordingDevice);
  }
  ~RendererFixture() override {
    renderer_.reset();
    D3D10::DirectX10Interface::SetDeviceFactory(previousFactory_);
    bus_.reset();
    root_.reset();
    GetCoreServices() = CoreServices{};
  }

  // A renderer of the given client size after Init, its start-up messages delivered.
  D3D10::DirectX10Interface& StartRenderer(unsigned width = 1280, unsigned height = 720) {
    renderer_ = std::make_unique<D3D10::DirectX10Interface>(width, height);
    EXPECT_TRUE(renderer_->Init(nullptr));
    Deliver();
    return *renderer_;
  }

  // Delivers every queued message.
  void Deliver() { bus_->ProcessMessages(-1); }

  gpu::RecordingDevice& Recorder() { return *static_cast<gpu::RecordingDevice*>(renderer_->GetDevice()); }

  // Log lines starting with `prefix`.
  std::vector<std::string> LinesStartingWith(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : Recorder().Log())
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
  }

  std::unique_ptr<Database> root_;
  std::unique_ptr<MessageHandler> bus_;
  std::unique_ptr<D3D10::DirectX10Interface> renderer_;
  D3D10::DeviceFactory previousFactory_ = nullptr;
};

}  // namespace graphics_test
