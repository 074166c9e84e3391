// Shared fixture of the second renderer's tests: the game's working folder, fake keys, recorded boxes and checks,
// device factories.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Core/Assert.h"
#include "Core/MessageBox.h"
#include "Graphics/RenderInterface/DirectX/DirectX11/DirectX11Interface.h"
#include "Graphics/RenderInterface/DirectX/DirectX11/FX/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX11/InputLayouts.h"
#include "Graphics/RendererFixture.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"

namespace d3d11_test {

// Virtual keys the fake keyboard holds down.
inline std::set<int>& HeldKeys() {
  static std::set<int> keys;
  return keys;
}
inline bool FakeKeyDown(int virtualKey) { return HeldKeys().count(virtualKey) != 0; }

// Texts of the message boxes asked for (recorded, never shown).
inline std::vector<std::string>& Boxes() {
  static std::vector<std::string> texts;
  return texts;
}
inline void RecordBox(const char*, const char* text) { Boxes().push_back(text); }

// Failed checks as "expression | details".
inline std::vector<std::string>& Checks() {
  static std::vector<std::string> failed;
  return failed;
}
inline void RecordCheck(const char* expression, const char* details, const char*, int) {
  Checks().push_back(std::string(expression) + " | " + details);
}

// The last device a factory made, with a reference of the test's own, so a test can see that
// the renderer gave its references back.
inline gpu::GpuRef<gpu::Device>& LastDevice() {
  static gpu::GpuRef<gpu::Device> device;
  return device;
}
inline gpu::Device* Keep(gpu::Device* device) {
  LastDevice() = gpu::GpuRef<gpu::Device>(device);
  return device;
}

// Factories: a recording device of level 11_0, one without 4x multisampling, one of a lower
// level, and none at all.
inline gpu::Device* RecordingAt11(HWND, D3D11::DriverType, D3D11::FeatureLevel* level) {
  *level = D3D11::FeatureLevel::Level_11_0;
  return Keep(new gpu::RecordingDevice());
}
inline gpu::Device* RecordingWithoutMsaa(HWND, D3D11::DriverType, D3D11::FeatureLevel* level) {
  *level = D3D11::FeatureLevel::Level_11_0;
  auto* device = new gpu::RecordingDevice();
  device->SetMultisampleQualityLevels(0);
  return Keep(device);
}
inline gpu::Device* RecordingAt10_1(HWND, D3D11::DriverType, D3D11::FeatureLevel* level) {
  *level = D3D11::FeatureLevel::Level_10_1;
  return Keep(new gpu::RecordingDevice());
}
inline gpu::Device* NoD3D11Device(HWND, D3D11::DriverType, D3D11::FeatureLevel*) { return nullptr; }

// Root, bus and the first renderer's recording factory come from the renderer fixture; this
// adds the second renderer's seams and runs in the game's working folder.
class D3D11Fixture : public graphics_test::RendererFixture {
 protected:
  D3D11Fixture() : previousFolder_(std::filesystem::current_path()) {
    std::filesystem::current_path(HP_GAME_FOLDER);
    HeldKeys().clear();
    Boxes().clear();
    Checks().clear();
    previousKeys_ = D3D11::DirectXllInterface::SetKeyQuery(&FakeKeyDown);
    previousD3D11Factory_ = D3D11::DirectXllInterface::SetDeviceFactory(&RecordingAt11);
    previousBox_ = SetMessageBoxPresenter(&RecordBox);
  }
  ~D3D11Fixture() override {
    d3d11_.reset();
    LastDevice().Reset();
    SetMessageBoxPresenter(previousBox_);
    SetAssertHandler(nullptr);
    D3D11::DirectXllInterface::SetDeviceFactory(previousD3D11Factory_);
    D3D11::DirectXllInterface::SetKeyQuery(previousKeys_);
    std::filesystem::current_path(previousFolder_);
  }

  // A 1280 x 720 renderer after Init.
  D3D11::DirectXllInterface& Start() {
    d3d11_ = std::make_unique<D3D11::DirectXllInterface>(1280, 720);
    EXPECT_TRUE(d3d11_->Init(nullptr));
    return *d3d11_;
  }

  gpu::RecordingDevice& Log() { return *static_cast<gpu::RecordingDevice*>(d3d11_->GetDevice()); }

  // Log lines of the second renderer's device starting with `prefix`.
  std::vector<std::string> D3D11Lines(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : Log().Log())
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
  }

  std::unique_ptr<D3D11::DirectXllInterface> d3d11_;
  std::filesystem::path previousFolder_;
  D3D11::KeyQuery previousKeys_ = nullptr;
  D3D11::DeviceFactory previousD3D11Factory_ = nullptr;
  MessageBoxPresenter previousBox_ = nullptr;
};

}  // namespace d3d11_test
