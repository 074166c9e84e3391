// The second renderer's lifetime: construction, Init and its failure exits, the size-dependent views, the projection,
// destruction.
#include "Graphics/RenderInterface/DirectX/DirectX11/DirectX11Interface.h"

#include <algorithm>

#include "Core/Assert.h"
#include "Core/MessageBox.h"
#include "Core/Print.h"
#include "Graphics/RenderInterface/DirectX/DirectX11/FX/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX11/InputLayouts.h"
#include "Platform/Gpu/CreateDevice.h"
#include "Platform/Gpu/TextureLoader.h"

using namespace DirectX;

namespace D3D11 {

// clang-format off
const char* const kTextureFiles[kTextureCount] = {
    "Assets/Textures/MuffinBoxPlain.png", "Assets/Textures/grass.dds",  "Assets/Textures/Brick.bmp",
    "Assets/Textures/Marble.jpg",         "Assets/Textures/Water.jpg", "Assets/Textures/FrostedGlass.png",
};
// clang-format on

namespace {

// The window's GPU device. An OpenGL 4.5 core context (the GPU layer refuses anything older)
// offers everything level 11_0 asks for.
gpu::Device* CreateWindowDevice(HWND window, DriverType type, FeatureLevel* obtained) {
  // Only hardware is made; any other type gives null, and Init then shows its creation-failure
  // box.
  if (type != DriverType::Hardware) return nullptr;
  gpu::Device* device = gpu::CreateDevice(window);
  // On failure `obtained` is left untouched, and Init returns before reading it.
  if (device != nullptr) *obtained = FeatureLevel::Level_11_0;
  return device;
}

// While this is null, Init uses CreateWindowDevice.
DeviceFactory gDeviceFactory = nullptr;

template <class T>
void SafeRelease(T*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

}  // namespace

// Returns the old factory so a test can put it back.
DeviceFactory DirectXllInterface::SetDeviceFactory(DeviceFactory factory) {
  DeviceFactory previous = gDeviceFactory;
  gDeviceFactory = factory;
  return previous;
}

// The light directions are unit vectors (0.57735 is about 1/sqrt(3), 0.707 about 1/sqrt(2)); the
// camera starts at phi 0.3 pi, theta 1.1 pi and radius 20.
DirectXllInterface::DirectXllInterface(unsigned width, unsigned height)
    : iDirectX(width, height),
      dirLights_{
          // clang-format off
          {{0.2f, 0.2f, 0.2f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}, {0.57735f, -0.57735f, 0.57735f}, 0.0f},
          {{0.0f, 0.0f, 0.0f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, {0.25f, 0.25f, 0.25f, 1.0f}, {-0.57735f, -0.57735f, 0.57735f}, 0.0f},
          {{0.0f, 0.0f, 0.0f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, -0.707f, -0.707f}, 0.0f},
          // clang-format on
      },
      mView_(XMMatrixIdentity()),
      mProj_(XMMatrixIdentity()),
      fPhi_(0.3f * XM_PI),
      fTheta_(1.1f * XM_PI) {}

DirectXllInterface::~DirectXllInterface() { ReleaseDeviceObjects(); }

void DirectXllInterface::ReleaseDeviceObjects() {
  // Full screen is left while the swap chain still exists, because the swap chain is released
  // further down.
  if (bFullScreen_ && pSwapChain_ != nullptr) pSwapChain_->SetFullscreenState(false);
  for (gpu::ShaderResourceView*& texture : pTextures_) SafeRelease(texture);
  SafeRelease(pRenderTargetView_);
  SafeRelease(pDepthStencilBuffer_);
  SafeRelease(pDepthStencilView_);
  // The effect, layout and states are the device's children: they go while it still exists.
  EffectRegistry::DestroyAll();
  InputLayouts::Destroy();
  renderStates_.Release();
  // The context and the device are the same object holding two references (see Init's AddRef), so
  // each pointer releases its own.
  SafeRelease(pImmediateContext_);
  SafeRelease(pSwapChain_);
  SafeRelease(pDevice_);
}

bool DirectXllInterface::FailInit() {
  ReleaseDeviceObjects();
  return false;
}

bool DirectXllInterface::Init(HWND window) {
  hWnd_ = window;
  // Starts below 11_0, so a factory that never writes `obtained` fails the level check.
  FeatureLevel level = FeatureLevel::Level_10_0;
  pDevice_ = (gDeviceFactory != nullptr ? gDeviceFactory : &CreateWindowDevice)(window, eDriverType_, &level);
  if (pDevice_ == nullptr) {
    ShowMessageBox(nullptr, "Direct3D11 Device Creation Failed.");
    return false;
  }
  // pImmediateContext_ aliases the device, so it takes its own reference, which
  // ReleaseDeviceObjects gives back separately.
  pDevice_->AddRef();
  pImmediateContext_ = pDevice_;
  // From here on every failure goes through FailInit, which also releases the device and the
  // context made above.
  if (level != FeatureLevel::Level_11_0) {
    ShowMessageBox(nullptr, "Sorry, your machine does not support DirectX11");
    return FailInit();
  }
  // A result of 0 makes SetMultisampling keep multisampling off later.
  u4xMsaaQuality_ = pDevice_->CheckMultisampleQualityLevels(gpu::Format::R8G8B8A8_Unorm, 4);
  CreateSwapChain(pDevice_);
  renderStates_.Init(pDevice_);
  renderStates_.SetRasterizerState(pImmediateContext_, RS_SOLID);
  // The effect must exist before InputLayouts::Create, which reads the input signature of
  // BasicFX's Light1 pass.
  if (!EffectRegistry::InitAll(pDevice_)) {
    Print(PrintArea::Direct3D11, "the packed effect did not build; the renderer cannot run\n");
    return FailInit();
  }
  InputLayouts::Create(pDevice_);
  // A file that fails to load leaves its slot null, and Init still succeeds.
  LoadTextures();
  mView_ = XMMatrixIdentity();
  mProj_ = XMMatrixIdentity();
  // OnResize runs last because it needs both the device and the swap chain; it also builds the
  // first projection.
  OnResize();
  return true;
}

void DirectXllInterface::LoadTextures() {
  for (int i = 0; i < kTextureCount; ++i) {
    // Any earlier view is released first, so loading again does not leak a reference.
    SafeRelease(pTextures_[i]);
    pTextures_[i] = gpu::CreateShaderResourceViewFromFile(*pDevice_, kTextureFiles[i]);
  }
}

void DirectXllInterface::OnResize() {
  HP_FAIL_IF_TEXT(pDevice_ == nullptr, "!pDevice_", "DirectX11 device pointer is NULL!");
  HP_FAIL_IF_TEXT(pSwapChain_ == nullptr, "!pSwapChain_", "DirectX11 swap chain is NULL!");
  // The checks above can return when a test's handler is installed, so the null pointers are
  // tested again here.
  if (pDevice_ == nullptr || pSwapChain_ == nullptr) return;  // a test's check handler returned
  ResizeBackBuffers(pDevice_, pRenderTargetView_, pDepthStencilBuffer_, pDepthStencilView_, viewport_);
  // The value -1 keeps the current field of view and only rebuilds the projection for the new
  // aspect.
  SetFieldOfView(-1.0f);
}

void DirectXllInterface::SetFieldOfView(float fovY) {
  // Example: 4.0 becomes pi, and 0 becomes 0.001.
  if (fovY >= 0.0f) fFovY_ = std::clamp(fovY, 0.001f, XM_PI);
  // A zero height would make the aspect infinite: keep the last projection instead.
  if (uClientWidth_ == 0 || uClientHeight_ == 0) return;
  // Example: 800 x 600 gives an aspect of 1.333; the near plane is 1 and the far plane 1000.
  const float aspect = static_cast<float>(uClientWidth_) / static_cast<float>(uClientHeight_);
  mProj_ = XMMatrixPerspectiveFovRH(fFovY_, aspect, 1.0f, 1000.0f);
}

}  // namespace D3D11
