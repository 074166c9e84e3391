// The renderer's lifetime: construction, Init, the size-dependent views, the projection, destruction.
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/SafeRelease.h"

#include <algorithm>
#include <cstdio>

#include "Core/Assert.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/ListenerTable.h"
#include "Core/MessageBox.h"
#include "Graphics/GraphicsMessages.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ImmutableBuffer.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/VertexRecords.h"
#include "Platform/Gpu/CreateDevice.h"
#include "Platform/Window/MessageBoxes.h"

using namespace DirectX;

namespace D3D10 {

namespace {

DirectX10Interface* gRenderer = nullptr;
DeviceFactory gDeviceFactory = nullptr;

// clang-format off
// Registered in this order and removed in the same order.
constexpr auto kListeners = MakeListenerTable("Renderer", {
    // The object handle is an engine value; the level name of a creation is not read.
    {msg::msgObjectDestroyed, &DirectX10Interface::OnObjectDestroyed},
    {msg::msgObjectCreated, &DirectX10Interface::OnObjectCreated},
    {msg::msgLevelObjectCreated, &DirectX10Interface::OnObjectCreated},
    {msg::msgUnloadLevel, &DirectX10Interface::OnUnloadLevel},
    {msg::LevelInitializeComplete, &DirectX10Interface::OnLevelInitializeComplete},
    {msg::LoadShaders, &DirectX10Interface::OnLoadShaders},
    {msg::OnResize, &DirectX10Interface::OnResizeMessage},
    // The window sends two unsigned values (engine values); scripts cannot make those.
    {msg::SetClientWindow, &DirectX10Interface::OnSetClientWindow},
    {msg::FullScreenMSG, &DirectX10Interface::OnFullScreen},
    {msg::WindowDeactivated, &DirectX10Interface::OnWindowDeactivated},
    {msg::WindowActivated, &DirectX10Interface::OnWindowActivated},
    {msg::msgSetWorldObjectAlpha, &DirectX10Interface::OnSetWorldObjectAlpha},
    {msg::SetObjectAlpha, &DirectX10Interface::OnSetObjectAlpha},
    {msg::SetSpriteWorldObjectAlpha, &DirectX10Interface::OnSetSpriteWorldObjectAlpha},
    {msg::SetWorldObjectColor, &DirectX10Interface::OnSetWorldObjectColor},
    {msg::SetHUDObjectColor, &DirectX10Interface::OnSetHUDObjectColor},
    {msg::LoadRemainingShaders, &DirectX10Interface::OnLoadRemainingShaders},
    {msg::ChangeResolution, &DirectX10Interface::OnChangeResolution},
});
// clang-format on

}  // namespace

DirectX10Interface* DirectX10Interface::Instance() { return gRenderer; }

DeviceFactory DirectX10Interface::SetDeviceFactory(DeviceFactory factory) {
  DeviceFactory previous = gDeviceFactory;
  gDeviceFactory = factory;
  return previous;
}

DirectX10Interface::DirectX10Interface(unsigned width, unsigned height)
    : iDirectX(width, height), mView_(XMMatrixIdentity()), mProj_(XMMatrixIdentity()) {
  gRenderer = this;
}

DirectX10Interface::~DirectX10Interface() {
  if (bFullScreen_ && pSwapChain_ != nullptr) pSwapChain_->SetFullscreenState(false);
  SafeRelease(pRenderTargetView_);
  SafeRelease(pDepthStencilBuffer_);
  SafeRelease(pDepthStencilView_);
  SafeRelease(pSwapChain_);
  SafeRelease(pQuadIB_);
  SafeRelease(pQuadVB_);
  RemoveListeners();
  // The process-wide effects and layouts go while the device and its context still exist.
  EffectRegistry::DestroyAll();
  InputLayouts::DestroyAll();
  if (bErrorBoxInstalled_) gpu::SetEffectErrorBox({});
  if (gRenderer == this) gRenderer = nullptr;
  // The device reference goes last among ours; the member render textures, states and cached
  // textures still hold children, and the device (with its context) lives until they go.
  SafeRelease(pDevice_);
}

bool DirectX10Interface::Init(HWND window) {
  hWnd_ = window;
  pDevice_ = gDeviceFactory != nullptr ? gDeviceFactory(window) : gpu::CreateDevice(window);
  if (pDevice_ == nullptr) {
    ShowMessageBox(nullptr, "Direct3D10 Device Creation Failed.");
    return false;
  }
  u4xMsaaQuality_ = pDevice_->CheckMultisampleQualityLevels(gpu::Format::R8G8B8A8_Unorm, 4);
  CreateSwapChain(pDevice_);
  rssStates_.Init(pDevice_);
  // Compile errors are shown (and the file retried after each box) only where a box can appear.
  if (CanShowMessageBox()) {
    gpu::SetEffectErrorBox([](const std::string& text) { PresentMessageBox(nullptr, text.c_str()); });
    bErrorBoxInstalled_ = true;
  }
  EffectRegistry::InitEffects(pDevice_);
  InputLayouts::InitLayouts(pDevice_);
  tcTextures_.Get(pDevice_, "Asphalt.jpg");
  smSprites_.CreateQuad(pDevice_);
  pmParticles_.InitTextures(pDevice_, &tcTextures_);
  InitRenderTextures(uRenderWidth_, uRenderHeight_);
  BuildFullScreenQuad();
  RegisterListeners();
  OnResize();
  Messages().PostMessage(msg::ShowWindow);
  Messages().PostMessage(msg::WindowActivated);
  olOverlay_.Init(pDevice_);
  olOverlay_.OnResize(uClientWidth_, uClientHeight_);
  return true;
}

void DirectX10Interface::OnResize() {
  if (bMinimized_) return;
  HP_FAIL_IF_TEXT(pDevice_ == nullptr, "!pDevice_", "DirectX10 device pointer is NULL!");
  HP_FAIL_IF_TEXT(pSwapChain_ == nullptr, "!pSwapChain_", "DirectX10 swap chain is NULL!");
  // A minimised window reports a 0 x 0 client area: keep the buffers of the last real size.
  if (uClientWidth_ == 0 || uClientHeight_ == 0) return;
  ResizeBackBuffers(pDevice_, pRenderTargetView_, pDepthStencilBuffer_, pDepthStencilView_, vpScreen_);
  SetFieldOfView(-1.0f);
  olOverlay_.OnResize(uClientWidth_, uClientHeight_);
}

void DirectX10Interface::SetFieldOfView(float fovY) {
  constexpr float kPi = 3.14159265358979f;
  if (fovY >= 0.0f) fFovY_ = std::clamp(fovY, 0.001f, kPi);
  // The render size is never zero (1280 x 720 or one of the fixed resolutions).
  const float aspect = static_cast<float>(uRenderWidth_) / static_cast<float>(uRenderHeight_);
  mProj_ = XMMatrixPerspectiveFovRH(fFovY_, aspect, 1.0f, 1000.0f);
}

void DirectX10Interface::InitRenderTextures(unsigned width, unsigned height) {
  uRenderWidth_ = width;
  uRenderHeight_ = height;
  for (RenderTexture* texture : {&rtGlowA_, &rtGlowB_, &rtHUD_, &rtScene_})
    texture->Init(pDevice_, width, height, true, gpu::Format::R8G8B8A8_Unorm);
  // The glow post effect reads both glow maps from the first frame on, before anything is drawn
  // into them: they start black instead of holding whatever the new textures held.
  ClearGlowMaps();
  if (EffectRegistry::DrawQuadFX != nullptr) {
    for (IPostEffect* effect : EffectRegistry::DrawQuadFX->vecAll_)
      if (effect != nullptr) effect->Init(pDevice_, width, height);
  }
  OnResize();
}

void DirectX10Interface::ClearGlowMaps() {
  if (pDevice_ == nullptr) return;
  const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (RenderTexture* glow : {&rtGlowA_, &rtGlowB_})
    if (glow->GetColorTarget() != nullptr) pDevice_->ClearRenderTargetView(glow->GetColorTarget(), black);
}

void DirectX10Interface::BuildFullScreenQuad() {
  SafeRelease(pQuadVB_);
  SafeRelease(pQuadIB_);
  const PosNormalTexVertex vertices[4] = {
      {{-1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}},
      {{-1.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f}},
      {{1.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}},
      {{1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f}},
  };
  const uint32_t indices[6] = {0, 1, 3, 1, 2, 3};
  pQuadVB_ = CreateImmutableBuffer(pDevice_, vertices, sizeof(vertices), gpu::BindVertexBuffer);
  pQuadIB_ = CreateImmutableBuffer(pDevice_, indices, sizeof(indices), gpu::BindIndexBuffer);
  mView_ = XMMatrixIdentity();
  mProj_ = XMMatrixIdentity();
}

void DirectX10Interface::RegisterListeners() {
  AddListenerTable<kListeners>(Messages());
  bListening_ = true;
}

void DirectX10Interface::RemoveListeners() {
  if (!bListening_) return;
  RemoveListenerTable<kListeners>(Messages());
  bListening_ = false;
}

}  // namespace D3D10
