// The drawing benchmarks' shared set-up: core services, a hidden window, the renderer on a chosen device.
#include "GlBenchSetup.h"

#include <unistd.h>

#include "Core/CoreServices.h"
#include "Core/KnownKeys.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"

namespace bench {
namespace {

// Used only off GL; the window handle is ignored.
gpu::Device* MakeRecordingDevice(HWND) { return new gpu::RecordingDevice(); }

LRESULT BenchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

// Pools come first, then the known keys, then the root and bus are made and published as core
// services.
BenchCore::BenchCore() {
  SetMemoryManagers(&table_);
  InternKnownKeys();
  root_ = std::make_unique<Database>();
  bus_ = std::make_unique<MessageHandler>();
  GetCoreServices().pRootDatabase = root_.get();
  GetCoreServices().pMessageHandler = bus_.get();
  root_->Add<bool>(false, "isGamePaused");
}

// Teardown reverses the set-up: bus and root go, the core services are reset to defaults so no
// pointer to them remains, and only then are the pools destroyed.
BenchCore::~BenchCore() {
  bus_.reset();
  root_.reset();
  GetCoreServices() = CoreServices{};
  DestroyMemoryManagers();
  SetMemoryManagers(nullptr);
}

BenchRenderer::BenchRenderer(const char* gameFolder, const char* name, bool onGl) : name_(name) {
  chdir(gameFolder);
  // This entry exists before the renderer is created.
  Root().Add<Database>("GlobalVariables")->Add<double>(0.0, "DrawSceneOverMenu");
  if (onGl) {
    RegisterWindowClass(WindowClass{name_, &BenchWindowProc});
    window_ = CreateWindow(name_, "bench", 1280, 720);
  }
  // GL gets a null factory; otherwise every device the renderer makes is a recording device.
  D3D10::DirectX10Interface::SetDeviceFactory(onGl ? nullptr : &MakeRecordingDevice);
  renderer_ = std::make_unique<D3D10::DirectX10Interface>(1280, 720);
  renderer_->Init(window_);
  Bus().ProcessMessages(-1);
}

// The renderer goes before the window it was initialized on, and the class is unregistered only
// after its window is destroyed.
BenchRenderer::~BenchRenderer() {
  renderer_.reset();
  if (window_ != nullptr) {
    DestroyWindow(window_);
    UnregisterWindowClass(name_);
  }
}

}  // namespace bench
